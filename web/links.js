// A link to what the page shows: its fragment is the line typed for the number,
// percent-encoded, then '@' and the step shown when that is not the last one ('#2@8' is 2 at
// step 8, '#2' is 2 at its last step). A classic script, as the page loads all of its
// scripts; node's test runner loads the same file as a CommonJS module.
'use strict';

const WortelLinks = (function () {
  // The fragment for a typed line and a step (0: the last). The line is percent-encoded, so
  // an '@' in it is '%40' and the last bare '@' always starts the step. A line with a lone
  // UTF-16 surrogate (pasted, say) goes to the program as U+FFFD, and so into the link
  // (String.prototype.toWellFormed does the same, but not in every node that runs the tests).
  const loneSurrogate = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g;
  function fragmentFor({ text, step }) {
    if (text === '') return '';
    const line = text.replace(loneSurrogate, '\uFFFD');
    return '#' + encodeURIComponent(line) + (step > 0 ? '@' + step : '');
  }

  // The line and the step of a fragment ('#' or none: no line). A fragment that is not
  // percent-encoding is the line as it stands.
  function linkFrom(hash) {
    const fragment = hash.replace(/^#/, '');
    const parts = /^(.*)@([0-9]+)$/s.exec(fragment);
    const [encoded, step] = parts ? [parts[1], Number(parts[2])] : [fragment, 0];
    try {
      return { text: decodeURIComponent(encoded), step };
    } catch {
      return { text: encoded, step };
    }
  }

  return { fragmentFor, linkFrom };
}());

if (typeof module === 'object') module.exports = WortelLinks;
