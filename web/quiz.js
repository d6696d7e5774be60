// Predict mode, the page's questions before it shows a step: what the learner may see at each
// point of the run, the verdict on an answer and the score, and the textbook's estimate of
// the number of steps against the count the program took. Worked out from the program's
// floats (lesson.js's rows); nothing here bisects. A classic script, as the page loads all of
// its scripts; node's test runner loads the same file as a CommonJS module.
'use strict';

const WortelQuiz = (function () {
  const { g9 } = typeof WortelNumbers === 'object' ? WortelNumbers : require('./numbers.js');

  // What the page shows of a run that has taken `count` steps so far and has `ended` or not.
  // Outside predict mode: everything, as it comes. In predict mode: nothing until the run has
  // ended, then the question on the number of steps, then each step up to the one asked
  // about. steps: the steps whose trace line, row and width are shown; question: 'count',
  // the step asked about, or 0 for none; reachable: the last step the figure may show (the
  // one asked about); complete: everything shown, the result included.
  function shown({ predicting, counted, answered, count, ended }) {
    if (!predicting || (ended && counted && answered >= count)) {
      return { steps: count, question: 0, reachable: count, complete: ended };
    }
    if (!ended) return { steps: 0, question: 0, reachable: 0, complete: false };
    if (!counted) return { steps: 0, question: 'count', reachable: 0, complete: false };
    return { steps: answered, question: answered + 1, reachable: answered + 1, complete: false };
  }

  // The answer to "which end moves to xm?" for a row of the table: 'xl', 'xr', or 'none' on
  // the stall, where xm is an end already.
  function judge(row, answer) {
    return { right: answer === row.moved, answer, correct: row.moved };
  }

  function score(rows, answers) {
    return { right: answers.filter((answer, i) => judge(rows[i], answer).right).length, of: answers.length };
  }

  // The answer typed for the number of steps: a whole number, or null for anything else.
  function parseCount(text) {
    const trimmed = String(text).trim();
    return /^[0-9]{1,4}$/.test(trimmed) ? Number(trimmed) : null;
  }

  // ceil(log2(w0 / eps)) for the start width w0 = max(wortelsq, 1): the least n with
  // eps * 2^n >= w0. eps times a power of two is exact in a double, so the count is exact even
  // where the logarithm's own rounding would put w0 / eps on the wrong side of a power of two;
  // log2 is that logarithm, for the sentence. null for NaN, whose start width is NaN.
  function estimate(wortelsq, eps) {
    if (Number.isNaN(wortelsq)) return null;
    const w0 = wortelsq < 1 ? 1 : wortelsq;
    if (!Number.isFinite(w0)) return { w0, steps: Infinity, log2: Infinity };
    let steps = 0;
    while (eps * 2 ** steps < w0) steps += 1;
    return { w0, steps, log2: Math.log2(w0 / eps) };
  }

  // The logarithm with as many decimals as it takes for its ceiling to be the estimate's
  // count (four, unless w0 / eps lies within a hair of a power of two).
  function log2Text({ log2, steps }) {
    for (let decimals = 4; decimals < 17; decimals += 1) {
      const text = log2.toFixed(decimals);
      if (Math.ceil(Number(text)) === steps) return text;
    }
    return String(log2);
  }

  // Why the program took the count it did against the estimate. kind: 'nan' (no estimate, no
  // step), 'infinite', 'stalled' (the ends became neighbouring floats above 1048576: last is
  // that bracket), 'exact', or 'rounded': the rounded midpoints did not halve the bracket
  // exactly, so after n = min(count, estimate) steps its width differs from w0 / 2^n enough to
  // lie on the other side of eps. steps: the program's own brackets, steps[0] the start.
  function countOutcome(wortelsq, eps, steps, result) {
    const guess = estimate(wortelsq, eps);
    const count = result.count;
    if (guess === null) return { kind: 'nan', count };
    if (!Number.isFinite(guess.w0)) return { kind: 'infinite', count, estimate: guess };
    if (result.stalled) return { kind: 'stalled', count, estimate: guess, last: steps[count] };
    if (count === guess.steps) return { kind: 'exact', count, estimate: guess };
    const n = Math.min(count, guess.steps);
    return {
      kind: 'rounded', count, estimate: guess, after: n, more: count > guess.steps,
      width: steps[n].xr - steps[n].xl, halved: guess.w0 / 2 ** n,
    };
  }

  // The stall: the bracket before the step is two neighbouring floats, spacing apart (a power
  // of two, as the spacing of floats is), whose midpoint is no float and rounds to one end.
  function stall(before, row) {
    const spacing = before.xr - before.xl;
    return { xl: before.xl, xr: before.xr, spacing, power: Math.log2(spacing), midpoint: (before.xl + before.xr) / 2, xm: row.xm };
  }

  // Every digit of the stall's midpoint: the midpoint of two floats above 1024 is a decimal of
  // a dozen places or so, which toFixed writes exactly (it would round past 100).
  function exactly(x) {
    return x.toFixed(100).replace(/0+$/, '').replace(/\.$/, '');
  }

  // The verdict on the answer at step k, in the language of the text table t (texts.js), with
  // the sign test as the reason; on the stall, the two neighbouring floats as well. steps: the
  // program's brackets (steps[0] the start), table: lesson.js's rows.
  function verdictSentence(t, steps, table, k, answer) {
    const row = table[k - 1];
    const verdict = judge(row, answer);
    let why = t.why({ fl: g9(row.fl), fm: g9(row.fm), sign: row.sign, moved: row.moved });
    if (row.moved === 'none') {
      const s = stall(steps[k - 1], row);
      why += ' ' + t.stall({
        xl: g9(s.xl), xr: g9(s.xr), spacing: g9(s.spacing), power: String(s.power),
        midpoint: exactly(s.midpoint), xm: g9(s.xm),
      });
    }
    return t.verdict({
      right: verdict.right, answer: t.answerName(verdict.answer), correct: t.answerName(verdict.correct), why,
    });
  }

  // The number of steps at the end of the run: the learner's answer (null: skipped), the
  // estimate with this run's numbers, the program's count, and why the two differ where they
  // do. result: how the loop ended, {count, stalled}.
  function countSentence(t, wortelsq, eps, steps, result, given) {
    const outcome = countOutcome(wortelsq, eps, steps, result);
    const said = given === null ? t.countSkipped : t.countGiven(given);
    if (outcome.kind === 'nan') return t.countNoEstimate({ given: said, count: outcome.count });
    if (outcome.kind === 'infinite') return t.countInfinite({ given: said, count: outcome.count });
    const summary = t.countSummary({
      given: said, w0: g9(outcome.estimate.w0), eps: g9(eps), log2: log2Text(outcome.estimate),
      estimate: outcome.estimate.steps, count: outcome.count,
    });
    const why = {
      exact: () => t.countExact,
      stalled: () => t.countStalled({
        xl: g9(outcome.last.xl), xr: g9(outcome.last.xr), width: g9(outcome.last.xr - outcome.last.xl),
      }),
      rounded: () => t.countRounded({
        after: outcome.after, width: g9(outcome.width), halved: g9(outcome.halved), more: outcome.more,
      }),
    }[outcome.kind]();
    return `${summary} ${why}`;
  }

  return {
    shown, judge, score, parseCount, estimate, log2Text, countOutcome, stall, verdictSentence, countSentence,
  };
}());

if (typeof module === 'object') module.exports = WortelQuiz;
