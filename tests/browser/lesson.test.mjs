// What the page works out beside the program's output (web/lesson.js) and the texts it says
// it in (web/texts.js), under node's own test runner: no browser.
//
//   WORTEL_STEPS=wortel_steps.js node --test lesson.test.mjs
//
// The steps are the program's own (wortel_steps runs the dialogue on each line). The true
// error is checked against an exact one worked out with BigInts; where the true root lies
// against wortel ± onzekerheid against that exact error too.
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { programRuns } from './runs.mjs';

const require = createRequire(import.meta.url);
const { rows, trueError, within, truth, truthSentence, csv, fileName } = require('../../web/lesson.js');
const { table, languages, choose } = require('../../web/texts.js');

// 2 and 547: ordinary; 0 and 0.25: the root is a float, reached at once; -4: no root;
// 1048576.125 and 5000000: the stall; 307200.031: the root outside wortel ± onzekerheid;
// 1e-30: tiny; inf and nan: no root to compare.
const lines = ['2', '547', '0', '0.25', '-4', '1048576.125', '5000000', '307200.031', '1e-30', 'inf', 'nan'];
const runs = programRuns(process.env.WORTEL_STEPS, lines);
const stepsOf = (run) => [run.start, ...run.steps];

// m - √w exactly enough for any float m and w >= 0: both are integers times 2^-149, so
// m·2^375 is an integer and √w·2^375 is the integer square root of 2w·2^(2·375 - 150), good to
// 2^-375.
function isqrt(n) {
  if (n < 2n) return n;
  let x = 1n << BigInt(Math.ceil(n.toString(2).length / 2));  // at least √n
  for (let y = (x + n / x) >> 1n; y < x; y = (x + n / x) >> 1n) x = y;
  return x;
}
function exactError(m, w) {
  const units = (v) => BigInt(v * 2 ** 149);
  const difference = (units(m) << 226n) - isqrt((2n * units(w)) << 600n);
  return Number(difference) / 2 ** 375;
}

test('every step has the program\'s f(xl), and the sign of fl·fm chose the end that moved', () => {
  for (const run of runs) {
    const table = rows(run.wortelsq, stepsOf(run));
    assert.equal(table.length, run.steps.length, run.line);
    table.forEach((row, i) => {
      const where = `${run.line}, step ${row.step}`;
      const before = stepsOf(run)[i];
      assert.ok(Object.is(row.fl, run.steps[i].fl), where);
      // f(xl) is f at the left end the step started from, as a float: the square of a float
      // is exact in a double, then one rounding to double and one to float.
      assert.ok(Object.is(row.fl, Math.fround(before.xl * before.xl - run.wortelsq)), `${where}: f(${before.xl})`);
      const keepsLeft = row.fl * row.fm <= 0;
      assert.equal(row.sign, Number.isNaN(row.fl * row.fm) ? 'nan' : row.fl * row.fm < 0 ? '-' : row.fl * row.fm > 0 ? '+' : '0', where);
      if (row.moved === 'none') {
        assert.equal(keepsLeft ? before.xr : before.xl, row.xm, `${where}: the stall`);
      } else {
        assert.equal(row.moved, keepsLeft ? 'xr' : 'xl', where);
      }
      assert.ok(Object.is(row.wortel, run.steps[i].wortel), where);
    });
  }
});

test('the true error keeps its digits where the plain difference loses them', () => {
  // m a float just above 1.5 and w the float nearest m²: m - √w is about 1.9e-14, and √w
  // rounded to a double is off by up to 1.1e-16 of 1.22, so that the plain difference keeps
  // only two or three digits (0.4% off here). Then m = 1 + 2^-23 and w = 1 + 2^-22: m² - w is
  // 2^-46, the least a float that close can miss by.
  const cases = [[Math.fround(1.5 + 2 ** -22), Math.fround((1.5 + 2 ** -22) ** 2)], [1 + 2 ** -23, 1 + 2 ** -22],
    [1024 + 2 ** -13, 1048576 + 2 ** -2]];
  for (const run of runs) {
    if (run.wortelsq >= 0 && Number.isFinite(run.wortelsq)) cases.push(...run.steps.map((s) => [s.wortel, run.wortelsq]));
  }
  for (const [m, w] of cases) {
    const exact = exactError(m, w);
    const error = trueError(m, w);
    assert.ok(Math.abs(error - exact) <= Math.abs(exact) * 1e-14, `${m} - √${w}: ${error}, not ${exact}`);
  }
  const [m, w] = cases[0];
  const plain = m - Math.sqrt(w);
  assert.ok(Math.abs(plain - exactError(m, w)) > Math.abs(exactError(m, w)) * 1e-3, `the plain difference ${plain}`);
  assert.ok(Number.isNaN(trueError(1, -4)) && Number.isNaN(trueError(1, Infinity)) && Number.isNaN(trueError(1, NaN)));
  assert.equal(trueError(0, 0), 0);
});

