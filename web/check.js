// Checking a learner's own output: what their program printed, pasted from a terminal or a
// console window (or dropped as the file it wrote), read back to what the program wrote; the
// two outputs line by line; and the verdict, which the check module gives (check_main.cpp):
// the grader's own judging and catalogue, compiled from the same C++ as wortel-grade. No DOM:
// node's test runner loads this file too, and the check module with it.
'use strict';

const WortelCheck = (function () {
  // The lines of a text, each with its line end ('\n') where it has one.
  const linesOf = (text) => text.match(/[^\n]*\n|[^\n]+$/g) ?? [];
  const withoutEnd = (line) => line.replace(/\n$/, '');
  const trimmedEnd = (line) => withoutEnd(line).replace(/ +$/, '');

  // The output as the program wrote it, from what a terminal showed (pasted) or a file held,
  // against the program's own output for the number (`expected`). A paste and a file are read
  // alike: a file may be a terminal's copy saved, and a paste a file's text, so the same text
  // gets the same verdict whichever way it came. What a terminal adds or changes is set aside,
  // and said (setAside: the keys of the page's texts):
  //  - crlf: a Windows program's or console's line ends, \r\n for \n;
  //  - echo: the number typed, which the terminal shows on its own line after the prompt;
  //  - enter: the Enter that ended the pause: a line end after the pause's prompt, or, where
  //    the program ended that prompt with a line end of its own, an empty line after it;
  //  - finalLineEnd: the line end of the last line, which a copy leaves out;
  //  - padded, trimmed: a console's copy fills every line with blanks to the window's width,
  //    or drops the blanks at their ends: those blanks then say nothing of the program, and
  //    the check takes each line's as the text it was meant to be has them (blanksUnknown).
  // The text returned is what the program wrote as far as the copy holds it: the blanks at
  // line ends stay as they came, whether known or not.
  function read(pasted, typed, expected) {
    const setAside = [];
    let text = pasted;
    if (text.includes('\r\n')) {
      text = text.replace(/\r\n/g, '\n');
      setAside.push('crlf');
    }
    const lines = linesOf(text);
    const wanted = linesOf(expected);
    // No line of the program's output is the number alone.
    const number = typed.trim();
    const echo = lines.slice(0, 2).findIndex((line) => number !== '' && withoutEnd(line).trim() === number);
    if (echo >= 0) {
      lines.splice(echo, 1);
      setAside.push('echo');
    }
    // The pause's prompt, where the program's output ends with it (with no line end).
    const lastWanted = wanted[wanted.length - 1] ?? '';
    const pause = lastWanted.endsWith('\n') ? null : trimmedEnd(lastWanted);
    const isPause = (line) => pause !== null && line !== undefined && trimmedEnd(line) === pause;
    const last = lines.length - 1;
    if (last >= 1 && withoutEnd(lines[last]).trim() === '' && isPause(lines[last - 1])) {
      lines.pop();
      setAside.push('enter');
    } else if (isPause(lines[last]) && lines[last].endsWith('\n')) {
      lines[last] = withoutEnd(lines[last]);
      setAside.push('enter');
    } else if (last >= 0 && !isPause(lines[last]) && !lines[last].endsWith('\n')) {
      lines[last] += '\n';
      setAside.push('finalLineEnd');
    }
    const ended = lines.filter((line) => line.endsWith('\n')).map(withoutEnd);
    const padded = ended.length >= 3 && ended.every((line) => line.length === ended[0].length) &&
      ended.some((line) => line.endsWith(' '));
    const trimmed = lines.length >= 2 && !lines.some((line) => withoutEnd(line).endsWith(' ')) &&
      wanted.some((line) => withoutEnd(line).endsWith(' '));
    const blanksUnknown = padded || trimmed;
    if (blanksUnknown) setAside.push(padded ? 'padded' : 'trimmed');
    return { text: lines.join(''), setAside, blanksUnknown };
  }

  // The two outputs line by line: each line of either, whether they are the same, and where
  // a differing pair first differs (its column, 0-based); `first` is the first line that
  // differs (1-based), or 0. Where the blanks at line ends are unknown (a console's copy),
  // two lines that differ only there are the same.
  function compare(expected, got, blanksUnknown = false) {
    const wanted = linesOf(expected);
    const lines = linesOf(got);
    const meant = (line) => (blanksUnknown && line !== null ? trimmedEnd(line) + (line.endsWith('\n') ? '\n' : '') : line);
    const rows = [];
    let first = 0;
    for (let i = 0; i < Math.max(wanted.length, lines.length); i++) {
      const want = wanted[i] ?? null;
      const line = lines[i] ?? null;
      const same = meant(want) === meant(line);
      let column = 0;
      if (!same && want !== null && line !== null) {
        while (column < want.length && want[column] === line[column]) column++;
      }
      if (!same && first === 0) first = i + 1;
      rows.push({ number: i + 1, expected: want, got: line, same, column });
    }
    return { rows, first };
  }

  // A line with what cannot be seen made visible, as the grader's reports show it: a blank
  // as a middle dot, a line end as ⏎, a tab as →, a carriage return as ␍.
  const marks = { ' ': '\u00b7', '\n': '\u23ce', '\t': '\u2192', '\r': '\u240d' };
  const visible = (text) => text.replace(/[ \n\t\r]/g, (c) => marks[c]);

  // The judge's finding that an output ends before the program's does (before the result
  // line, or before the pause's prompt): where it ends and what is missing. The lines it has
  // are judged all the same, and may still name a mistake.
  const cutOff = 'cut-off';

  // The grader's findings that are its own, not mistakes of the catalogue.
  const ownFindings = new Set(['texts', 'unknown', 'format', cutOff, 'exit-status', 'crash', 'time-limit',
    'output-limit', 'memory-limit', 'process-limit', 'not-started']);
  // Those that say a part of the program the catalogue has no name for: the part, where it
  // first shows (its step) and what differs, in words. A cut is said on its own (cut).
  const partFindings = new Set(['unknown', 'format']);
  const finding = (f) => ({ id: f.id, part: f.part ?? '', step: f.step ?? 0, detail: f.detail });

  // The verdict from the check module's judgement: exact; the mistakes of the catalogue that
  // reproduce the numbers; numbers that no mistake gives; an output cut off whose numbers are
  // the program's as far as they go; or numbers right and texts not. mistakes and parts: each
  // with its part and step; texts: the findings on the texts, in words; cut: where a cut-off
  // output ends and what it lacks, in words ('' for a whole one).
  function verdict(judgement) {
    const texts = judgement.findings.filter((f) => f.id === 'texts').map((f) => f.detail);
    const mistakes = judgement.findings.filter((f) => !ownFindings.has(f.id)).map(finding);
    const parts = judgement.findings.filter((f) => partFindings.has(f.id)).map(finding);
    const cut = judgement.findings.find((f) => f.id === cutOff)?.detail ?? '';
    const kind = judgement.exact ? 'exact'
      : mistakes.length ? 'mistake'
        : judgement.findings.some((f) => f.id === 'unknown') ? 'unknown' : cut ? 'cut' : 'texts';
    return { kind, cut, mistakes, parts, texts, step: judgement.step ?? 0, ending: judgement.ending ?? '' };
  }

  // The check module's calls (check_main.cpp) on an instance of it. Its texts go in and come
  // out through its own memory: a paste may be longer than its stack.
  function checker(instance) {
    const answer = (pointer) => instance.UTF8ToString(pointer);
    const dutch = (language) => (language === 'nl' ? 1 : 0);
    return {
      expected: (input) => answer(instance.ccall('wortel_check_expected', 'number', ['string'], [input])),
      texts: () => JSON.parse(answer(instance.ccall('wortel_check_texts', 'number', [], []))),
      inputs: (language) => JSON.parse(answer(instance.ccall('wortel_check_inputs', 'number', ['number'], [dutch(language)]))),
      // The judgement of an output read by read(), with the page's brackets.
      check(input, { text, blanksUnknown }, language) {
        const size = instance.lengthBytesUTF8(text) + 1;
        const output = instance._malloc(size);
        try {
          instance.stringToUTF8(text, output, size);
          return JSON.parse(answer(instance.ccall('wortel_check', 'number',
            ['string', 'number', 'number', 'number', 'number'],
            [input, output, size - 1, dutch(language), blanksUnknown ? 1 : 0])));
        } finally {
          instance._free(output);
        }
      },
    };
  }

  return { read, compare, visible, verdict, checker, linesOf };
}());

if (typeof module === 'object') module.exports = WortelCheck;
