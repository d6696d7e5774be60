// Heron's rule beside the bisection (web/heron.js) under node's own test runner: every x
// against the one that wortel_steps --heron works out in C++ with the program's own widening
// and rounding (steps.cpp), how each run ends, and the sentence that compares the two methods.
//
//   WORTEL_STEPS=wortel_steps.js node --test heron.test.mjs
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { heronRuns, programRuns } from './runs.mjs';

const require = createRequire(import.meta.url);
const { run, compare, sentence, rows, cap } = require('../../web/heron.js');
const { table: texts } = require('../../web/texts.js');

// The cases a teacher shows, with how many steps Heron takes and why it stops: 2 in 5 where
// the bisection takes 15; 1048576 from 1048576 in 15, against 34; 5000000, where the bisection
// stalls, on the float nearest the root; 0, the double root, halving down to 0; -4, no root,
// to the cap; the largest float, halving from 3.4e38 for 64 steps first. Then nan, infinity.
const cases = [
  { line: '2', steps: 5, ending: 'settled' },
  { line: '0.25', steps: 5, ending: 'settled' },
  { line: '547', steps: 9, ending: 'settled' },
  { line: '1048576', steps: 15, ending: 'settled' },
  { line: '1048576.125', steps: 16, ending: 'settled' },
  { line: '5000000', steps: 16, ending: 'settled' },
  { line: '0', steps: 150, ending: 'zero' },
  { line: '-4', steps: 200, ending: 'cap' },
  { line: '1e-30', steps: 54, ending: 'settled' },
  { line: '3.4028235e38', steps: 69, ending: 'settled' },
  { line: 'nan', steps: 0, ending: 'nan' },
  { line: 'inf', steps: 1, ending: 'nan' },
  { line: '-inf', steps: 2, ending: 'nan' },
];

const cpp = heronRuns(process.env.WORTEL_STEPS, cases.map((c) => c.line));
const programs = programRuns(process.env.WORTEL_STEPS, cases.map((c) => c.line));

test('every x is the float the program\'s own precision rule gives, and each run ends as it should', () => {
  cases.forEach((c, i) => {
    const heron = run(programs[i].wortelsq);
    assert.equal(heron.xs.length, cpp[i].xs.length, `${c.line}: steps`);
    heron.xs.forEach((x, k) => assert.ok(Object.is(x, cpp[i].xs[k]), `${c.line}, step ${k}: ${x} against ${cpp[i].xs[k]}`));
    assert.equal(heron.ending, cpp[i].ending, c.line);
    assert.deepEqual([heron.xs.length - 1, heron.ending], [c.steps, c.ending], c.line);
  });
});

test('a settled run ends where x came back; a run that never settles stops at the cap', () => {
  for (const line of ['2', '5000000', '3.4028235e38']) {
    const { xs } = run(programs[cases.findIndex((c) => c.line === line)].wortelsq);
    const n = xs.length - 1;
    assert.ok(xs[n] === xs[n - 1] || xs[n] === xs[n - 2], line);
    // Nothing came back before.
    for (let k = 1; k < n; k += 1) assert.ok(xs[k] !== xs[k - 1] && (k < 2 || xs[k] !== xs[k - 2]), `${line}, step ${k}`);
  }
  assert.equal(run(-4).xs.length - 1, cap);
  // At the double root x halves, exactly, down to the smallest subnormal, then to 0.
  const { xs } = run(0);
  xs.slice(1).forEach((x, k) => assert.equal(x, k < 149 ? 2 ** -(k + 1) : 0));
});

test('the rows: the start and every x, the quotient whose mean with x is the next x, the error', () => {
  const two = rows(2, run(2));
  assert.deepEqual(two.map((r) => r.step), [0, 1, 2, 3, 4, 5]);
  assert.equal(two[0].quotient, 1);
  assert.equal(two[1].x, 1.5);
  for (let k = 1; k < two.length; k += 1) {
    assert.equal(two[k].x, Math.fround((two[k - 1].x + two[k - 1].quotient) / 2));
  }
  assert.ok(Math.abs(two[5].error + 2.42e-8) < 1e-10, String(two[5].error));
  assert.ok(Number.isNaN(rows(-4, run(-4))[3].error));
});

