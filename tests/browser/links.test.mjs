// The fragment of a link to the page (web/links.js), under node's own test runner: no browser.
//
//   node --test links.test.mjs
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';

const { fragmentFor, linkFrom } = createRequire(import.meta.url)('../../web/links.js');

test('a line and a step make a fragment that reads back as them', () => {
  const links = [
    [{ text: '2', step: 0 }, '#2'],
    [{ text: '2', step: 8 }, '#2@8'],
    [{ text: '-.5e1', step: 3 }, '#-.5e1@3'],
    [{ text: '2@8', step: 0 }, '#2%408'],          // an '@' of the line is not the step's
    [{ text: '2@8', step: 5 }, '#2%408@5'],
    [{ text: '1 e5 #x%', step: 0 }, '#1%20e5%20%23x%25'],
    [{ text: '<img src=x>', step: 0 }, '#%3Cimg%20src%3Dx%3E'],
    [{ text: '\u00e9\u{1F600}', step: 2 }, '#%C3%A9%F0%9F%98%80@2'],
    [{ text: '', step: 4 }, ''],                    // nothing typed: no fragment
    // Predict mode: the number asked about from its first step, so no step of its own.
    [{ text: '2', step: 0, predict: true }, '#2@predict'],
    [{ text: '2', step: 8, predict: true }, '#2@predict'],
    [{ text: '2@predict', step: 0, predict: true }, '#2%40predict@predict'],
    [{ text: '1048576.125', step: 0, predict: true }, '#1048576.125@predict'],
  ];
  for (const [link, fragment] of links) {
    assert.equal(fragmentFor(link), fragment, JSON.stringify(link));
    if (fragment !== '') {
      assert.deepEqual(linkFrom(fragment), { predict: false, ...link, step: link.predict ? 0 : link.step }, fragment);
    }
  }
});

test('a lone surrogate goes into the link as U+FFFD, as it goes to the program', () => {
  assert.equal(fragmentFor({ text: 'a\uD800b', step: 0 }), '#a%EF%BF%BDb');
  assert.equal(fragmentFor({ text: '\uDC00\uD83D\uDE00', step: 0 }), '#%EF%BF%BD%F0%9F%98%80');
});

test('a fragment is read as a person may have written it', () => {
  const fragments = [
    ['', { text: '', step: 0 }],
    ['#', { text: '', step: 0 }],
    ['#2@', { text: '2@', step: 0 }],               // no digits: part of the line
    ['#2@x', { text: '2@x', step: 0 }],
    ['#2@8@9', { text: '2@8', step: 9 }],           // the last '@' starts the step
    ['#%E0%A4%A', { text: '%E0%A4%A', step: 0 }],   // not percent-encoding: as it stands
    ['#%E0%A4%A@3', { text: '%E0%A4%A', step: 3 }],
    ['#a%0Ab', { text: 'a\nb', step: 0 }],
    ['#2@predict', { text: '2', step: 0, predict: true }],
    ['#2@8@predict', { text: '2@8', step: 0, predict: true }],
    ['#2@predict@3', { text: '2@predict', step: 3 }],  // the last '@' says what is shown
    ['#2@Predict', { text: '2@Predict', step: 0 }],
    ['#@predict', { text: '', step: 0, predict: true }],
  ];
  for (const [hash, link] of fragments) assert.deepEqual(linkFrom(hash), { predict: false, ...link }, hash);
});
