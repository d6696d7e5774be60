// The loop in C beside the figure (web/code.js) under node's own test runner: what each line
// says at a step, against the program's own floats and texts (wortel_steps runs the dialogue).
// That the text itself computes the program's floats is the digest's to show
// (dialogue.page_loop); the browser tests read the same notes off the page.
//
//   WORTEL_STEPS=wortel_steps.js node --test code.test.mjs
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { programRuns } from './runs.mjs';

const require = createRequire(import.meta.url);
const { lines, annotate } = require('../../web/code.js');
const { rows } = require('../../web/lesson.js');
const { table: texts } = require('../../web/texts.js');

const eps = 0.0000999999974737875;
const runs = Object.fromEntries(programRuns(process.env.WORTEL_STEPS, ['2', '1048576.125', 'nan', 'inf'])
  .map((run) => [run.line, run]));

// The notes at step k of a run, by the line's text: what a reader of the page sees beside it.
function notes(line, k, { asked = false, complete = true, language = 'en' } = {}) {
  const run = runs[line];
  const steps = [run.start, ...run.steps];
  const annotated = annotate(texts[language], {
    wortelsq: run.wortelsq, eps, steps, rows: rows(run.wortelsq, steps), result: run.end, k, asked, complete,
    trace: k > 0 ? `trace ${k}` : undefined,
  });
  assert.deepEqual(annotated.map((a) => a.text), lines);
  return Object.fromEntries(annotated.map((a) => [a.text.trim(), { note: a.note, mark: a.mark }]));
}
const xlMoves = '        xl = xm;';
const xrMoves = '        xr = xm;';

test('a step that moves xl and one that moves xr: the values beside their lines, the branch that ran', () => {
  const run = runs['2'];
  for (const [k, moved] of [[1, 'xl'], [2, 'xr'], [3, 'xl']]) {
    const step = run.steps[k - 1];
    const before = k > 1 ? run.steps[k - 2] : run.start;
    const at = notes('2', k);
    assert.equal(at['while (!stalled && (double)xr - xl > eps) {'].note, `step ${k}: xr - xl = ${before.widthText} > eps`);
    assert.equal(at['float xm = (float)(((double)xl + xr) / 2);'].note, `xm = ${step.xmText}`);
    assert.equal(at['float fl = (float)((double)xl * xl - wortelsq);'].note, `fl = ${step.flText}`);
    assert.equal(at['float fm = (float)((double)xm * xm - wortelsq);'].note, `fm = ${step.fmText}`);
    const right = moved === 'xr';
    assert.match(at['if ((double)fl * fm <= 0) {'].note, right ? / <= 0: true$/ : / > 0: false, so else$/);
    assert.deepEqual(at[(right ? xrMoves : xlMoves).trim()], { note: `${moved} = ${step.xmText}`, mark: 'ran' });
    assert.deepEqual(at[(right ? xlMoves : xrMoves).trim()], { note: '', mark: 'skipped' });
    assert.equal(at['printf(" xl xr %f %f\\n", xl, xr);'].note, `prints "trace ${k}"`);
    assert.equal(at['}'].mark, '');
    assert.equal(at['float wortel = (float)(((double)xr + xl) / 2);'].note, '');
  }
  assert.equal(notes('2', 1)['const float eps = 0.0001f;'].note, '9.99999975e-05');
  assert.equal(notes('2', 1)['float xl = 0, xr = wortelsq < 1 ? 1 : wortelsq;'].note, 'wortelsq = 2: xl = 0, xr = 2');
});

test('the last step: the loop\'s end, the line that ended it, and the result', () => {
  const two = notes('2', 15);
  const end = runs['2'].steps[14];
  assert.deepEqual(two['}'], { note: `xr - xl = ${end.widthText} <= eps: the loop ends`, mark: 'ends' });
  assert.equal(two['float wortel = (float)(((double)xr + xl) / 2);'].note, 'wortel = 1.41421509');
  assert.equal(two['float onzekerheid = (float)(((double)xr - xl) / 2);'].note, 'onzekerheid = 3.05175781e-05');
  // 1048576.125's stall: xm is xl already, stalled is set, and that ends the loop.
  const stall = notes('1048576.125', 34);
  assert.equal(stall['stalled = xm == xl;'].note, 'stalled = 1');
  assert.equal(stall['stalled = xm == xl;'].mark, 'ran');
  assert.deepEqual(stall['}'], { note: 'stalled = 1: the loop ends', mark: 'ends' });
  assert.equal(notes('1048576.125', 33)['stalled = xm == xl;'].note, 'stalled = 0');
  // No step at all: the loop's own test ends it.
  assert.deepEqual(notes('nan', 0)['while (!stalled && (double)xr - xl > eps) {'],
    { note: 'xr - xl = nan, not > eps: the loop ends', mark: 'ends' });
  // Infinity: the one step's sign test is NaN, and the width after it too.
  const inf = notes('inf', 1);
  assert.equal(inf['if ((double)fl * fm <= 0) {'].note, 'fl·fm = nan, not <= 0: false, so else');
  assert.deepEqual(inf['}'], { note: 'xr - xl = nan, not > eps: the loop ends', mark: 'ends' });
  assert.match(notes('2', 15, { language: 'nl' })['}'].note, /<= eps: de lus stopt$/);
});

test('at a question nothing shows the step\'s outcome; before the end, nothing shows the result', () => {
  const asked = notes('2', 5, { asked: true, complete: false });
  assert.match(asked['float fm = (float)((double)xm * xm - wortelsq);'].note, /^fm = /);
  for (const line of ['if ((double)fl * fm <= 0) {', 'stalled = xm == xr;', 'xr = xm;', 'stalled = xm == xl;', 'xl = xm;',
    'printf(" xl xr %f %f\\n", xl, xr);', 'float wortel = (float)(((double)xr + xl) / 2);']) {
    assert.deepEqual(asked[line], { note: '', mark: '' }, line);
  }
  assert.deepEqual(notes('2', 15, { complete: false })['}'], { note: '', mark: '' });
});
