// The loop in C with what its lines hold at the chosen step (code.js): a note beside each (as a
// C comment, in one column), the branch that ran and the line that ended the loop marked, by a
// sign in the margin as well as by colour.
'use strict';

const WortelCodeView = (function () {
  const { eps } = WortelRun;
  const signs = { ran: '▸', ends: '■' };

  // trace(k): the trace line the program printed at step k.
  function create({ code, trace }) {
    function draw(state, { table, seen, asked }) {
      const t = state.texts;
      const { wortelsq, steps, result, chosen } = state;
      if (steps.length === 0) {
        code.replaceChildren();
        return;
      }
      // code.js comes after the page's first paint (console.js), before the first run.
      const annotated = WortelCode.annotate(t, {
        wortelsq, eps, steps, rows: table, result, k: chosen, asked, complete: seen.complete,
        trace: chosen > 0 && trace ? trace(chosen) : undefined,
      });
      const column = Math.max(...annotated.map((l) => l.text.length)) + 2;
      code.replaceChildren(...annotated.flatMap(({ text, note, mark }) => {
        const node = document.createElement('span');
        node.className = mark ? `line ${mark}` : 'line';
        const sign = Object.assign(document.createElement('span'), { className: 'sign', textContent: `${signs[mark] ?? ' '} ` });
        sign.setAttribute('aria-hidden', 'true');
        node.append(sign);
        node.append(Object.assign(document.createElement('span'), { className: 'source', textContent: text }));
        if (note) {
          node.append(Object.assign(document.createElement('span'), {
            className: 'note', textContent: `${' '.repeat(column - text.length)}// ${note}`,
          }));
        }
        return [node, '\n'];
      }));
    }

    return { draw };
  }

  return { create };
}());
