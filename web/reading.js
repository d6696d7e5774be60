// What the program read of the typed line, put in words beside the console: the program reads
// its number as C's " %f" does (src/reader.hpp), which takes the longest start of the line that
// is a number and leaves the rest for the pause, without a word. A Dutch learner who types 3,5
// gets √3; 0x10 is read as 16, 1e40 as infinity, 1e-50 as 0. How many characters the read took
// is the program's own reader's answer (page_main.cpp's wortel_read_used), not worked out here;
// this only says what that means. A classic script, as the page loads all of its scripts;
// node's test runner loads the same file as a CommonJS module.
'use strict';

const WortelReading = (function () {
  const blank = /[ \t\n\v\f\r]/;

  // text: everything typed so far, line ends included; used: how many characters of it the
  // read took (the white space before the number and the number); value: the float read, or
  // null when no number could be read. Gives the line that held the number, the number's text
  // as typed, what the program left of that line for the pause, and the notes to make:
  //   'left':     more than the number on the line ('comma' instead where that is a decimal
  //               comma: a comma and a digit right after the number);
  //   'hex':      the number was read as hexadecimal;
  //   'infinite': a number beyond the float range, read as infinity;
  //   'zero':     a number too small for a float, read as 0;
  //   'none':     no number (the program ends with status 1).
  function explain(text, used, value) {
    if (value === null) {
      const typed = text.replace(/\n$/, '').split('\n').filter((line) => line.trim() !== '').pop() ?? '';
      return { line: typed, read: '', left: '', notes: ['none'] };
    }
    let start = 0;
    while (start < used && blank.test(text[start])) start += 1;
    const lineStart = text.lastIndexOf('\n', start - 1) + 1;
    const lineEnd = text.indexOf('\n', used);
    const line = text.slice(lineStart, lineEnd < 0 ? text.length : lineEnd);
    const read = text.slice(start, used);
    const left = text.slice(used, lineEnd < 0 ? text.length : lineEnd);
    const notes = [];
    if (/^[+-]?0x/i.test(read)) notes.push('hex');
    const spelled = /^[+-]?(inf|nan)/i.test(read);
    if (!spelled && !Number.isFinite(value) && !Number.isNaN(value)) notes.push('infinite');
    if (!spelled && value === 0 && /[1-9a-f]/i.test(read.replace(/^[+-]?0x/i, '').replace(/[ep][+-]?\d*$/i, ''))) {
      notes.push('zero');
    }
    if (/^,\d/.test(left)) notes.push('comma');
    else if (left.trim() !== '') notes.push('left');
    return { line, read, left, notes };
  }

  // The sentences for an explanation, in the page's language; none where the line held the
  // number alone and it was read as typed.
  function sentences(t, { read, left, notes }, value) {
    const shown = Number.isNaN(value) ? 'nan' : String(value);
    return notes.map((note) => ({
      left: () => t.readLeft({ read, left }),
      comma: () => t.readComma({ read, left, decimal: read + '.' + left.slice(1).match(/^\d+/)[0] }),
      hex: () => t.readHex({ read, value: shown }),
      infinite: () => t.readInfinite({ read }),
      zero: () => t.readZero({ read }),
      none: () => t.readNone,
    }[note]()));
  }

  return { explain, sentences };
}());

if (typeof module === 'object') module.exports = WortelReading;