test('the true root lies within wortel ± onzekerheid exactly when the exact error says so', () => {
  // 547 and 307200.031 end with the root just outside: 1.02 and 2.00 times onzekerheid away.
  const known = { 2: true, 547: false, 0: true, 0.25: true, 307200.031: false };
  for (const run of runs) {
    if (!(run.wortelsq >= 0) || !Number.isFinite(run.wortelsq)) continue;
    const exact = Math.abs(exactError(run.end.wortel, run.wortelsq));
    const inside = within(run.end.wortel, run.end.onzekerheid, run.wortelsq);
    assert.equal(inside, exact <= run.end.onzekerheid, `${run.line}: ${exact} from wortel`);
    if (run.line in known) assert.equal(inside, known[run.line], run.line);
  }
  // On the edge: 0.25 ends with wortel 0.5 - 2^-15 and onzekerheid 2^-15, the root 0.5 exactly.
  assert.equal(within(0.5 - 2 ** -15, 2 ** -15, 0.25), true);
  assert.equal(within(0.5 - 2 ** -15, 2 ** -16, 0.25), false);
  assert.equal(within(0.5 + 2 ** -15, 2 ** -15, 0.25), true);
});

test('the sentence on the true root, in both languages', () => {
  const byLine = Object.fromEntries(runs.map((run) => [run.line, run]));
  const verdict = (line) => {
    const run = byLine[line];
    return truth(run.wortelsq, run.steps[run.steps.length - 1] ?? run.start, run.end.wortel, run.end.onzekerheid);
  };
  assert.equal(truthSentence(table.en, verdict('2')), 'The true root √wortelsq = 1.41421356 lies within ' +
    'wortel ± onzekerheid: it is 1.53e-06 from wortel, and onzekerheid is 3.05175781e-05.');
  assert.equal(truthSentence(table.nl, verdict('2')), 'De echte wortel √wortelsq = 1.41421356 ligt binnen ' +
    'wortel ± onzekerheid: hij ligt 1.53e-06 van wortel, en onzekerheid is 3.05175781e-05.');
  // 307200.031: the last bracket is two neighbouring floats; its midpoint rounds to the even
  // one, the left end, and the root lies by the right end: twice onzekerheid away.
  assert.equal(truthSentence(table.en, verdict('307200.031')), 'The true root √wortelsq = 554.256287 ' +
    'does not lie within wortel ± onzekerheid: it is 6.1e-05 from wortel, 2.00 times onzekerheid ' +
    '(3.05175781e-05), 3.05e-05 beyond it. It does lie in the last bracket [554.256226, 554.256287], ' +
    'but that bracket\'s midpoint 554.2562561035156 is not a float: wortel is that midpoint rounded ' +
    'to a float, 3.05e-05 away from it, and onzekerheid, half the width, does not allow for that rounding.');
  assert.match(truthSentence(table.nl, verdict('307200.031')), /^De echte wortel √wortelsq = 554\.256287 ligt niet binnen wortel ± onzekerheid: hij ligt 6\.1e-05 van wortel, 2\.00 keer onzekerheid/);
  assert.equal(truthSentence(table.en, verdict('-4')), table.en.truthNegative);
  assert.equal(truthSentence(table.en, verdict('inf')), '');
  assert.equal(truthSentence(table.en, verdict('nan')), '');
});

// Whether no decimal with a digit fewer than `text` reads back as the float x: the nearest
// such decimal and its neighbours are the only ones that could.
function noShorter(text, x) {
  const digits = text.replace(/e.*$/, '').replace(/[^0-9]/g, '').replace(/^0+/, '').replace(/0+$/, '').length;
  if (!Number.isFinite(x) || digits <= 1) return true;
  const [mantissa, exponent] = Math.abs(x).toExponential(digits - 2).split('e');
  const nearest = Number(mantissa.replace('.', ''));
  return [nearest - 1, nearest, nearest + 1].every((candidate) =>
    Math.fround(Number(`${candidate}e${Number(exponent) - (digits - 2)}`)) !== Math.abs(x));
}

