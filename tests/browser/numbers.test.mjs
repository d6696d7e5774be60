// The page's texts of numbers (web/numbers.js), under node's own test runner: no browser.
//
//   WORTEL_STEPS=wortel_steps.js node --test numbers.test.mjs
//
// g9 must print what the C library's "%.9g" prints (wortel_steps --g9, run under node like
// every program of its build), ties included; shortest must give the fewest digits that read
// back as the same float (what the CSV file holds); g3 three significant digits; the ticks
// must be round numbers whose labels read back as their values, since the figure's axes are
// read back through them.
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';

const { g9, g3, shortest, ticks } = createRequire(import.meta.url)('../../web/numbers.js');

// Floats as the page gets them (every one exact in a double), the C library's text of each.
function printfG9(numbers) {
  const run = spawnSync(process.execPath, [process.env.WORTEL_STEPS, '--g9', ...numbers],
    { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  return run.stdout.split('\n').slice(0, -1);
}

test('g9 prints what printf("%.9g") prints', () => {
  const floats = [
    '1.4140625', '1.41421354', '2', '0.5', '1048576.125', '1024.00012', '2236.06787',
    // Exact ties at the ninth digit, which go to the even digit: up, and down.
    '0.0003662109375', '0.0008544921875', '0.0001220703125', '6.103515625e-05',
    '-0.0003662109375', '3.0517578125e-05',
    // Where %g changes from fixed to exponent notation, both ways.
    '0.0001', '9.99999975e-05', '0.00009999', '123456789', '999999999', '1e9', '1234567936',
    // The extremes: zeros, the smallest subnormal, the largest float, no number.
    '0', '-0', '1e-45', '1.17549435e-38', '3.40282347e38', '-3.40282347e38', 'inf', '-inf', 'nan',
  ];
  const expected = printfG9(floats);
  assert.equal(expected.length, floats.length);
  floats.forEach((text, i) => {
    const value = Math.fround(Number(text.replace(/^(-?)inf$/, '$1Infinity').replace('nan', 'NaN')));
    assert.equal(g9(value), expected[i], `g9(${text})`);
  });
});

test('ticks are round values inside the range, labelled so that they read back', () => {
  const ranges = [
    [-0.25, 2.25],                        // the first step of 2
    [1.41418457, 1.41425323],             // its last steps: labels need six decimals
    [1023.99994, 1024.00018],             // neighbouring floats above 1024
    [-2.5e-4, 3.1e-4],                    // f near the root: small, both signs
    [-6.5e37, 4.2e38],                    // the largest inputs: exponent labels
    [0, 1],
  ];
  for (const [lo, hi] of ranges) {
    const marks = ticks(lo, hi, 5);
    assert.ok(marks.length >= 2 && marks.length <= 11, `[${lo}, ${hi}]: ${marks.length} ticks`);
    const step = marks[1].value - marks[0].value;
    const power = 10 ** Math.floor(Math.log10(step) + 1e-9);
    assert.ok([1, 2, 5].some((m) => Math.abs(step / power - m) < 1e-6), `[${lo}, ${hi}]: step ${step}`);
    for (const { value, label } of marks) {
      assert.ok(value >= lo && value <= hi, `[${lo}, ${hi}]: ${value} outside`);
      assert.ok(Math.abs(Number(label) - value) <= Math.max(Math.abs(value), step) * 1e-12, `[${lo}, ${hi}]: ${label} is not ${value}`);
    }
    assert.equal(new Set(marks.map((m) => m.label)).size, marks.length, `[${lo}, ${hi}]: labels repeat`);
  }
  assert.deepEqual(ticks(1, 1, 5), []);
  assert.deepEqual(ticks(NaN, 1, 5), []);
});

// The float whose 32 bits are `bits`.
const floatOf = (bits) => new Float32Array(new Uint32Array([bits]).buffer)[0];

test('shortest gives the fewest digits that read back as the same float', () => {
  const cases = [
    [1.4142135, '1.4142135'], [0.1, '0.1'], [1e-7, '1e-7'], [2, '2'], [0.0001, '0.0001'],
    [307200.031, '307200.03'], [3.4028235e38, '3.4028235e+38'], [-1.5, '-1.5'],
    [2 ** -149, '1e-45'],                        // the smallest subnormal
    [1.17549435e-38, '1.1754944e-38'],           // the smallest normal float
    // Powers of two, where the gap below is half the gap above: the nearest 8-digit decimal
    // (1.2621774e-29) lies outside the float's interval, the next one up inside.
    [2 ** -96, '1.2621775e-29'], [2 ** 87, '1.5474251e+26'],
    [0, '0'], [-0, '-0'], [Infinity, 'inf'], [-Infinity, '-inf'], [NaN, 'nan'],
  ];
  for (const [number, text] of cases) assert.equal(shortest(Math.fround(number)), text, `shortest(${number})`);

  // Floats spread over every exponent: the text reads back, and no decimal with a digit
  // fewer does (the nearest one of that length, and its neighbours, are the only candidates).
  for (let bits = 1; bits < 0x7f800000; bits += 0x7f800000 / 20011 | 0) {
    const x = floatOf(bits);
    const text = shortest(x);
    assert.equal(Math.fround(Number(text)), x, `${text} does not read back as ${x}`);
    const digits = text.replace(/e.*$/, '').replace(/[^0-9]/g, '').replace(/^0+/, '').replace(/0+$/, '').length;
    if (digits > 1) {
      const [mantissa, exponent] = x.toExponential(digits - 2).split('e');
      const nearest = Number(mantissa.replace('.', ''));
      for (const candidate of [nearest - 1, nearest, nearest + 1]) {
        const fewer = Number(`${candidate}e${Number(exponent) - (digits - 2)}`);
        assert.notEqual(Math.fround(fewer), x, `${fewer} is shorter than ${text} and reads back`);
      }
    }
  }
});

test('g3 keeps three significant digits, in the manner of %.3g', () => {
  const cases = [
    [0.0858, '0.0858'], [-0.164, '-0.164'], [0.000151, '0.000151'], [9.31e-5, '9.31e-05'],
    [6.1e-5, '6.1e-05'], [1.5255e-6, '1.53e-06'], [123.456, '123'], [999.6, '1e+03'],
    [1234.5, '1.23e+03'], [1, '1'], [0, '0'], [NaN, 'nan'], [-Infinity, '-inf'],
  ];
  for (const [number, text] of cases) assert.equal(g3(number), text, `g3(${number})`);
});
