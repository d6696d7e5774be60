// What the program read of a typed line, in words (web/reading.js), under node's own test
// runner: for each text, the program's own reader says how many characters it took and the
// float it read (wortel_steps --read), and the page says what that was and what was left.
//
//   WORTEL_STEPS=wortel_steps.js node --test reading.test.mjs
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';

const require = createRequire(import.meta.url);
const { explain, sentences } = require('../../web/reading.js');
const { table: texts } = require('../../web/texts.js');

// What the program's reader takes of each text: {text, used, value}, value null for no number.
function reads(list) {
  const run = spawnSync(process.execPath, [process.env.WORTEL_STEPS, '--read', ...list], { encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const special = { inf: Infinity, '-inf': -Infinity, nan: NaN };
  return run.stdout.trim().split('\n').map((json) => JSON.parse(json, (key, v) => (key === 'value' && v in special ? special[v] : v)));
}

// Typed lines (each with its Enter), what the line was, what was read and left, the notes.
const cases = [
  ['2\n', '2', '2', '', []],
  ['3,5\n', '3,5', '3', ',5', ['comma']],
  ['2 3\n', '2 3', '2', ' 3', ['left']],
  ['3.5x\n', '3.5x', '3.5', 'x', ['left']],
  ['1,\n', '1,', '1', ',', ['left']],
  ['2  \n', '2  ', '2', '  ', []],
  ['0x10\n', '0x10', '0x10', '', ['hex']],
  ['1e40\n', '1e40', '1e40', '', ['infinite']],
  ['-1e40\n', '-1e40', '-1e40', '', ['infinite']],
  ['1e-50\n', '1e-50', '1e-50', '', ['zero']],
  ['-0x1p-200\n', '-0x1p-200', '-0x1p-200', '', ['hex', 'zero']],
  ['1e40,5\n', '1e40,5', '1e40', ',5', ['infinite', 'comma']],
  ['0.000\n', '0.000', '0.000', '', []],
  ['-0\n', '-0', '-0', '', []],
  ['inf\n', 'inf', 'inf', '', []],
  ['nan\n', 'nan', 'nan', '', []],
  // White space and empty lines first: the number's own line counts.
  ['\n  \n  7,25\n', '  7,25', '7', ',25', ['comma']],
  // No number: the last line typed.
  ['abc\n', 'abc', '', '', ['none']],
  ['100ergs\n', '100ergs', '', '', ['none']],
  ['\nzes\n', 'zes', '', '', ['none']],
];

test('each typed line: what the program read, what it left on the line, and what to say of it', () => {
  const read = reads(cases.map(([text]) => text));
  cases.forEach(([text, line, number, left, notes], i) => {
    const { used, value } = read[i];
    assert.deepEqual(explain(text, used, value), { line, read: number, left, notes }, JSON.stringify(text));
  });
  // The reader's own values for the notes' cases.
  const values = new Map(read.map((r) => [r.text, r.value]));
  assert.equal(values.get('0x10\n'), 16);
  assert.equal(values.get('1e40\n'), Infinity);
  assert.equal(values.get('1e-50\n'), 0);
  assert.equal(values.get('3,5\n'), 3);
});

test('the sentences name what was read and what was left, in English and in Dutch', () => {
  const said = (language, text, used, value) => sentences(texts[language], explain(text, used, value), value);
  assert.deepEqual(said('en', '3,5\n', 1, 3), ['The program read 3 and left ",5" on the line: C reads a decimal ' +
    'point, not a comma: type 3.5.']);
  assert.deepEqual(said('nl', '3,5\n', 1, 3), ['Het programma las 3 en liet ",5" op de regel staan: C leest een ' +
    'decimale punt, geen komma: typ 3.5.']);
  assert.deepEqual(said('en', '0x10\n', 4, 16), ['0x10 starts with 0x: C reads it as a hexadecimal number, 16.']);
  assert.match(said('en', '2 3\n', 1, 2)[0], /^The program read 2 and left " 3" on the line: the pause/);
  assert.match(said('nl', '1e40\n', 4, Infinity)[0], /^1e40 valt buiten het bereik van een float/);
  assert.match(said('en', '1e-50\n', 5, 0)[0], /reads it as 0\.$/);
  assert.deepEqual(said('en', 'abc\n', 0, null), [texts.en.readNone]);
  assert.deepEqual(said('nl', 'abc\n', 0, null), [texts.nl.readNone]);
  assert.deepEqual(said('en', '2\n', 1, 2), []);
});
