// Predict mode's logic (web/quiz.js): what is hidden at each point of a run, the verdict on an
// answer, the score, and the estimate of the number of steps with the reason it differs from
// the program's count, under node's own test runner: no browser.
//
//   WORTEL_STEPS=wortel_steps.js node --test quiz.test.mjs
//
// The steps are the program's own (wortel_steps runs the dialogue on each line).
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { programRuns } from './runs.mjs';

const require = createRequire(import.meta.url);
const { shown, judge, score, parseCount, estimate, countOutcome, stall, verdictSentence, countSentence } =
  require('../../web/quiz.js');
const { rows } = require('../../web/lesson.js');
const { table: texts } = require('../../web/texts.js');

const eps = 0.0000999999974737875;

// The inputs a teacher shows, and two where the rounded midpoints move the count off the
// estimate (1.6371206 takes one step more, 1.63866043 one fewer): the estimate, the count and
// why they differ.
const cases = [
  { line: '2', estimate: 15, count: 15, kind: 'exact' },
  { line: '0.25', estimate: 14, count: 14, kind: 'exact' },
  { line: '547', estimate: 23, count: 23, kind: 'exact' },
  { line: '1048576', estimate: 34, count: 34, kind: 'exact' },
  { line: '1048576.125', estimate: 34, count: 34, kind: 'stalled' },
  { line: '5000000', estimate: 36, count: 35, kind: 'stalled' },
  { line: '-4', estimate: 14, count: 14, kind: 'exact' },
  { line: '0', estimate: 14, count: 14, kind: 'exact' },
  { line: 'nan', estimate: null, count: 0, kind: 'nan' },
  { line: 'inf', estimate: Infinity, count: 1, kind: 'infinite' },
  { line: '1.6371206', estimate: 14, count: 15, kind: 'rounded' },
  { line: '1.63866043', estimate: 15, count: 14, kind: 'rounded' },
];
const runs = new Map(programRuns(process.env.WORTEL_STEPS, cases.map((c) => c.line)).map((run) => [run.line, run]));
const stepsOf = (run) => [run.start, ...run.steps];
const tableOf = (run) => rows(run.wortelsq, stepsOf(run));

test('predict mode shows nothing past the steps answered, and everything outside it', () => {
  for (const { line, count } of cases) {
    const base = { predicting: true, count, ended: true };
    // While the run goes on, nothing; then the number of steps is asked first.
    assert.deepEqual(shown({ ...base, ended: false, counted: false, answered: 0 }),
      { steps: 0, question: 0, reachable: 0, complete: false }, line);
    assert.deepEqual(shown({ ...base, counted: false, answered: 0 }),
      { steps: 0, question: 'count', reachable: 0, complete: false }, line);
    for (let answered = 0; answered < count; answered += 1) {
      assert.deepEqual(shown({ ...base, counted: true, answered }),
        { steps: answered, question: answered + 1, reachable: answered + 1, complete: false }, `${line}, ${answered} answered`);
    }
    assert.deepEqual(shown({ ...base, counted: true, answered: count }),
      { steps: count, question: 0, reachable: count, complete: true }, `${line}, all answered`);
    assert.deepEqual(shown({ predicting: false, counted: false, answered: 0, count, ended: true }),
      { steps: count, question: 0, reachable: count, complete: true }, `${line}, not predicting`);
  }
  assert.deepEqual(shown({ predicting: false, counted: false, answered: 0, count: 3, ended: false }),
    { steps: 3, question: 0, reachable: 3, complete: false });
});

test('each answer is judged against the end the sign test moved, and the score counts the right ones', () => {
  for (const { line, count } of cases) {
    const run = runs.get(line);
    const table = tableOf(run);
    assert.equal(table.length, count, line);
    const right = table.map((row, i) => {
      const before = stepsOf(run)[i];
      // fl·fm <= 0 moves xr, anything else (NaN too) xl; on the stall xm is that end already.
      const moves = row.fl * row.fm <= 0 ? 'xr' : 'xl';
      return Object.is(moves === 'xr' ? before.xr : before.xl, row.xm) ? 'none' : moves;
    });
    table.forEach((row, i) => {
      for (const end of ['xl', 'xr', 'none']) {
        assert.deepEqual(judge(row, end), { right: end === right[i], answer: end, correct: right[i] }, `${line}, step ${i + 1}`);
      }
    });
    assert.deepEqual(score(table, right), { right: count, of: count }, line);
    if (count > 0) {
      const wrong = right.map((end, i) => (i === count - 1 ? (end === 'xl' ? 'xr' : 'xl') : end));
      assert.deepEqual(score(table, wrong), { right: count - 1, of: count }, line);
      assert.deepEqual(score(table, right.slice(0, 1)), { right: 1, of: 1 }, line);
    }
    assert.deepEqual(score(table, []), { right: 0, of: 0 });
  }
  // The stall's answer is neither end: 1048576.125's last step, 5000000's last step.
  for (const line of ['1048576.125', '5000000']) assert.equal(tableOf(runs.get(line)).at(-1).moved, 'none', line);
});

