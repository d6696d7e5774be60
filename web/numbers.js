// The texts of numbers that the page shows beside the program's own: C's "%.9g" for a float,
// three digits for an error, the shortest text that reads back for a file, and round tick
// values for the figure's axes. A classic script, as the page loads all of
// its scripts (a saved copy opened from file:// could not load a module); node's test runner
// loads the same file as a CommonJS module.
'use strict';

const WortelNumbers = (function () {
  // C's %.9g for a float (or any double), rounding exact ties to even as the C library does.
  function g9(x) {
    if (Number.isNaN(x)) return 'nan';
    if (!Number.isFinite(x)) return x < 0 ? '-inf' : 'inf';
    if (x === 0) return Object.is(x, -0) ? '-0' : '0';
    const sign = x < 0 ? '-' : '';
    const a = Math.abs(x);
    let [digits, exponent] = a.toExponential(8).split('e');
    // toExponential rounds a tie up; a float whose 10-digit form ends in 5 exactly is one.
    const ten = a.toExponential(9);
    if (Number(ten) === a && ten[10] === '5' && Number(ten[9]) % 2 === 0) {
      [digits, exponent] = [ten.slice(0, 10), ten.split('e')[1]];
    }
    const e = Number(exponent);
    const trim = (s) => (s.includes('.') ? s.replace(/0+$/, '').replace(/\.$/, '') : s);
    if (e < -4 || e >= 9) {
      const mantissa = trim(digits);
      return `${sign}${mantissa}e${e < 0 ? '-' : '+'}${String(Math.abs(e)).padStart(2, '0')}`;
    }
    // Fixed notation: the nine significant digits moved by the exponent.
    const plain = digits.replace('.', '');
    const text = e >= 0
      ? plain.slice(0, e + 1) + '.' + plain.slice(e + 1)
      : '0.' + '0'.repeat(-e - 1) + plain;
    return sign + trim(text);
  }

  // Three significant digits, in the manner of C's "%.3g": the size of an error, where the
  // digits after the third say nothing a reader needs. Exact ties may round up here.
  function g3(x) {
    if (!Number.isFinite(x) || x === 0) return g9(x);
    const exponent = Number(x.toExponential(2).split('e')[1]);
    if (exponent < -4 || exponent >= 3) {
      const [digits] = x.toExponential(2).split('e');
      const mantissa = digits.replace(/\.?0+$/, '');
      return `${mantissa}e${exponent < 0 ? '-' : '+'}${String(Math.abs(exponent)).padStart(2, '0')}`;
    }
    return String(Number(x.toPrecision(3)));
  }

  // The shortest decimal that reads back as the float x: what a file of numbers should hold.
  // A p-digit decimal reads back when it lies within half a float's gap either side of x; the
  // nearest one is the best candidate, except at a power of two, where the gap below is half
  // the gap above and the next decimal away from zero can read back when the nearest cannot.
  function shortest(x) {
    if (!Number.isFinite(x) || x === 0) return g9(x);
    for (let digits = 1; digits <= 9; digits += 1) {
      const [mantissa, exponent] = x.toExponential(digits - 1).split('e');
      const nearest = Number(mantissa.replace('.', ''));
      for (const candidate of [nearest, nearest + Math.sign(nearest)]) {
        const value = Number(`${candidate}e${Number(exponent) - (digits - 1)}`);
        if (Math.fround(value) === x) return String(value);
      }
    }
    return String(x);  // not reached: nine digits always read back
  }

  // Round tick values over [lo, hi], about `count` of them, with labels just precise enough
  // to tell them apart: fixed decimals, or powers of ten for large or tiny numbers.
  function ticks(lo, hi, count) {
    if (!(hi > lo)) return [];
    const raw = (hi - lo) / count;
    const power = 10 ** Math.floor(Math.log10(raw));
    const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= raw);
    const decimals = Math.max(0, -Math.floor(Math.log10(step)));
    const big = Math.max(Math.abs(lo), Math.abs(hi));
    const digits = Math.min(15, Math.max(1, Math.ceil(Math.log10(big / step))));
    const label = (v) => {
      if (v === 0) return '0';
      return big >= 1e7 || decimals > 9 ? v.toExponential(digits) : v.toFixed(decimals);
    };
    const values = [];
    for (let i = Math.ceil(lo / step); i * step <= hi; i += 1) values.push(i * step);
    return values.map((v) => ({ value: v, label: label(v) }));
  }

  return { g9, g3, shortest, ticks };
}());

if (typeof module === 'object') module.exports = WortelNumbers;
