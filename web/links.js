// A link to what the page shows: its fragment is the line typed for the number,
// percent-encoded, then '@' and the step shown when that is not the last one ('#2@8' is 2 at
// step 8, '#2' is 2 at its last step), or '@predict' for the number in predict mode, where
// the page asks before it shows each step (a teacher's exercise: '#2@predict'). A classic
// script, as the page loads all of its scripts; node's test runner loads the same file as a
// CommonJS module.
'use strict';

const WortelLinks = (function () {
  // The fragment for a typed line and a step (0: the last). The line is percent-encoded, so
  // an '@' in it is '%40' and the last bare '@' always starts the step. A line with a lone
  // UTF-16 surrogate (pasted, say) goes to the program as U+FFFD, and so into the link
  // (String.prototype.toWellFormed does the same, but not in every node that runs the tests).
  const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  // Predict mode shows no step of its own choosing, so its link has none. A line's own '@' is
  // '%40', so no link the page ever made ends in a bare '@predict'.
  function fragmentFor({ text, step, predict = false }) {
    if (text === '') return '';
    const line = encodeURIComponent(text.replace(loneSurrogate, '\uFFFD'));
    if (predict) return `#${line}@predict`;
    return '#' + line + (step > 0 ? '@' + step : '');
  }

  // The line, the step and the mode of a fragment ('#' or none: no line). A fragment that is
  // not percent-encoding is the line as it stands.
  function linkFrom(hash) {
    const fragment = hash.replace(/^#/, '');
    const parts = /^(.*)@([0-9]+|predict)$/s.exec(fragment);
    const [encoded, step, predict] = !parts ? [fragment, 0, false]
      : parts[2] === 'predict' ? [parts[1], 0, true] : [parts[1], Number(parts[2]), false];
    try {
      return { text: decodeURIComponent(encoded), step, predict };
    } catch {
      return { text: encoded, step, predict };
    }
  }

  return { fragmentFor, linkFrom };
}());

if (typeof module === 'object') module.exports = WortelLinks;