test('the estimate is ceil(log2(max(wortelsq, 1) / eps)), and the reason it differs from the count', () => {
  for (const { line, estimate: steps, count, kind } of cases) {
    const run = runs.get(line);
    const guess = estimate(run.wortelsq, eps);
    assert.equal(guess === null ? null : guess.steps, steps, line);
    if (guess !== null) assert.equal(guess.w0, Math.max(run.wortelsq, 1), `${line}: w0`);
    assert.equal(run.end.count, count, line);
    const outcome = countOutcome(run.wortelsq, eps, stepsOf(run), run.end);
    assert.equal(outcome.kind, kind, line);
    assert.equal(outcome.count, count, line);
    if (kind === 'rounded') {
      // After min(count, estimate) steps exact halving and the program's bracket lie on either
      // side of eps.
      const width = run.steps[outcome.after - 1].width;
      assert.equal(outcome.width, width, line);
      assert.equal(outcome.halved, guess.w0 / 2 ** outcome.after, line);
      assert.equal(outcome.more, count > steps, line);
      assert.equal(width > eps, outcome.more, `${line}: ${width}`);
      assert.equal(outcome.halved > eps, !outcome.more, `${line}: ${outcome.halved}`);
    }
  }
  // On the powers of two: w0 = eps·2^14 exactly (a float) takes 14; the next float 15.
  assert.equal(estimate(eps * 2 ** 14, eps).steps, 14);
  assert.equal(estimate(Math.fround(eps * 2 ** 14 * (1 + 2 ** -23)), eps).steps, 15);
  assert.equal(estimate(1, eps).steps, 14);
  assert.equal(estimate(-Infinity, eps).steps, 14);
});

test('the typed number of steps is a whole number or nothing', () => {
  const typed = [['15', 15], [' 34 ', 34], ['0', 0], ['', null], ['1.5', null], ['-3', null], ['15 steps', null],
    ['1e2', null], ['99999', null]];
  for (const [text, value] of typed) assert.equal(parseCount(text), value, JSON.stringify(text));
});

test('the verdicts and the stall, in both languages', () => {
  const two = runs.get('2');
  const twoTable = tableOf(two);
  assert.equal(verdictSentence(texts.en, stepsOf(two), twoTable, 1, 'xl'), 'Right: xl moves. f(xl) = -2 and ' +
    'f(xm) = -1 have the same sign: fl·fm > 0, so the root lies between xm and xr, and xl moves to xm.');
  assert.equal(verdictSentence(texts.en, stepsOf(two), twoTable, 2, 'none'), 'Not right: you said neither ' +
    'moves, but xr moves. f(xl) = -1 and f(xm) = 0.25 have opposite signs: fl·fm < 0, so the root lies ' +
    'between xl and xm, and xr moves to xm.');
  assert.equal(verdictSentence(texts.nl, stepsOf(two), twoTable, 2, 'xl'), 'Niet goed: je zei xl schuift, ' +
    'maar xr schuift. f(xl) = -1 en f(xm) = 0.25 hebben een tegengesteld teken: fl·fm < 0, dus de wortel ' +
    'ligt tussen xl en xm, en xr schuift naar xm.');

  const above = runs.get('1048576.125');
  const last = above.steps.length;
  const s = stall(stepsOf(above)[last - 1], tableOf(above)[last - 1]);
  assert.deepEqual(s, { xl: 1024, xr: 1024 + 2 ** -13, spacing: 2 ** -13, power: -13, midpoint: 1024 + 2 ** -14, xm: 1024 });
  const verdict = verdictSentence(texts.en, stepsOf(above), tableOf(above), last, 'none');
  assert.ok(verdict.startsWith('Right: neither moves. f(xl) = -0.125 and f(xm) = -0.125 have the same sign'), verdict);
  assert.ok(verdict.endsWith('xl = 1024 and xr = 1024.00012 are neighbouring floats: no float lies between them, ' +
    'and they are 0.000122070312 (2^-13) apart, more than eps. Their midpoint 1024.00006103515625 is not a ' +
    'float; rounded to one it is 1024, an end already, so the bracket stays as it was. The program\'s loop ' +
    'ends here; the plain loop, while (xr - xl > eps), would print this same trace line for ever.'), verdict);
  const dutch = verdictSentence(texts.nl, stepsOf(above), tableOf(above), last, 'xl');
  assert.match(dutch, /^Niet goed: je zei xl schuift, maar geen van beide schuift\. /);
  assert.match(dutch, /xl = 1024 en xr = 1024\.00012 zijn naburige floats: .* 0\.000122070312 \(2\^-13\) uit elkaar.* 1024\.00006103515625 is geen float/);
  const five = runs.get('5000000');
  const fiveStall = stall(stepsOf(five)[five.steps.length - 1], tableOf(five).at(-1));
  assert.equal(fiveStall.power, -12);
});

