// The page's check of a learner's output (web/check.js), under node's own test runner: the
// reading of a paste in every form a terminal gives it (the Enter at the pause set aside once,
// the blanks at line ends kept as they came), the comparison line by line, and the verdict of
// the check module (the grader's judging, compiled for the page) for what each of the grader's
// learners prints, and for an output cut off.
//
//   WORTEL_SITE=build/wasm/web/site WORTEL_LEARNERS=build/wasm/tests/learners \
//     node --test check.test.mjs
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { learnerNames, learnerOutput, siteChecker } from './learners.mjs';

const require = createRequire(import.meta.url);
const { read, compare, verdict } = require('../../web/check.js');
const { table: texts } = require('../../web/texts.js');
const site = process.env.WORTEL_SITE;
const learners = process.env.WORTEL_LEARNERS;

const check = await siteChecker(site);

// The program's output for 2, as it writes it: no line end after the pause's prompt.
const two = ' geef de wortelsq  \n we lossen op: x^2 - 2.000000 =0  \n xl xr 1.000000 1.500000\n' +
  ' wortel = 1.414215  onzekerheid = 0.000031 \ntype enter to continue';
const lines = two.split(/(?<=\n)/);
const pad = (line) => line.replace(/\n$/, '').padEnd(80) + '\n';

test('a paste reads back to what the program wrote, whatever the terminal did to it', () => {
  // [what the terminal showed, what was set aside, whether the blanks at line ends are known]
  const cases = [
    [two, [], false],
    [two.replace(/\n/g, '\r\n'), ['crlf'], false],
    [lines[0] + '2\n' + lines.slice(1).join(''), ['echo'], false],
    [lines[0] + '  2  \r\n' + lines.slice(1).join('').replace(/\n/g, '\r\n'), ['crlf', 'echo'], false],
    [two + '\n', ['enter'], false],
    [lines[0] + '2\n' + lines.slice(1).join('') + '\n', ['echo', 'enter'], false],
    [lines.map(pad).join(''), ['enter', 'padded'], true],
    [lines.map((line) => line.replace(/ +(\n?)$/, '$1')).join(''), ['trimmed'], true],
  ];
  for (const [pasted, setAside, blanksUnknown] of cases) {
    const got = read(pasted, '2', two);
    assert.deepEqual(got.setAside, setAside, JSON.stringify(pasted));
    assert.equal(got.blanksUnknown, blanksUnknown, JSON.stringify(pasted));
    if (!blanksUnknown) assert.equal(got.text, two, JSON.stringify(pasted));
  }
  // A program that ends without the pause: the copy left out the last line end.
  const noPause = lines.slice(0, 4).join('');
  assert.deepEqual(read(noPause.replace(/\n$/, ''), '2', two), { text: noPause, setAside: ['finalLineEnd'], blanksUnknown: false });
  // A program that ends its pause's prompt with a line end of its own: the Enter is the empty
  // line after it (blank where the console pads it), and that line end stays the program's.
  for (const enter of ['\n', ' '.repeat(80) + '\n', '']) {
    const got = read(two + '\n' + enter, '2', two);
    assert.deepEqual(got.setAside, ['enter'], JSON.stringify(enter));
    assert.equal(got.text, enter === '' ? two : two + '\n', JSON.stringify(enter));
  }
  // The blanks at line ends stay as they came, whether known or not.
  const trimmed = lines.map((line) => line.replace(/ +(\n?)$/, '$1')).join('');
  assert.equal(read(trimmed, '2', two).text, trimmed);
  assert.equal(read(lines.map(pad).join(''), '2', two).text, lines.map(pad).join('').replace(/\n$/, ''));
  // The number of the output is not an echo; nor is a line the number only begins.
  assert.deepEqual(read(two, '1.000000', two).setAside, []);
  assert.deepEqual(read(lines[0] + '2.5\n', '2', two).setAside, []);
});

test('the two outputs line by line, with the first difference', () => {
  const got = lines[0] + lines[1] + ' xl xr 1.000000 1.500000 \n' + lines[3];
  const { rows, first } = compare(two, got);
  assert.equal(first, 3);
  assert.deepEqual(rows.map((row) => row.same), [true, true, false, true, false]);
  assert.equal(rows[2].column, 24);
  assert.equal(rows[4].got, null);
  assert.equal(rows[4].expected, 'type enter to continue');
  assert.equal(compare(two, two).first, 0);
  // A line end missing is a difference of its own line.
  assert.equal(compare(two, two.replace(/\n$/, '')).first, 0);
  assert.equal(compare('a\nb\n', 'a\nb').first, 2);
  // Where a copy cannot hold the blanks at line ends, lines that differ only there are the
  // same, and any other difference is still one.
  const copied = two.replace(/ +\n/g, '\n');
  assert.equal(compare(two, copied).first, 1);
  assert.equal(compare(two, copied, true).first, 0);
  assert.equal(compare(two, copied.replace('1.500000', '1.500001'), true).first, 3);
  assert.equal(compare(two, copied.replace(/\n$/, ''), true).first, 0);
  assert.equal(compare(two, lines[0].replace(' \n', '') + lines.slice(1).join(''), true).first, 1);
});

