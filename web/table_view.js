// The table of every step (lesson.js's rows as %.9g), the text alternative to both plots: each
// row one step as it is computed, the bracket it halves, xm, f at its left end and at xm, the
// sign test, the end that moved and the bracket it leaves. The chosen step's row is marked; in predict mode the rows not yet answered for are there,
// hidden. And the same rows as a CSV file (with Heron's, where Heron is shown), to download.
'use strict';

const WortelTableView = (function () {
  const { g9, g3 } = WortelNumbers;
  const { rows: tableRows, csv, fileName } = WortelLesson;

  function create({ rows }) {
    let tableBuilt = null; // what the rows were built for: the texts, the run and its steps

    function build(t, steps, table) {
      tableBuilt = { t, steps, count: table.length };
      rows.replaceChildren(...table.map((row) => {
        const tr = document.createElement('tr');
        tr.id = `step-${row.step}`;
        for (const text of [String(row.step), g9(row.xlBefore), g9(row.xrBefore), g9(row.widthBefore),
          g9(row.xm), g9(row.fl), g9(row.fm), t.productSign(row.sign), row.moved === 'none' ? t.noneMoved : row.moved,
          g9(row.xl), g9(row.xr), g9(row.wortel), Number.isNaN(row.error) ? '' : g3(row.error)]) {
          tr.append(Object.assign(document.createElement('td'), { textContent: text }));
        }
        return tr;
      }));
    }

    function draw(state, { table, seen }) {
      const t = state.texts;
      if (tableBuilt?.t !== t || tableBuilt.steps !== state.steps || tableBuilt.count !== table.length) {
        build(t, state.steps, table);
      }
      [...rows.children].forEach((tr, i) => {
        tr.classList.toggle('chosen', tr.id === `step-${state.chosen}`);
        tr.hidden = i >= seen.steps;
      });
    }

    return { draw };
  }

  // The steps as a CSV file named after the line typed.
  function download(state, line) {
    const heronRows = state.heronShown() ? WortelHeron.rows(state.wortelsq, state.heron) : null;
    const blob = new Blob([csv(tableRows(state.wortelsq, state.steps), heronRows)], { type: 'text/csv' });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = fileName(line);
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  return { create, download };
}());
