// The loop in C with what its lines hold at the chosen step (code.js): a note beside each (as a
// C comment, in a column of its own or under its line: style.css), the branch that ran and the line that ended the loop marked, by a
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
      code.replaceChildren(...annotated.flatMap(({ text, note, mark }) => {
        const node = document.createElement('span');
        node.className = mark ? `line ${mark}` : 'line';
        const sign = Object.assign(document.createElement('span'), { className: 'sign', textContent: `${signs[mark] ?? ' '} ` });
        sign.setAttribute('aria-hidden', 'true');
        node.append(sign);
        node.append(Object.assign(document.createElement('span'), { className: 'source', textContent: text }));
        if (note) {
          const comment = Object.assign(document.createElement('span'), { className: 'note', textContent: `// ${note}` });
          // Under its line (a narrow box), a note is indented past the line's own indent.
          comment.style.setProperty('--indent', String(text.length - text.trimStart().length));
          node.append(comment);
        }
        return [node, '\n'];
      }));
    }

    return { draw };
  }

  return { create };
}());