test('the verdict of every learner on every input to try is the mistake it makes', () => {
  const inputs = check.inputs('en');
  assert.deepEqual(inputs.map((i) => i.input), ['0.25', '547', '5000000', '-4', '2']);
  for (const name of learnerNames(learners)) {
    for (const { input, mistakes } of inputs) {
      const { output, ended } = learnerOutput(learners, name, input);
      if (!ended) continue;  // never-ends-above-limit above the limit: nothing to paste
      const answer = check.check(input, read(output, input, check.expected(input)), 'en');
      const said = verdict(answer.judgement);
      const mistake = name.replace(/^texts-and-/, '');
      // Above 1048576 the result is judged from the learner's own last bracket, however the
      // loop ended.
      const shows = mistakes.some((m) => m.id === mistake);
      const message = `${name} on ${input}: ${JSON.stringify(said)}`;
      if (name.startsWith('exact-') || !shows) {
        assert.equal(said.kind, name.startsWith('texts-') ? 'texts' : 'exact', message);
        assert.equal(said.ending !== '', input === '5000000', message);
        continue;
      }
      assert.equal(said.kind, 'mistake', message);
      assert.ok(answer.judgement.explanations.includes(mistake), message);
      assert.equal(said.mistakes[0].id, answer.judgement.explanations[0].split('+')[0], message);
      assert.equal(said.texts.length > 0, name.startsWith('texts-'), message);
    }
  }
});

test('the verdict names the mistake in the page\'s language, and says what no mistake prints', () => {
  const output = learnerOutput(learners, 'float-arithmetic', '547').output;
  const nl = verdict(check.check('547', read(output, '547', check.expected('547')), 'nl').judgement);
  assert.equal(nl.mistakes[0].id, 'float-arithmetic');
  assert.match(nl.mistakes[0].detail, /afgerond/);
  const changed = check.expected('2').replace('1.414215', '1.414216');
  const unknown = check.check('2', read(changed, '2', check.expected('2')), 'en');
  assert.equal(verdict(unknown.judgement).kind, 'unknown');
  // Outside the catalogue the part is said, with the step where it shows.
  const [part] = verdict(unknown.judgement).parts;
  assert.equal(part.part, 'result');
  assert.ok(part.step > 0);
  assert.match(part.detail, /1\.414216/);
  // The brackets of the learner's trace lines, for the figure.
  assert.deepEqual(unknown.brackets[0], ['1.000000', '2.000000']);
  assert.equal(unknown.expected, check.expected('2'));
  assert.equal(texts.en.checkVerdict.unknown.length > 0, true);
});

test('blanks a console dropped are not taken for the program\'s; one really missing is', () => {
  const program = check.expected('2');
  const copied = program.replace(/ +\n/g, '\n');
  const trimmed = check.check('2', read(copied, '2', program), 'en');
  assert.equal(trimmed.judgement.exact, true);
  // One blank at a line's end kept: the copy holds them, and the missing ones count.
  const oneKept = copied.replace('=0\n', '=0 \n');
  const missing = check.check('2', read(oneKept, '2', program), 'en');
  assert.equal(verdict(missing.judgement).kind, 'texts');
  assert.match(missing.judgement.findings[0].detail, /a blank missing/);
});

test('the Enter at the pause is set aside once: a line end too many of the program\'s is one finding', () => {
  const program = check.expected('547');
  // The program's own line end after the pause's prompt, then the Enter's, as a terminal shows them.
  const answer = check.check('547', read(program + '\n\n', '547', program), 'en');
  assert.deepEqual(answer.judgement.findings.map((f) => f.detail),
    ['the pause prompt (line 27): a line end too many: expected «type·enter·to·continue», got «type·enter·to·continue⏎»']);
  assert.equal(check.check('547', read(program + '\n', '547', program), 'en').judgement.exact, true);
});

// The first eight lines of 0.25 as a program that keeps xr = wortelsq below 1 prints them: six
// trace lines, no result line, no pause. The judge says where the output ends and what it
// lacks, and still names the mistake that its trace lines show.
const cutLearner = learnerOutput(learners, 'no-raise-below-1', '0.25').output.split(/(?<=\n)/).slice(0, 8).join('');
test('an output cut off is said to be, and the lines it has still name the mistake they show', () => {
    const judged = (output, input) => verdict(check.check(input, read(output, input, check.expected(input)), 'en').judgement);
    const said = judged(cutLearner, '0.25');
    assert.equal(said.kind, 'mistake', JSON.stringify(said));
    assert.equal(said.mistakes[0].id, 'no-raise-below-1');
    assert.equal(said.mistakes[0].part, 'start');
    assert.match(said.cut, /after line 8 \(trace line 6\)/);
    // The program's own output, cut before its result line, or before its pause: right as far
    // as it goes, and cut off.
    const program = check.expected('2').split(/(?<=\n)/);
    for (const kept of [program.slice(0, 10), program.slice(0, -1)]) {
      const whole = judged(kept.join(''), '2');
      assert.equal(whole.kind, 'cut', JSON.stringify(whole));
      assert.notEqual(whole.cut, '');
    }
    assert.equal(judged(check.expected('2'), '2').cut, '');
  });
