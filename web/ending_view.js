// How the run ended, once it is seen whole: narrowed to eps, stalled between neighbouring
// floats, or the NaN and infinity cases, and where the true root lies against
// wortel ± onzekerheid (lesson.js). Both are live regions: rewritten only when they change,
// so that a step change is not announced again.
'use strict';

const WortelEndingView = (function () {
  const { g9 } = WortelNumbers;
  const { truth, truthSentence } = WortelLesson;
  const { eps } = WortelRun;
  const { say } = WortelDraw;

  function create({ ending, truthText }) {
    function draw(state, { seen }) {
      const t = state.texts;
      const { wortelsq, steps, result } = state;
      if (!result || !seen.complete) {
        say(ending, '');
        say(truthText, '');
        return;
      }
      const last = steps[result.count];
      if (Number.isNaN(wortelsq)) {
        say(ending, t.endNaN);
      } else if (wortelsq === Infinity) {
        say(ending, t.endInfinite);
      } else if (result.stalled) {
        say(ending, t.endStalled({
          count: result.count, xl: g9(last.xl), xr: g9(last.xr), width: g9(last.xr - last.xl),
        }));
      } else {
        say(ending, t.endNarrow({
          count: result.count, width: g9(last.xr - last.xl), eps: g9(eps),
          wortel: g9(result.wortel), onzekerheid: g9(result.onzekerheid),
        }));
      }
      say(truthText, truthSentence(t, truth(wortelsq, last, result.wortel, result.onzekerheid)));
    }

    return { draw };
  }

  return { create };
}());
