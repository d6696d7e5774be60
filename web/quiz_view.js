// Predict mode's panel (quiz.js works out what it says): the question of the moment (the number
// of steps, or which end moves at the step asked about), the verdict on the last answer, the
// score, and at the end the number of steps against the estimate. It moves the focus where the
// next question is, for the keyboard.
'use strict';

const WortelQuizView = (function () {
  const { g9 } = WortelNumbers;
  const { say } = WortelDraw;
  const { eps } = WortelRun;
  const quiz = WortelQuiz;

  // root: the figure, which holds the panel; answerButtons: {xl, xr, none}.
  function create({ root, panel, question, countForm, countAnswer, answers, answerButtons, verdictText, scoreText,
    countSummary }) {
    let focusNext = null; // what takes the focus once drawn: the next question's field or answers

    function draw(state, { table, seen }) {
      const t = state.texts;
      const { wortelsq, steps, chosen, result } = state;
      panel.hidden = !state.predicting || steps.length === 0;
      if (panel.hidden) return;
      const start = steps[0];
      // The question on the number of steps takes the focus when it opens from outside the
      // figure (the number just typed in the console, or an example picked).
      if (seen.question === 'count' && !root.contains(document.activeElement)) focusNext = countAnswer;
      countForm.hidden = seen.question !== 'count';
      answers.hidden = seen.question === 'count' || seen.complete;
      const open = seen.question === chosen && chosen > 0;
      for (const button of Object.values(answerButtons)) button.setAttribute('aria-disabled', String(!open));
      if (seen.question === 'count') {
        say(question, t.countQuestion({ xl: g9(start.xl), xr: g9(start.xr), w0: g9(start.xr - start.xl), eps: g9(eps) }));
      } else if (open) {
        const now = steps[chosen];
        say(question, t.stepQuestion({ k: chosen, fl: g9(now.fl), fm: g9(now.fm), xm: g9(now.xm) }));
      } else if (!seen.complete && chosen > 0) {
        say(question, t.goOn(chosen));
      } else {
        say(question, '');
      }
      say(verdictText, state.countInvalid ? t.countNotANumber
        : chosen >= 1 && chosen <= state.answers.length ? quiz.verdictSentence(t, steps, table, chosen, state.answers[chosen - 1]) : '');
      const { right, of } = quiz.score(table, state.answers);
      say(scoreText, of > 0 ? t.score(right, of) : '');
      // The count answered is acknowledged at once; how it compares comes at the end.
      say(countSummary, seen.complete ? quiz.countSentence(t, wortelsq, eps, steps, result, state.countGiven)
        : state.counted ? t.countNoted(state.countGiven) : '');
      if (focusNext) focusNext.focus();
      focusNext = null;
    }

    // Once the next draw is done, the focus goes to this element.
    function focusAfterDraw(node) {
      focusNext = node;
    }

    return { draw, focusAfterDraw };
  }

  return { create };
}());
