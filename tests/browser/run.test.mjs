// The state of the page's run (web/run.js) under node's own test runner, with no browser and no
// DOM: the steps handed over one at a time as the module does, the step shown and following,
// Play to the end, predict mode's answers right and wrong and what each reveals, reset, a new
// run, and the language changed.
//
//   WORTEL_STEPS=wortel_steps.js node --test run.test.mjs
//
// The steps are the program's own (wortel_steps runs the dialogue on each line).
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { programRuns } from './runs.mjs';

const require = createRequire(import.meta.url);
const { create } = require('../../web/run.js');
const { rows } = require('../../web/lesson.js');
const { table: texts } = require('../../web/texts.js');

const runs = new Map(programRuns(process.env.WORTEL_STEPS, ['2', '5000000', 'nan']).map((run) => [run.line, run]));

// The run of a line handed to the state as page_main.cpp hands it to the page: the number,
// each step, then the end. upTo: the number of steps handed over (the run still going).
function handOver(state, line, upTo = Infinity) {
  const run = runs.get(line);
  state.read(run.wortelsq);
  run.steps.slice(0, upTo).forEach((s, i) => state.step(i + 1, s.xl, s.xr, s.xm, s.fm, s.fl, s.wortel));
  if (upTo >= run.steps.length) {
    const { count, stalled, wortel, onzekerheid } = run.end;
    state.end(count, stalled, wortel, onzekerheid);
  }
  return run;
}

// The end each step moved, as the table says it: the right answers in predict mode.
const movedEnds = (run) => rows(run.wortelsq, [run.start, ...run.steps]).map((row) => row.moved);

// Play, tick by tick until it stops (at most `limit` ticks): the steps it showed.
function playOut(state, limit = 100) {
  const shown = [state.chosen];
  for (let i = 0; state.playing && i < limit; i += 1) {
    state.tick();
    shown.push(state.chosen);
  }
  return shown;
}

test('each step handed over is shown as it comes, and the end keeps the last step and runs Heron', () => {
  const state = create(texts.en);
  const run = handOver(state, '2', 0);
  assert.deepEqual(state.steps, [{ xl: 0, xr: 2 }]);
  assert.equal(state.chosen, 0);
  assert.deepEqual(state.seen(), { steps: 0, question: 0, reachable: 0, complete: false });
  for (let k = 1; k <= 15; k += 1) {
    const s = run.steps[k - 1];
    state.step(k, s.xl, s.xr, s.xm, s.fm, s.fl, s.wortel);
    assert.equal(state.chosen, k);
    assert.deepEqual(state.steps[k], { xl: s.xl, xr: s.xr, xm: s.xm, fl: s.fl, fm: s.fm, wortel: s.wortel });
  }
  assert.equal(state.heron, null, 'Heron waits for the end');
  state.end(15, false, run.end.wortel, run.end.onzekerheid);
  assert.equal(state.chosen, 15);
  assert.deepEqual(state.seen(), { steps: 15, question: 0, reachable: 15, complete: true });
  assert.equal(state.heron.ending, 'settled');
  assert.equal(state.heronShown(), false, 'the switch is off');
  assert.equal(state.toggleHeron(), true);
  assert.equal(state.heronShown(), true);
});

test('a step chosen stays shown while the run goes on; choosing the last follows the run again', () => {
  const state = create(texts.en);
  const run = handOver(state, '2', 6);
  state.choose(3);
  assert.equal(state.following, false);
  const s = run.steps[6];
  state.step(7, s.xl, s.xr, s.xm, s.fm, s.fl, s.wortel);
  assert.equal(state.chosen, 3, 'a new step does not take the person away from the one chosen');
  state.choose(7);
  assert.equal(state.following, true);
  const t = run.steps[7];
  state.step(8, t.xl, t.xr, t.xm, t.fm, t.fl, t.wortel);
  assert.equal(state.chosen, 8);
  // Choices past either end land on the first or the last step there is.
  for (const [asked, got] of [[0, 1], [-5, 1], [9, 8], [100, 8]]) {
    state.choose(asked);
    assert.equal(state.chosen, got, `step ${asked} asked`);
  }
});

test('Play goes from the step shown to the last, from the first when the last is shown, and a choice stops it', () => {
  const state = create(texts.en);
  handOver(state, '2', 10);
  assert.equal(state.play(), false, 'nothing to play while the run goes on');
  assert.equal(state.playing, false);
  handOver(state, '2');
  assert.equal(state.play(), true);
  assert.deepEqual(playOut(state), [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15]);
  assert.equal(state.playing, false, 'it stops at the last step');
  state.choose(12);
  state.play();
  assert.deepEqual(playOut(state), [12, 13, 14, 15]);
  state.choose(2);
  state.play();
  state.tick();
  state.choose(9);
  assert.equal(state.playing, false, 'a step chosen stops Play');
  state.tick();
  assert.equal(state.chosen, 9);
});

