// What the page teaches beside the program's own output, worked out from the program's floats
// (page_main.cpp hands them over; nothing here bisects): the sign test of every step, the
// error of the bracket's midpoint against the true root, whether the true root lies within
// wortel ± onzekerheid as printed, and the steps as a CSV file. A classic script, as the page
// loads all of its scripts; node's test runner loads the same file as a CommonJS module.
'use strict';

const WortelLesson = (function () {
  const { g9, g3, shortest } = typeof WortelNumbers === 'object' ? WortelNumbers : require('./numbers.js');

  // The sign of the product fl·fm, the 64-bit product that the program compares with 0 (the
  // product of two floats is exact in a double): '-', '0', '+', or 'nan'.
  function productSign(fl, fm) {
    const product = fl * fm;
    if (Number.isNaN(product)) return 'nan';
    return product < 0 ? '-' : product > 0 ? '+' : '0';
  }

  // Which end a step moved to its midpoint: the one that changed. On the stall neither
  // changes, since the rounded midpoint is one of the ends already.
  function movedEnd(before, after) {
    if (!Object.is(before.xl, after.xl)) return 'xl';
    if (!Object.is(before.xr, after.xr)) return 'xr';
    return 'none';
  }

  // m - √wortelsq for a float m, as (m² - wortelsq) / (m + √wortelsq): m² is exact in a
  // double and the difference is rounded once, so the result is good to about 1e-15 of itself
  // even where m is within a few floats of the root and the plain m - √wortelsq would have
  // lost most of its digits. NaN where wortelsq has no real root or is not finite.
  function trueError(m, wortelsq) {
    if (!(wortelsq >= 0) || !Number.isFinite(wortelsq) || !Number.isFinite(m)) return NaN;
    const root = Math.sqrt(wortelsq);
    return m + root === 0 ? 0 : (m * m - wortelsq) / (m + root);
  }

  // Exactly: whether √wortelsq lies in [wortel - onzekerheid, wortel + onzekerheid], for floats
  // with wortelsq >= 0. Every float is an integer times 2^-149, so scaled by 2^149 all three are
  // integers, and the test squares them as BigInts: no rounding anywhere.
  function within(wortel, onzekerheid, wortelsq) {
    const scale = 2 ** 149;
    const m = BigInt(wortel * scale);
    const u = BigInt(onzekerheid * scale);
    const square = BigInt(wortelsq * scale) << 149n;
    const low = m - u;
    const high = m + u;
    return (low <= 0n || low * low <= square) && high >= 0n && high * high >= square;
  }

  // A row for each step, as it is computed: the bracket it halved (xlBefore, xrBefore) and that
  // bracket's width, its midpoint xm, f at its left end and at xm, the product's sign, the end
  // that moved, the bracket it left (xl, xr, width), then that bracket's midpoint as the program
  // would print it as wortel after the step, and that midpoint's error.
  function rows(wortelsq, steps) {
    return steps.slice(1).map((step, i) => ({
      step: i + 1,
      // The bracket the step halved, and the width the loop test compared.
      xlBefore: steps[i].xl,
      xrBefore: steps[i].xr,
      widthBefore: steps[i].xr - steps[i].xl,
      xl: step.xl,
      xr: step.xr,
      width: step.xr - step.xl,
      xm: step.xm,
      fl: step.fl,
      fm: step.fm,
      sign: productSign(step.fl, step.fm),
      moved: movedEnd(steps[i], step),
      wortel: step.wortel,
      error: trueError(step.wortel, wortelsq),
    }));
  }

  // Where the true root lies against the result the program printed. kind: 'none' (no number,
  // or infinite: no root to compare), 'negative' (no real root), 'inside' or 'outside'. With
  // a root: root, distance (|wortel - root|), and for 'outside' how far beyond onzekerheid
  // it lies and what rounding the last bracket's midpoint to a float moved it by.
  function truth(wortelsq, last, wortel, onzekerheid) {
    if (!Number.isFinite(wortelsq)) return { kind: 'none' };
    if (wortelsq < 0) return { kind: 'negative' };
    const root = Math.sqrt(wortelsq);
    const distance = Math.abs(trueError(wortel, wortelsq));
    if (within(wortel, onzekerheid, wortelsq)) return { kind: 'inside', root, distance, onzekerheid };
    // The ends are floats a few gaps apart: their sum is exact, and so is its half.
    const midpoint = (last.xl + last.xr) / 2;
    return {
      kind: 'outside', root, distance, onzekerheid,
      beyond: distance - onzekerheid,
      times: distance / onzekerheid,
      xl: last.xl, xr: last.xr, midpoint,
      rounding: Math.abs(wortel - midpoint),
    };
  }

  // The sentence on where the true root lies, in the language of the text table t (texts.js):
  // the root and onzekerheid to nine digits, as the program's numbers are shown; distances to
  // three, which is what they are good for. Empty where there is no root to compare.
  function truthSentence(t, verdict) {
    switch (verdict.kind) {
      case 'negative':
        return t.truthNegative;
      case 'inside':
        return t.truthInside({
          root: g9(verdict.root), distance: g3(verdict.distance), onzekerheid: g9(verdict.onzekerheid),
        });
      case 'outside':
        return t.truthOutside({
          root: g9(verdict.root), distance: g3(verdict.distance), onzekerheid: g9(verdict.onzekerheid),
          times: verdict.times.toFixed(2), beyond: g3(verdict.beyond), xl: g9(verdict.xl),
          xr: g9(verdict.xr), midpoint: String(verdict.midpoint), rounding: g3(verdict.rounding),
        });
      default:
        return '';
    }
  }

  // The table as CSV: a header of the program's names, a row per step; floats as the shortest
  // text that reads back as the same float, the width and the error (doubles) as JavaScript's
  // shortest text for a double, which reads back as that double. The product's sign in words:
  // a spreadsheet would take a lone '+' or '-' for the start of a formula.
  const columns = ['step', 'xl', 'xr', 'width', 'xm', 'fl', 'fm', 'sign of fl*fm', 'moved', 'new xl', 'new xr',
    'wortel', 'wortel - sqrt(wortelsq)'];
  const signWords = { '-': 'negative', '0': 'zero', '+': 'positive', nan: 'nan' };
  function double(x) {
    return Number.isFinite(x) ? String(x) : shortest(x);
  }
  // With Heron's rows (heron.js) beside them where the page shows Heron: its x and x's error
  // at the same step, in two columns more, and as many rows as the longer run has steps.
  const heronColumns = ['heron x', 'heron x - sqrt(wortelsq)'];
  function csv(table, heron = null) {
    const lines = [columns.concat(heron ? heronColumns : []).join(',')];
    const count = Math.max(table.length, heron ? heron.length - 1 : 0);
    for (let step = 1; step <= count; step += 1) {
      const row = table[step - 1];
      const fields = row ? [String(row.step), shortest(row.xlBefore), shortest(row.xrBefore),
        double(row.widthBefore), shortest(row.xm), shortest(row.fl), shortest(row.fm), signWords[row.sign],
        row.moved, shortest(row.xl), shortest(row.xr), shortest(row.wortel),
        Number.isNaN(row.error) ? '' : double(row.error)]
        : [String(step), ...Array(columns.length - 1).fill('')];
      const other = heron?.[step];
      if (heron) fields.push(other ? shortest(other.x) : '', !other || Number.isNaN(other.error) ? '' : double(other.error));
      lines.push(fields.join(','));
    }
    return lines.join('\r\n') + '\r\n';
  }

  // The file's name, after the line typed for the number: letters, digits and . + - kept,
  // anything else (a path separator, a space) as '_', and not too long for a file system.
  function fileName(line) {
    const name = line.trim().replace(/[^A-Za-z0-9.+-]/g, '_').replace(/^\.+/, '_').slice(0, 60);
    return name === '' ? 'wortel.csv' : `wortel-${name}.csv`;
  }

  return { productSign, movedEnd, trueError, within, rows, truth, truthSentence, csv, fileName };
}());

if (typeof module === 'object') module.exports = WortelLesson;