// The sentence under the width plot, for each kind of run, in both languages.
test('the sentence compares the steps and where each method ended', () => {
  const said = (line, language) => {
    const program = programs[cases.findIndex((c) => c.line === line)];
    const c = compare(program.wortelsq, run(program.wortelsq), program.end);
    return { c, text: sentence(texts[language], c) };
  };
  const two = said('2', 'en');
  assert.equal(two.c.kind, 'root');
  assert.equal(two.text, 'Heron took 5 steps to x = 1.41421354, 2.42e-08 from the true root (the float ' +
    'nearest it); the bisection took 15 steps to wortel = 1.41421509 ± 3.05175781e-05, 1.53e-06 from it.');
  assert.match(said('5000000', 'en').text, /^Heron took 16 steps to x = 2236\.06787, .*\(the float nearest it\); the bisection took 35 steps/);
  // Heron settles one float above the nearest: the fixed point is any float whose step rounds back to itself.
  assert.match(said('3.4028235e38', 'en').text, /x = 1\.84467441e\+19, .*\(the float nearest it is 1\.8446743e\+19\)/);
  assert.match(said('0', 'en').text, /only halves .* 150 steps from 1 down through the subnormal floats to 0, where the next step would be 0 \/ 0; the bisection took 14 steps/);
  assert.match(said('-4', 'en').text, /^No real root: .* until the cap of 200 steps, at x = -2\.8216114; the bisection closes in on 1 in 14 steps\.$/);
  assert.match(said('inf', 'en').text, /^wortelsq is infinite: .* after 1 step x is not a number either/);
  assert.match(said('nan', 'en').text, /^wortelsq is not a number/);
  assert.match(said('2', 'nl').text, /^Heron zette 5 stappen naar x = 1\.41421354, 2\.42e-08 van de echte wortel \(de float die er het dichtst bij ligt\); de bisectie zette 15 stappen/);
  assert.match(said('0', 'nl').text, /halveert .* 150 stappen van 1 omlaag/);
  assert.match(said('-4', 'nl').text, /tot de grens van 200 stappen, bij x = -2\.8216114; de bisectie sluit zich om 1 in 14 stappen\.$/);
});

test('the CSV file with Heron beside the bisection: two columns more, as many rows as the longer run', () => {
  const { rows: bisectionRows, csv } = require('../../web/lesson.js');
  const file = (line) => {
    const program = programs[cases.findIndex((c) => c.line === line)];
    const table = bisectionRows(program.wortelsq, [program.start, ...program.steps]);
    return csv(table, rows(program.wortelsq, run(program.wortelsq))).trimEnd().split('\r\n').map((l) => l.split(','));
  };
  const zero = file('0');
  assert.deepEqual(zero[0].slice(-2), ['heron x', 'heron x - sqrt(wortelsq)']);
  assert.equal(zero.length, 1 + 150);
  assert.ok(zero.every((fields) => fields.length === zero[0].length));
  // Step 20: the bisection ended at 14, Heron's x is 2^-20, its own error.
  assert.deepEqual(zero[20].slice(0, 2), ['20', '']);
  assert.equal(Math.fround(Number(zero[20].at(-2))), 2 ** -20);
  assert.equal(Number(zero[20].at(-1)), 2 ** -20);
  const two = file('2');
  assert.equal(two.length, 1 + 15);
  assert.equal(Math.fround(Number(two[5].at(-2))), run(2).xs[5]);
  assert.deepEqual(two[6].slice(-2), ['', '']);
  assert.notEqual(two[6][1], '');
});