test('the CSV file holds every row, each float reading back as the program\'s', () => {
  for (const run of runs) {
    const text = csv(rows(run.wortelsq, stepsOf(run)));
    assert.ok(text.endsWith('\r\n'), run.line);
    const [header, ...lines] = text.slice(0, -2).split('\r\n');
    assert.equal(header, 'step,xl,xr,width,xm,fl,fm,sign of fl*fm,moved,new xl,new xr,wortel,wortel - sqrt(wortelsq)');
    assert.equal(lines.length, run.steps.length, run.line);
    const read = (cell) => ({ inf: Infinity, '-inf': -Infinity, nan: NaN }[cell] ?? Number(cell));
    lines.forEach((line, i) => {
      const cells = line.split(',');
      const step = run.steps[i];
      const before = stepsOf(run)[i];
      const where = `${run.line}, row ${i + 1}: ${line}`;
      assert.equal(cells.length, 13, where);
      assert.equal(cells[0], String(i + 1), where);
      // The bracket the step halved, then its numbers, then the bracket it left.
      for (const [at, value, name] of [[1, before.xl, 'xl'], [2, before.xr, 'xr'], [4, step.xm, 'xm'], [5, step.fl, 'fl'],
        [6, step.fm, 'fm'], [9, step.xl, 'new xl'], [10, step.xr, 'new xr'], [11, step.wortel, 'wortel']]) {
        assert.ok(Object.is(Math.fround(read(cells[at])), value), `${where}: ${name}`);
        assert.ok(noShorter(cells[at], value), `${where}: ${name} "${cells[at]}" has a digit more than it needs`);
      }
      assert.ok(Object.is(read(cells[3]), before.width), `${where}: the width`);
      const product = step.fl * step.fm;
      assert.equal(cells[7], Number.isNaN(product) ? 'nan' : product < 0 ? 'negative' : product > 0 ? 'positive' : 'zero', where);
      assert.match(cells[8], /^(xl|xr|none)$/, where);
      const error = trueError(step.wortel, run.wortelsq);
      assert.ok(Number.isNaN(error) ? cells[12] === '' : Number(cells[12]) === error, `${where}: the error`);
    });
  }
});

test('the file is named after the line typed, with nothing in it that a file system treats apart', () => {
  const names = [
    ['2', 'wortel-2.csv'], ['307200.031', 'wortel-307200.031.csv'], [' -1.5e3 ', 'wortel--1.5e3.csv'],
    ['../../etc/passwd', 'wortel-__.._etc_passwd.csv'], ['C:\\x y', 'wortel-C__x_y.csv'],
    ['.hidden', 'wortel-_hidden.csv'], ['wortel\u00e9', 'wortel-wortel_.csv'], ['', 'wortel.csv'],
    ['   ', 'wortel.csv'], ['9'.repeat(200), `wortel-${'9'.repeat(60)}.csv`],
  ];
  for (const [line, name] of names) assert.equal(fileName(line), name, JSON.stringify(line));
});

