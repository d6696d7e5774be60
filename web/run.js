// The state of the page's run, with no DOM: the steps as the module handed them over, the step
// shown and whether the figure follows each new one, Play, predict mode's answers and what may
// be seen of the run, the two switches (the whole curve, Heron) and Heron's run on the same
// number. Every change is a function here; the views (the *_view.js files) only draw from the
// state and the page's texts, and figure.js wires them to the controls. A classic script, as
// the page loads all of its scripts; node's test runner loads the same file as a CommonJS
// module.
'use strict';

const WortelRun = (function () {
  const quiz = typeof WortelQuiz === 'object' ? WortelQuiz : require('./quiz.js');
  // Heron's rule comes after the page's first paint (console.js), before the first run ends.
  const heronRule = () => (typeof WortelHeron === 'object' ? WortelHeron : require('./heron.js'));
  // The loop's bound, 0.0001 as the nearest float, as the program has it.
  const eps = 0.0000999999974737875;

  // texts: the page's texts in its language of the moment (texts.js).
  function create(texts) {
    const state = {
      texts,
      wortelsq: NaN,
      steps: [],        // steps[k] = {xl, xr, xm, fl, fm, wortel}, k = 0 the start bracket
      result: null,     // how the loop ended: {count, stalled, wortel, onzekerheid}
      heron: null,      // Heron's rule on the same number, once the bisection has ended
      chosen: 0,        // the step shown; 0 before the first
      following: true,  // show each new step as it comes, until the person picks one
      playing: false,
      predicting: false,
      counted: false,   // the question on the number of steps answered or skipped
      countGiven: null, // the number of steps the learner said; null: skipped
      countInvalid: false,
      answers: [],      // the learner's answer at each step: 'xl', 'xr' or 'none'
      revealing: false, // the step shown was answered just now: its moved end slides in
      wholeCurve: false,
      heronOn: false,
      // A learner's bracket to draw beside the program's, from the page's check of their
      // output: {step, xl, xr, printed}, the numbers of their trace line at that step and the
      // texts it printed them as, or null.
      compared: null,
    };

    // What may be seen now (quiz.js): outside predict mode, everything.
    function seen() {
      return quiz.shown({
        predicting: state.predicting, counted: state.counted, answered: state.answers.length,
        count: Math.max(state.steps.length - 1, 0), ended: state.result !== null,
      });
    }

    // A new round of questions on the run: from the number of steps again.
    function restartQuiz() {
      state.counted = false;
      state.countGiven = null;
      state.countInvalid = false;
      state.answers = [];
      state.following = !state.predicting;
      state.chosen = state.predicting ? 0 : Math.max(state.steps.length - 1, 0);
    }

    function reset() {
      pause();
      state.wortelsq = NaN;
      state.steps = [];
      state.result = null;
      state.heron = null;
      restartQuiz();
      state.chosen = 0;
      state.compared = null;
    }

    // The learner's bracket at a step: the two numbers of their trace line as printed ("%f":
    // digits, inf or nan, with a sign), or null for none.
    function compare(step, bracket) {
      const number = (text) => Number(text.replace(/^(-?)inf$/, '$1Infinity').replace(/^-?nan$/, 'NaN'));
      state.compared = bracket ? { step, xl: number(bracket[0]), xr: number(bracket[1]), printed: bracket } : null;
    }

    // The number read: the start bracket, as the program sets it, [0, wortelsq] raised to 1
    // below 1. A new array, so that whatever was drawn for the run before is drawn anew.
    function read(value) {
      state.wortelsq = value;
      state.steps = [{ xl: 0, xr: value < 1 ? 1 : value }];
    }

    function step(k, xl, xr, xm, fm, fl, wortel) {
      state.steps[k] = { xl, xr, xm, fl, fm, wortel };
      if (state.following) state.chosen = k;
    }

    function end(count, stalled, wortel, onzekerheid) {
      state.result = { count, stalled, wortel, onzekerheid };
      state.heron = heronRule().run(state.wortelsq);
    }

    // Step k shown, within what may be seen; the figure follows the run again once its last
    // step is shown (outside predict mode).
    function show(k) {
      const { reachable } = seen();
      if (reachable < 1) return;
      state.chosen = Math.max(1, Math.min(k, reachable));
      state.following = !state.predicting && state.chosen === state.steps.length - 1;
    }

    // The person's choice of a step: it stops Play.
    function choose(k) {
      pause();
      show(k);
    }

    // Predict mode on or off: on, the questions start again from the number of steps; off,
    // everything is shown at the last step, as outside it.
    function setPredicting(on) {
      pause();
      state.predicting = on;
      restartQuiz();
    }

    // The learner's answer to the question on the number of steps: a number, or null to skip.
    // True when it was taken: the questions on the steps follow at step 1. Text that is not a
    // number is refused (countInvalid), and the question stays.
    function answerCount(text) {
      if (!state.predicting || seen().question !== 'count') return false;
      const given = text === null ? null : quiz.parseCount(text);
      state.countInvalid = text !== null && given === null;
      if (state.countInvalid) return false;
      state.counted = true;
      state.countGiven = given;
      state.chosen = seen().reachable;
      return true;
    }

    // The learner's answer at the step asked about: 'xl', 'xr' or 'none'. It reveals the step;
    // false when no step is asked about here.
    function answer(end) {
      if (!state.predicting || seen().question !== state.chosen || state.chosen < 1) return false;
      state.answers.push(end);
      state.revealing = true;
      return true;
    }

    // Play: from the step shown (from the first when the last is shown) to the last that may be
    // seen, one step at each tick; in predict mode it stops at the question. False when there
    // is nothing to play (the run still going, or nothing to see yet).
    function play() {
      const { reachable } = seen();
      if (reachable < 1 || !state.result) return false;
      if (state.chosen >= reachable) show(1);
      state.playing = true;
      return true;
    }
    function tick() {
      if (!state.playing) return;
      show(state.chosen + 1);
      if (state.chosen >= seen().reachable) pause();
    }
    function pause() {
      state.playing = false;
    }

    // Heron's rule is shown beside the bisection once the bisection's run is seen whole: in
    // predict mode its sentence would give away the number of steps.
    function heronShown() {
      return state.heronOn && state.heron !== null && seen().complete;
    }

    // The page's language changed: the same run, at the same step, in other words.
    function relabel(newTexts) {
      state.texts = newTexts;
    }

    return Object.assign(state, {
      seen, reset, read, step, end, show, choose, setPredicting, answerCount, answer, play, tick, pause,
      heronShown, relabel, compare,
      // The two switches; each says whether it is on now.
      toggleWhole: () => (state.wholeCurve = !state.wholeCurve),
      toggleHeron: () => (state.heronOn = !state.heronOn),
    });
  }

  return { create, eps };
}());

if (typeof module === 'object') module.exports = WortelRun;
