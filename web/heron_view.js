// Heron's rule beside the bisection (heron.js): its sentence against the bisection's run and
// the table of its steps, once the bisection's run is seen whole and the switch is on.
'use strict';

const WortelHeronView = (function () {
  const { g9, g3 } = WortelNumbers;
  const { say } = WortelDraw;

  function create({ heronText, heronSteps, heronBody }) {
    let heronBuilt = null; // the texts and the run Heron's rows were built for

    function draw(state) {
      const t = state.texts;
      const { wortelsq, heron, result } = state;
      const shown = state.heronShown();
      heronText.hidden = !shown;
      heronSteps.hidden = !shown;
      if (!shown) {
        say(heronText, '');
        return;
      }
      // heron.js comes after the page's first paint (console.js), before the first run.
      say(heronText, WortelHeron.sentence(t, WortelHeron.compare(wortelsq, heron, result)));
      if (heronBuilt?.t === t && heronBuilt.heron === heron) return;
      heronBuilt = { t, heron };
      heronBody.replaceChildren(...WortelHeron.rows(wortelsq, heron).map((row) => {
        const tr = document.createElement('tr');
        for (const text of [String(row.step), g9(row.x), g9(row.quotient), Number.isNaN(row.error) ? '' : g3(row.error)]) {
          tr.append(Object.assign(document.createElement('td'), { textContent: text }));
        }
        return tr;
      }));
    }

    return { draw };
  }

  return { create };
}());