test('predict mode asks for the count, then each step; right and wrong answers reveal the step alike', () => {
  const state = create(texts.en);
  state.setPredicting(true);
  const run = handOver(state, '2', 7);
  assert.equal(state.chosen, 0, 'nothing is shown while the run goes on');
  assert.deepEqual(state.seen(), { steps: 0, question: 0, reachable: 0, complete: false });
  handOver(state, '2');
  assert.equal(state.seen().question, 'count');
  assert.equal(state.answer('xl'), false, 'no step is asked about before the count');
  assert.equal(state.play(), false, 'nothing to play before the count');

  assert.equal(state.answerCount('fifteen'), false);
  assert.equal(state.countInvalid, true);
  assert.equal(state.seen().question, 'count', 'the question stays');
  assert.equal(state.answerCount(' 14 '), true);
  assert.equal(state.countGiven, 14);
  assert.equal(state.countInvalid, false);
  assert.deepEqual(state.seen(), { steps: 0, question: 1, reachable: 1, complete: false });
  assert.equal(state.chosen, 1);

  state.toggleHeron();
  const moved = movedEnds(run);
  const wrong = { xl: 'xr', xr: 'xl', none: 'xl' };
  // A wrong answer at step 1, then right ones: each reveals its step and opens the next.
  assert.equal(state.answer(wrong[moved[0]]), true);
  assert.equal(state.revealing, true);
  assert.deepEqual(state.answers, [wrong[moved[0]]]);
  assert.deepEqual(state.seen(), { steps: 1, question: 2, reachable: 2, complete: false });
  assert.equal(state.answer(moved[1]), false, 'the step after the one shown is not asked about yet');
  state.choose(5);
  assert.equal(state.chosen, 2, 'the figure goes no further than the question');
  state.choose(1);
  state.play();
  assert.deepEqual(playOut(state), [1, 2], 'Play stops at the question');
  for (let k = 2; k <= 15; k += 1) {
    assert.equal(state.chosen, k);
    assert.equal(state.heronShown(), false, "Heron's sentence would give the count away");
    assert.equal(state.answer(moved[k - 1]), true, `step ${k}`);
    if (k < 15) state.choose(k + 1);
  }
  assert.deepEqual(state.seen(), { steps: 15, question: 0, reachable: 15, complete: true });
  assert.equal(state.answer('xl'), false, 'nothing is asked about once every step is answered');
  assert.equal(state.heronShown(), true, 'the switch, on all along, shows Heron once the run is seen whole');
});

test('predict mode turned off shows everything at the last step; turned on again, it asks from the count', () => {
  const state = create(texts.en);
  handOver(state, '5000000');
  state.setPredicting(true);
  assert.equal(state.chosen, 0);
  assert.equal(state.seen().question, 'count');
  state.answerCount(null);
  assert.equal(state.counted, true);
  assert.equal(state.countGiven, null, 'skipped');
  state.answer('xl');
  state.setPredicting(false);
  assert.equal(state.chosen, 35);
  assert.deepEqual(state.answers, []);
  assert.deepEqual(state.seen(), { steps: 35, question: 0, reachable: 35, complete: true });
  state.setPredicting(true);
  assert.equal(state.seen().question, 'count');
  assert.equal(state.counted, false);
});

test('reset forgets the run but keeps the mode and the switches; a new run starts from nothing', () => {
  const state = create(texts.en);
  handOver(state, '2');
  state.toggleWhole();
  state.toggleHeron();
  state.setPredicting(true);
  state.answerCount('15');
  state.answer('xr');
  state.play();
  const firstSteps = state.steps;
  state.reset();
  assert.equal(Number.isNaN(state.wortelsq), true);
  assert.deepEqual(state.steps, []);
  assert.equal(state.result, null);
  assert.equal(state.heron, null);
  assert.equal(state.playing, false);
  assert.deepEqual(state.answers, []);
  assert.equal(state.counted, false);
  assert.equal(state.chosen, 0);
  assert.deepEqual([state.predicting, state.wholeCurve, state.heronOn], [true, true, true]);

  handOver(state, 'nan');
  assert.notEqual(state.steps, firstSteps, "a new run's steps are a new array: every view draws it anew");
  assert.deepEqual(state.steps.length, 1, 'NaN takes no step');
  assert.equal(state.seen().question, 'count');
  state.answerCount('0');
  assert.deepEqual(state.seen(), { steps: 0, question: 0, reachable: 0, complete: true });
  assert.equal(state.play(), false, 'no step to play');
});

test('the language changed: the same run, at the same step, with the same answers, in other words', () => {
  const state = create(texts.en);
  handOver(state, '2');
  state.setPredicting(true);
  state.answerCount('15');
  state.answer('xr');
  state.choose(2);
  const before = JSON.stringify({ ...state, texts: null });
  state.relabel(texts.nl);
  assert.equal(state.texts, texts.nl);
  assert.equal(JSON.stringify({ ...state, texts: null }), before);
  assert.equal(state.chosen, 2);
  assert.deepEqual(state.seen(), { steps: 1, question: 2, reachable: 2, complete: false });
});
