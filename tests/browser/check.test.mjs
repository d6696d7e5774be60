// The page's check of a learner's output (web/check.js), under node's own test runner: the
// reading of a paste in every form a terminal gives it, the comparison line by line, and the
// verdict of the check module (the grader's judging, compiled for the page) for what each of
// the grader's learners prints.
//
//   WORTEL_SITE=build/wasm/web/site WORTEL_LEARNERS=build/wasm/tests/learners \
//     node --test check.test.mjs
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import { learnerNames, learnerOutput } from './learners.mjs';

const require = createRequire(import.meta.url);
const { read, compare, verdict, checker } = require('../../web/check.js');
const { table: texts } = require('../../web/texts.js');
const site = process.env.WORTEL_SITE;
const learners = process.env.WORTEL_LEARNERS;

let check = null;
before(async () => {
  const createWortelCheck = require(join(site, 'wortel_check.js'));
  const module = await WebAssembly.compile(readFileSync(join(site, 'wortel_check.wasm')));
  check = checker(await createWortelCheck({
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
      return {};
    },
  }));
});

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
  // A file holds the bytes written: its last line end and its blanks are the program's.
  const file = read(two + '\n', '2', two, 'file');
  assert.deepEqual(file, { text: two + '\n', setAside: [], blanksUnknown: false });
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

test('a paste cut before the result line is said to be cut, and the lines it has still name the mistake', () => {
  const whole = learnerOutput(learners, 'no-raise-below-1', '0.25').output;
  const cut = whole.split(/(?<=\n)/).slice(0, 8).join('');
  const said = verdict(check.check('0.25', read(cut, '0.25', check.expected('0.25')), 'en').judgement);
  assert.equal(said.kind, 'mistake');
  assert.equal(said.mistakes[0].id, 'no-raise-below-1');
  assert.equal(said.mistakes[0].part, 'start');
  assert.equal(said.cut, true);
  assert.match(said.parts.find((p) => p.id === 'cut-off').detail, /after line 8 \(trace line 6\)/);
});

test('blanks a console dropped are not taken for the program\'s; one really missing is', () => {
  const program = check.expected('2');
  const copied = program.replace(/ +\n/g, '\n');
  const trimmed = check.check('2', read(copied, '2', program), 'en');
  assert.equal(trimmed.judgement.exact, true);
  const file = check.check('2', read(copied, '2', program, 'file'), 'en');
  assert.equal(verdict(file.judgement).kind, 'texts');
  assert.match(file.judgement.findings[0].detail, /a blank missing/);
});