test('both languages have every text, and the page picks the one the browser asks for', () => {
  const [en, nl] = [table.en, table.nl];
  assert.deepEqual(Object.keys(nl).sort(), Object.keys(en).sort());
  const sample = {
    k: 3, count: 15, xl: '1.25', xr: '1.5', xm: '1.25', fm: '-0.4375', fl: '-1', moved: 'xl', sign: '+',
    nextXl: '1.25', nextXr: '1.5', width: '0.25', view: '0.625', eps: '9.99999975e-05', wortel: '1.41421509',
    onzekerheid: '3.05e-05', root: '1.41421356', distance: '1.53e-06', times: '2.00', beyond: '3e-05',
    midpoint: '554.25', rounding: '3e-05',
  };
  // Each sentence with the arguments the page gives it, in each of its forms.
  const calls = {
    theLink: [['https://example.org/#2']], exitStatus: [[0], [1]], perSecond: [[1], [4]],
    position: [[3, 15], [0, 0]], stays: [['xl']], moves: [['xr']], startBracket: [['0', '2']],
    wholeView: [[3]], productSign: [['-'], ['0'], ['+'], ['nan']],
    caption: [[sample], [{ ...sample, moved: 'none' }]],
    why: ['-', '0', '+', 'nan'].flatMap((sign) => [[{ ...sample, sign }], [{ ...sample, sign, moved: 'none' }]]),
    countQuestion: [[{ ...sample, w0: '2' }]], stepQuestion: [[sample]], questionCaption: [[sample]],
    positionAsked: [[0], [3]], countGiven: [[15]], goOn: [[3]], backTo: [[3]],
    answerName: [['xl'], ['xr'], ['none']], score: [[7, 8]],
    verdict: [[{ right: true, answer: 'xl moves', correct: 'xl moves', why: 'because' }],
      [{ right: false, answer: 'xr moves', correct: 'xl moves', why: 'because' }]],
    stall: [[{ ...sample, spacing: '0.000122070312', power: '-13' }]],
    countSummary: [[{ ...sample, given: 'You said 12.', w0: '2', log2: '14.2877', estimate: 15 }]],
    countNoEstimate: [[{ given: 'You said 0.', count: 0 }]], countInfinite: [[{ given: 'You said 1.', count: 1 }]],
    countRounded: [[{ after: 14, width: '1e-4', halved: '9.9e-05', more: true }], [{ after: 14, width: '1e-4', halved: '9.9e-05', more: false }]],
    codeTest: [[3, '0.25']], codeIf: [['2', '+', false], ['-0.5', '-', true], ['nan', 'nan', false]],
    codePrint: [[' xl xr 1.000000 2.000000']], codeEnds: [['6.1e-05', true], ['nan', false]],
    countNoted: [[15], [1], [null]],
    checkEnding: [['after trace line 34: no more trace lines']], checkFirst: [[3]], checkStep: [[23]],
    checkToFigure: [[23]], checkAtStep: [[3]], checkWhere: [[{ part: 'decision', step: 3 }], [{ part: 'format', step: 0 }]],
    yours: [['xl']], legendProgram: [[23]], legendLearner: [[23]],
    checkCut: [['the output is cut off: it ends after line 8 (trace line 6): the result line and the pause prompt are missing']],
    learnerCaption: [[{ k: 23, xl: '23.387966', xr: '23.388031', programXl: '23.388031', programXr: '23.388098' }]],
    readLeft: [[{ read: '2', left: ' 3' }]], readComma: [[{ read: '3', left: ',5', decimal: '3.5' }]],
    readHex: [[{ read: '0x10', value: '16' }]], readInfinite: [[{ read: '1e40' }]], readZero: [[{ read: '1e-50' }]],
    heronSentence: ['none', 'infinite', 'double', 'root'].flatMap((kind) => [true, false].map((isNearest) => [{
      kind, isNearest, steps: 5, x: '1.41421354', ending: 'settled', count: 15, cap: 200, wortel: '1.41421509',
      onzekerheid: '3.05e-05', heronError: '2.42e-08', bisectionError: '1.53e-06', nearest: '1.41421354',
    }])).concat(['cap', 'nan', 'zero', 'settled'].map((ending) => [{ kind: 'negative', ending, steps: 200, x: '-2.8', count: 14, cap: 200 }])),
  };
  for (const key of Object.keys(en)) {
    for (const language of languages) {
      const entry = table[language][key];
      assert.equal(typeof entry, typeof en[key], `${language}.${key}`);
      // A table of texts (the check's verdicts, say) has the same keys in both languages.
      const isTable = entry !== null && typeof entry === 'object' && !Array.isArray(entry);
      if (isTable) assert.deepEqual(Object.keys(entry), Object.keys(en[key]), `${language}.${key}`);
      const texts = typeof entry === 'function' ? (calls[key] ?? [[sample]]).map((args) => entry(...args))
        : isTable ? Object.values(entry) : [entry].flat(2);
      for (const text of texts) {
        assert.ok(typeof text === 'string' && text !== '' && !/undefined|\[object/.test(text), `${language}.${key}: ${text}`);
      }
    }
  }
  assert.equal(nl.columns.length, en.columns.length);
  // The Dutch page is Dutch: its sentences differ from the English ones.
  for (const key of ['heading', 'again', 'previous', 'next', 'play', 'summary', 'endNaN', 'tableNote', 'predict',
    'countSkipped', 'countExact']) {
    assert.notEqual(nl[key], en[key], key);
  }
  assert.notEqual(nl.why(sample), en.why(sample));
  // The same examples, in the same order, each said in the page's language.
  assert.deepEqual(nl.examples.map(([line]) => line), en.examples.map(([line]) => line));
  nl.examples.forEach(([line, says], i) => assert.notEqual(says, en.examples[i][1], line));

  const choices = [
    [['nl-NL', 'nl'], null, 'nl'], [['nl-BE'], null, 'nl'], [['fr-FR', 'nl'], null, 'nl'],
    [['en-GB'], null, 'en'], [['de-DE', 'fr'], null, 'en'], [[], null, 'en'],
    [['nl-NL'], 'en', 'en'], [['en-US'], 'nl', 'nl'], [['nl'], 'de', 'nl'], [['EN-us', 'nl'], null, 'en'],
  ];
  for (const [preferred, remembered, expected] of choices) {
    assert.equal(choose(preferred, remembered), expected, `${preferred} with ${remembered} remembered`);
  }
});