test('the number of steps at the end, with the estimate worked out and the reason for a difference', () => {
  const sentence = (line, given, language = 'en') => {
    const run = runs.get(line);
    return countSentence(texts[language], run.wortelsq, eps, stepsOf(run), run.end, given);
  };
  assert.equal(sentence('2', 12), 'You said 12 steps. The estimate ⌈log2(w₀ / eps)⌉ with w₀ = max(wortelsq, 1) ' +
    '= 2: ⌈log2(2 / 9.99999975e-05)⌉ = ⌈14.2877⌉ = 15. The program took 15. The estimate is the count.');
  assert.equal(sentence('2', null, 'nl'), 'Je hebt het aantal stappen overgeslagen. De schatting ⌈log2(w₀ / eps)⌉ ' +
    'met w₀ = max(wortelsq, 1) = 2: ⌈log2(2 / 9.99999975e-05)⌉ = ⌈14.2877⌉ = 15. Het programma zette er 15. ' +
    'De schatting is het aantal.');
  assert.equal(sentence('-4', 14), 'You said 14 steps. The estimate ⌈log2(w₀ / eps)⌉ with w₀ = max(wortelsq, 1) ' +
    '= 1: ⌈log2(1 / 9.99999975e-05)⌉ = ⌈13.2877⌉ = 14. The program took 14. The estimate is the count.');
  assert.equal(sentence('5000000', 36), 'You said 36 steps. The estimate ⌈log2(w₀ / eps)⌉ with w₀ = ' +
    'max(wortelsq, 1) = 5000000: ⌈log2(5000000 / 9.99999975e-05)⌉ = ⌈35.5412⌉ = 36. The program took 35. ' +
    'The estimate assumes the bracket halves until it is at most eps wide. Above 1048576 it cannot get that ' +
    'narrow: its ends became neighbouring floats, 2236.06787 and 2236.06812, 0.000244140625 apart, and the ' +
    'loop ended on the step that could not narrow it.');
  assert.match(sentence('1.6371206', 14), /= ⌈13\.9989⌉ = 14\. The program took 15\. The midpoints are rounded to floats, so the bracket does not halve exactly: after 14 steps it is 0\.000100016594 wide, where exact halving would leave 9\.99\d+e-05, and that is still wider than eps: one step more\.$/);
  assert.match(sentence('1.63866043', 15), /= ⌈14\.0002⌉ = 15\. The program took 14\. .*after 14 steps it is 9\.98973846e-05 wide, where exact halving would leave 0\.000100015895, and that is at most eps already: one step fewer\.$/);
  assert.match(sentence('1.6371206', 14, 'nl'), /Het programma zette er 15\. De middens worden afgerond op floats, .* één stap meer\.$/);
  assert.equal(sentence('nan', 0), 'You said 0 steps. wortelsq is not a number, so w₀ = max(wortelsq, 1) is not ' +
    'one either: there is no estimate, and the loop takes no step. The program took 0.');
  assert.match(sentence('inf', null), /^You skipped the number of steps\. wortelsq is infinite, .* The program took 1\.$/);
  assert.match(sentence('inf', 3, 'nl'), /^Je zei 3 stappen\. wortelsq is oneindig, .* Het programma zette er 1\.$/);
});
