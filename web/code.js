// The bisection's loop as a learner writes it in C, with the program's names, and what each of
// its lines holds at the step the figure shows: the values beside the lines, the branch that
// ran, the test that ended the loop. The values are the program's own floats (page_main.cpp
// hands them over); nothing here runs the loop. The text below is the text a test compiles and
// runs over the dialogue's digest inputs: it prints what the program prints, float for float.
// The casts are the program's precision rule spelled out: each right-hand side in 64 bits on
// floats widened exactly, rounded once to a float where it is stored. A classic script, as the
// page loads all of its scripts; node's test runner loads the same file as a CommonJS module.
'use strict';

const WortelCode = (function () {
  const { g9 } = typeof WortelNumbers === 'object' ? WortelNumbers : require('./numbers.js');

  // wortelsq is the float read; printf prints the trace line.
  const source = String.raw`const float eps = 0.0001f;
float xl = 0, xr = wortelsq < 1 ? 1 : wortelsq;
int stalled = 0;
while (!stalled && (double)xr - xl > eps) {
    float xm = (float)(((double)xl + xr) / 2);
    float fl = (float)((double)xl * xl - wortelsq);
    float fm = (float)((double)xm * xm - wortelsq);
    if ((double)fl * fm <= 0) {
        stalled = xm == xr;
        xr = xm;
    } else {
        stalled = xm == xl;
        xl = xm;
    }
    printf(" xl xr %f %f\n", xl, xr);
}
float wortel = (float)(((double)xr + xl) / 2);
float onzekerheid = (float)(((double)xr - xl) / 2);
`;
  const lines = source.trimEnd().split('\n');

  // What each line is, in order: the values shown beside it depend on it.
  const roles = ['eps', 'start', 'stalled', 'test', 'xm', 'fl', 'fm', 'if', 'stallRight',
    'moveRight', 'else', 'stallLeft', 'moveLeft', 'endIf', 'print', 'endLoop', 'wortel', 'onzekerheid'];

  // Each line with the comment beside it and how it is marked, for the step `k` of a run:
  //   steps:   the figure's steps (steps[0] the start bracket), rows: lesson.js's rows;
  //   result:  how the loop ended, or null while it runs;
  //   asked:   predict mode's question at this step: nothing of its outcome is shown;
  //   complete: everything of the run may be seen (the loop's end and the result);
  //   trace:   the trace line the program printed at step k.
  // mark: 'ran' (the branch that ran), 'skipped' (the one that did not), 'ends' (the line
  // that ended the loop), or ''.
  function annotate(t, { wortelsq, eps, steps, rows, result, k, asked, complete, trace }) {
    const start = steps[0];
    const before = steps[k - 1];
    const row = k > 0 ? rows[k - 1] : null;
    const last = result && complete && k === result.count;
    const movesRight = row && row.fl * row.fm <= 0;
    const stalledNow = row && row.moved === 'none';
    const note = {};
    const marks = {};
    if (start) {
      note.eps = g9(eps);
      note.start = `wortelsq = ${g9(wortelsq)}: xl = ${g9(start.xl)}, xr = ${g9(start.xr)}`;
    }
    if (row) {
      note.test = t.codeTest(k, g9(before.xr - before.xl));
      note.xm = `xm = ${g9(row.xm)}`;
      note.fl = `fl = ${g9(row.fl)}`;
      note.fm = `fm = ${g9(row.fm)}`;
    }
    if (row && !asked) {
      note.if = t.codeIf(g9(row.fl * row.fm), row.sign, movesRight);
      const [ran, skipped] = movesRight ? ['Right', 'Left'] : ['Left', 'Right'];
      note[`stall${ran}`] = `stalled = ${stalledNow ? 1 : 0}`;
      note[`move${ran}`] = `${ran === 'Right' ? 'xr' : 'xl'} = ${g9(row.xm)}`;
      for (const role of [`stall${ran}`, `move${ran}`]) marks[role] = 'ran';
      for (const role of [`stall${skipped}`, `move${skipped}`]) marks[role] = 'skipped';
      note.print = t.codePrint(trace);
    }
    if (last || (complete && result && k === 0)) {
      const end = steps[result.count];
      const width = end.xr - end.xl;
      const role = k === 0 ? 'test' : 'endLoop';
      note[role] = result.stalled ? t.codeStalled : t.codeEnds(g9(width), width <= eps);
      marks[role] = 'ends';
      note.wortel = `wortel = ${g9(result.wortel)}`;
      note.onzekerheid = `onzekerheid = ${g9(result.onzekerheid)}`;
    }
    return lines.map((text, i) => ({ text, note: note[roles[i]] ?? '', mark: marks[roles[i]] ?? '' }));
  }

  return { source, lines, annotate };
}());

if (typeof module === 'object') module.exports = WortelCode;
