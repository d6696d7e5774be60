// Heron's rule beside the bisection: Newton's method for x² - wortelsq, x ← (x + wortelsq/x) / 2,
// under the program's precision rule (the right-hand side in 64 bits, on floats widened
// exactly, and one rounding to a float when x is stored), from the bisection's own start
// width max(wortelsq, 1). Near a simple root each step about doubles the correct digits where
// the bisection adds one bit; at the double root of wortelsq = 0 it only halves x. A classic
// script, as the page loads all of its scripts; node's test runner loads the same file as a
// CommonJS module.
'use strict';

const WortelHeron = (function () {
  const { trueError } = typeof WortelLesson === 'object' ? WortelLesson : require('./lesson.js');
  const { g9, g3 } = typeof WortelNumbers === 'object' ? WortelNumbers : require('./numbers.js');

  // For inputs where x never settles (no real root: it wanders over the whole line).
  const cap = 200;

  // Every x from the start (xs[0]) to the last, and why it stopped:
  //   'settled': x came back, to itself or to the value before it (a two-float cycle): no
  //              further step can change anything;
  //   'zero':    x became 0, where the next step would divide by it (0/0 for wortelsq = 0);
  //   'nan':     x is not a number (NaN input, or inf/inf after the first step of infinity);
  //   'cap':     200 steps without settling.
  // wortelsq must be a float already, as the program holds it.
  function run(wortelsq) {
    let x = wortelsq < 1 ? 1 : wortelsq;
    const xs = [x];
    while (true) {
      if (Number.isNaN(x)) return { xs, ending: 'nan' };
      if (x === 0) return { xs, ending: 'zero' };
      if (xs.length > cap) return { xs, ending: 'cap' };
      const next = Math.fround((x + wortelsq / x) / 2);
      xs.push(next);
      if (next === x || next === xs[xs.length - 3]) return { xs, ending: 'settled' };
      x = next;
    }
  }

  // What the sentence under the width plot says of the two methods, for a run of Heron's rule
  // and the bisection's result ({count, wortel, onzekerheid}). kind: 'none' (wortelsq not a
  // number), 'infinite', 'negative' (no real root: what became of x), 'double' (wortelsq = 0,
  // the double root: x halved at every step) or 'root', with how far each ended from the true
  // root and whether Heron's last x is the float nearest it.
  function compare(wortelsq, heron, bisection) {
    const steps = heron.xs.length - 1;
    const x = heron.xs[steps];
    const common = { steps, x, ending: heron.ending, count: bisection.count };
    if (Number.isNaN(wortelsq)) return { kind: 'none', ...common };
    if (wortelsq === Infinity) return { kind: 'infinite', ...common };
    if (wortelsq < 0) return { kind: 'negative', ...common };
    const ended = {
      ...common, wortel: bisection.wortel, onzekerheid: bisection.onzekerheid,
      heronError: Math.abs(trueError(x, wortelsq)), bisectionError: Math.abs(trueError(bisection.wortel, wortelsq)),
    };
    if (wortelsq === 0) return { kind: 'double', ...ended };
    // A float's square root rounded from the 64-bit one is the correctly rounded float: 53 bits
    // are more than twice 24 and two more, so the double rounding cannot land on a tie.
    const nearest = Math.fround(Math.sqrt(wortelsq));
    return { kind: 'root', ...ended, nearest, isNearest: x === nearest };
  }

  // That sentence in the language of the text table t (texts.js): floats to nine digits, as
  // the program's numbers are shown, distances to three.
  function sentence(t, c) {
    return t.heronSentence({
      ...c, cap, x: g9(c.x), wortel: g9(c.wortel), onzekerheid: g9(c.onzekerheid), nearest: g9(c.nearest),
      heronError: g3(c.heronError), bisectionError: g3(c.bisectionError),
    });
  }

  // A row for each x after the start, and the start itself as step 0: x, the 64-bit quotient
  // wortelsq / x whose mean with x is the next x, and x's error against the true root.
  function rows(wortelsq, heron) {
    return heron.xs.map((x, step) => ({ step, x, quotient: wortelsq / x, error: trueError(x, wortelsq) }));
  }

  return { run, cap, compare, sentence, rows };
}());

if (typeof module === 'object') module.exports = WortelHeron;
