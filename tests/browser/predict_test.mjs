// Predict mode, used as a learner uses it, in Debian's Chromium or Firefox ESR, headless
// (site.mjs): a whole run of 2 answered right and wrong, by the buttons and by the keys, with
// what is and is not to be seen before each answer (the console's lines, the table's rows, the
// width plot's points, the marks of the step's outcome); the question on the number of steps
// answered and skipped, with the estimate and the count at the end; the stall of 1048576.125,
// whose right answer is neither end; Play stopping at the question; the teacher's link and
// Copy link; the mode remembered, and links that say their own; the examples; Dutch; from
// file://; axe-core at a question and after the end.
//
//   node predict_test.mjs chromium|firefox SITE_DIR STEPS_PROGRAM GOLDEN_TWO
//
// STEPS_PROGRAM is wortel_steps.js (steps.cpp): the program's own floats for every step, from
// which the test knows each right answer (the end whose float changed). GOLDEN_TWO is the
// console program's dialogue for 2. Any error the page reports, and anything its
// Content-Security-Policy blocks, fails the test.
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { programRuns } from './runs.mjs';
import {
  axeViolations, launchBrowser, positionIs, serve, textOf, waitFor, watchedPage,
} from './site.mjs';

const [browserName, siteDir, stepsProgram, goldenTwo] = process.argv.slice(2);
const prompt = ' geef de wortelsq  \n';

function fail(message) {
  throw new Error(message);
}

const runs = new Map(programRuns(stepsProgram, ['2', '1048576.125', '0.25', '547', '0']).map((r) => [r.line, r]));
// The right answer at each step: the end whose float changed, none on the stall.
const rightAnswers = (run) => run.steps.map((after, i) => {
  const before = i === 0 ? run.start : run.steps[i - 1];
  return before.xl !== after.xl ? 'xl' : before.xr !== after.xr ? 'xr' : 'none';
});
const keyOf = { xl: 'l', xr: 'r', none: 'n' };
const buttonOf = { xl: '#answer-xl', xr: '#answer-xr', none: '#answer-none' };
const nameOf = { xl: 'xl moves', xr: 'xr moves', none: 'neither moves' };

// The dialogue for 2 as a terminal shows it, up to the pause prompt, by lines.
const golden = (await readFile(goldenTwo, 'utf8')).slice(prompt.length);
const twoLines = (prompt + '2\n' + golden).split('\n');
const twoTraces = twoLines.filter((l) => l.startsWith(' xl xr '));

const site = await serve(siteDir);
const fileUrl = pathToFileURL(join(siteDir, 'index.html')).href;
const errors = [];
const browser = await launchBrowser(browserName);
let page;

// What a person sees of the run: the console's text as shown, the rows of the table (opened),
// the width plot's points, and what the bracket plot marks of the step's outcome.
const seen = () => page.evaluate(async () => {
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  const table = document.getElementById('every-step');
  table.open = true;
  const visible = (node) => node.checkVisibility();
  const marks = (selector) => [...document.querySelectorAll(selector)].filter(visible).length;
  const result = {
    screen: document.getElementById('screen').innerText,
    rows: [...document.querySelectorAll('#steps tbody tr')].filter(visible).map((tr) => tr.cells[0].textContent),
    widths: marks('#width-plot > circle.width'),
    errors: marks('#width-plot > rect.error'),
    outcome: marks('#bracket-plot .end.moved, #bracket-plot .end.stayed, #bracket-plot .arrow, #bracket-plot .kept'),
    moved: [...document.querySelectorAll('#bracket-plot .end.moved')].map((end) => end.classList[1]),
    root: marks('#bracket-plot .root'),
    play: document.getElementById('play').disabled,
    playNote: visible(document.getElementById('play-note')) ? document.getElementById('play-note').textContent : '',
    why: document.getElementById('why').textContent,
    ending: document.getElementById('ending').textContent,
    truth: document.getElementById('truth').textContent,
    question: document.getElementById('question').textContent,
    verdict: document.getElementById('verdict').textContent,
    score: document.getElementById('score').textContent,
    summary: document.getElementById('count-summary').textContent,
    position: document.getElementById('position').textContent,
    countForm: visible(document.getElementById('count-form')),
    keyboard: visible(document.getElementById('keyboard')),
    download: document.getElementById('download').disabled,
    pressed: document.getElementById('predict').getAttribute('aria-pressed'),
  };
  table.open = false;
  return result;
});
const visibleTraces = (shown) => shown.screen.split('\n').filter((l) => l.startsWith(' xl xr '));

async function open(address) {
  if (page) await page.close();
  page = await watchedPage(browser, errors);
  await page.goto(address);
}
// Skip the question on the number of steps, once it is asked (the run must have ended).
async function skipCount() {
  await waitFor(page, 'the question on the number of steps', () => !document.getElementById('figure').hidden &&
    !document.getElementById('quiz').hidden && !document.getElementById('count-form').hidden);
  await page.click('#count-skip');
}
const questionIs = (expected, what) => waitFor(page, `${what}: the question "${expected}"`,
  (q) => document.getElementById('question').textContent === q, expected);
const questionAt = (k, what) => waitFor(page, `${what}: the question of step ${k}`,
  (step) => document.getElementById('question').textContent.startsWith(`Step ${step}: `) ||
    document.getElementById('question').textContent.startsWith(`Stap ${step}: `), k);
async function noViolations(what) {
  const violations = await axeViolations(page);
  if (violations.length) fail(`axe, ${what}:\n${violations.join('\n')}`);
}

// At the question of step k of a run: nothing past step k - 1 to be seen, nothing of step k's
// outcome, and the sign test's values asked about.
async function checkAsked(run, k, where) {
  const shown = await seen();
  const step = run.steps[k - 1];
  const traces = visibleTraces(shown);
  if (traces.length !== k - 1) fail(`${where}: ${traces.length} trace lines to be seen before the answer`);
  if (run.line === '2' && traces.join('\n') !== twoTraces.slice(0, k - 1).join('\n')) fail(`${where}: the console shows ${traces}`);
  if (shown.screen.includes('wortel =') || shown.screen.includes('type enter') || shown.keyboard) {
    fail(`${where}: the result or the pause to be seen: ${JSON.stringify(shown.screen.slice(-120))}`);
  }
  if (JSON.stringify(shown.rows) !== JSON.stringify(Array.from({ length: k - 1 }, (_, i) => String(i + 1)))) {
    fail(`${where}: the table shows rows ${shown.rows}`);
  }
  if (shown.widths !== k) fail(`${where}: ${shown.widths} widths drawn, not ${k}`);
  if (shown.outcome !== 0 || shown.why !== '' || shown.ending !== '' || shown.truth !== '') {
    fail(`${where}: the step's outcome to be seen (${shown.outcome} marks, "${shown.why}", "${shown.ending}")`);
  }
  // The root's line would tell which end moves; Play has nothing to play, and says why.
  if (shown.root !== 0) fail(`${where}: the root's line drawn at the question`);
  if (!shown.play || !/^(Play waits: answer the question first\.|Afspelen wacht: beantwoord eerst de vraag\.)$/.test(shown.playNote)) {
    fail(`${where}: Play ${shown.play ? 'disabled' : 'enabled'} at the question, with "${shown.playNote}"`);
  }
  if (!shown.download) fail(`${where}: the steps can be downloaded before the end`);
  if (shown.position !== `step ${k}`) fail(`${where}: the position says "${shown.position}"`);
  const expected = `Step ${k}: f(xl) = ${step.flText} and f(xm) = ${step.fmText}. Which end moves to xm = ${step.xmText}?`;
  if (shown.question !== expected) fail(`${where}: the question is "${shown.question}", not "${expected}"`);
}

// Once step k is answered: its line, row, width and moved end are to be seen, and the verdict.
async function checkAnswered(run, k, answer, right, score, where) {
  const shown = await seen();
  const step = run.steps[k - 1];
  if (visibleTraces(shown).length !== k) fail(`${where}: ${visibleTraces(shown).length} trace lines after the answer`);
  if (shown.rows.length !== k || shown.widths !== k + 1) fail(`${where}: ${shown.rows.length} rows, ${shown.widths} widths`);
  const correct = rightAnswers(run)[k - 1];
  if (JSON.stringify(shown.moved) !== JSON.stringify(correct === 'none' ? [] : [correct])) {
    fail(`${where}: the figure marks ${shown.moved} as moved`);
  }
  const verdict = right ? `Right: ${nameOf[correct]}. ` : `Not right: you said ${nameOf[answer]}, but ${nameOf[correct]}. `;
  if (!shown.verdict.startsWith(verdict) || !shown.verdict.includes(`f(xl) = ${step.flText} and f(xm) = ${step.fmText}`)) {
    fail(`${where}: the verdict is "${shown.verdict}", not "${verdict}..." with the sign test`);
  }
  if (shown.score !== score) fail(`${where}: the score is "${shown.score}", not "${score}"`);
  if (run.line === '2' && shown.root !== 1) fail(`${where}: no root line once the step is answered`);
  return shown;
}

// Answers every step of the run shown, by the keys or the buttons as `how` says for each
// step, right or wrong as `wrong` says, going on with Next or the right arrow; checks what is
// seen before and after each answer. Returns the number answered right.
async function answerAll(run, { how, wrong = new Set(), check = true }) {
  const answers = rightAnswers(run);
  let right = 0;
  for (let k = 1; k <= answers.length; k += 1) {
    const where = `${run.line}, step ${k}`;
    await questionAt(k, where);
    if (check) await checkAsked(run, k, where);
    const answer = wrong.has(k) ? (answers[k - 1] === 'xl' ? 'xr' : 'xl') : answers[k - 1];
    if (how(k) === 'key') await page.keyboard.press(keyOf[answer]);
    else await page.click(buttonOf[answer]);
    if (!wrong.has(k)) right += 1;
    await waitFor(page, `${where}: the score`, (n) => /^[0-9]+ (of|van) [0-9]+/.test(document.getElementById('score').textContent) &&
      document.getElementById('score').textContent.includes(` ${n} `), k);
    if (check) await checkAnswered(run, k, answer, !wrong.has(k), `${right} of ${k} right`, where);
    if (k < answers.length) {
      if (how(k) === 'key') await page.keyboard.press('ArrowRight');
      else await page.click('#next');
    }
  }
  return right;
}

try {
  // The teacher's link: 2 in predict mode, in a browser that has never seen the page.
  await open(`${site.url}#2@predict`);
  const two = runs.get('2');
  await questionIs('Before the first step: how many steps will the loop take until the bracket [0, 2], ' +
    '2 wide, is at most eps = 9.99999975e-05 wide?', '#2@predict');
  let shown = await seen();
  if (!shown.countForm || visibleTraces(shown).length !== 0 || shown.rows.length !== 0 || shown.widths !== 1 ||
      shown.position !== 'before the first step' || shown.pressed !== 'true') {
    fail(`the question on the steps: ${JSON.stringify(shown)}`);
  }
  if ((await page.evaluate(() => document.activeElement.id)) !== 'count-answer') fail('the field for the steps has no focus');
  await noViolations('at the question on the number of steps');
  // Not a number: asked again.
  await page.keyboard.type('many');
  await page.keyboard.press('Enter');
  await waitFor(page, 'a count that is no number', () => document.getElementById('verdict').textContent ===
    'Type a whole number of steps, or Skip.');
  await page.$eval('#count-answer', (field) => { field.value = ''; });
  await page.type('#count-answer', '12');
  await page.click('#count-submit');
  await questionAt(1, 'after the count');
  // The first step asked: keys for the even steps, buttons for the odd ones, steps 3 and 10
  // answered wrong.
  await noViolations('at the question of step 1');
  const right = await answerAll(two, { how: (k) => (k % 2 ? 'button' : 'key'), wrong: new Set([3, 10]) });
  if (right !== 13) fail(`${right} right`);
  shown = await seen();
  if (shown.screen !== twoLines.join('\n') || !shown.keyboard) fail(`at the end the console shows ${JSON.stringify(shown.screen)}`);
  if (!shown.ending.startsWith('After 15 steps the bracket is 6.10351562e-05 wide') || !shown.truth.startsWith('The true root')) {
    fail(`at the end: "${shown.ending}", "${shown.truth}"`);
  }
  if (shown.summary !== 'You said 12 steps. The estimate ⌈log2(w₀ / eps)⌉ with w₀ = max(wortelsq, 1) = 2: ' +
      '⌈log2(2 / 9.99999975e-05)⌉ = ⌈14.2877⌉ = 15. The program took 15. The estimate is the count.') {
    fail(`the count at the end: "${shown.summary}"`);
  }
  if (shown.score !== '13 of 15 right' || shown.download || shown.position !== 'step 15 of 15') {
    fail(`at the end: "${shown.score}", ${shown.position}`);
  }
  await noViolations('after the end');
  // Going back shows the earlier steps with their verdicts.
  await page.click('#previous');
  await waitFor(page, 'Previous at the end', () => document.getElementById('verdict').textContent.startsWith('Right: xl moves. ') &&
    document.getElementById('position').textContent === 'step 14 of 15');
  await page.keyboard.press('Home');
  await positionIs(page, 'step 1 of 15', 'Home at the end');

  // The link says what the page shows, and so does Copy link.
  if (new URL(page.url()).hash !== '#2@predict') fail(`the address is ${page.url()}`);
  if (browserName === 'chromium') {
    await browser.defaultBrowserContext().overridePermissions(site.url,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  await page.click('#copy-link');
  await waitFor(page, '"Copy link"', () => document.getElementById('copied').textContent !== '');
  const copied = await textOf(page, '#copied');
  const link = `${site.url}#2@predict`;
  if (copied === 'Link copied.') {
    if (browserName === 'chromium' && (await page.evaluate(() => navigator.clipboard.readText())) !== link) {
      fail('"Copy link" copied another link');
    }
  } else if (copied !== `The link: ${link}`) {
    fail(`"Copy link" says "${copied}"`);
  }

  // The stall, with the count skipped: 1048576.125 opened from the address bar of the open page.
  const above = runs.get('1048576.125');
  await page.evaluate(() => { location.hash = '1048576.125@predict'; });
  await waitFor(page, '1048576.125: the question on the steps', () => document.getElementById('question').textContent.includes('[0, 1048576.12]'));
  await skipCount();
  const aboveAnswers = rightAnswers(above);
  const stallAt = aboveAnswers.indexOf('none') + 1;
  if (stallAt !== above.steps.length) fail(`1048576.125: the stall at step ${stallAt} of ${above.steps.length}`);
  // Every step but a few checked quickly; the stall's question in full.
  await answerAll(above, { how: () => 'key', check: false, wrong: new Set([2]) });
  shown = await seen();
  const stall = above.steps[stallAt - 1];
  if (!shown.verdict.startsWith('Right: neither moves. ') || !shown.verdict.includes('xl = 1024 and xr = 1024.00012 are ' +
      'neighbouring floats: no float lies between them, and they are 0.000122070312 (2^-13) apart, more than eps. ' +
      `Their midpoint 1024.00006103515625 is not a float; rounded to one it is ${stall.xmText}, an end already`) ||
      !shown.verdict.includes('would print this same trace line for ever')) {
    fail(`1048576.125, the stall: "${shown.verdict}"`);
  }
  if (shown.summary !== 'You skipped the number of steps. The estimate ⌈log2(w₀ / eps)⌉ with w₀ = max(wortelsq, 1) = ' +
      '1048576.12: ⌈log2(1048576.12 / 9.99999975e-05)⌉ = ⌈33.2877⌉ = 34. The program took 34. The estimate assumes ' +
      'the bracket halves until it is at most eps wide. Above 1048576 it cannot get that narrow: its ends became ' +
      'neighbouring floats, 1024 and 1024.00012, 0.000122070312 apart, and the loop ended on the step that could ' +
      'not narrow it.') {
    fail(`1048576.125, the count: "${shown.summary}"`);
  }
  if (shown.score !== `${above.steps.length - 1} of ${above.steps.length} right`) fail(`1048576.125: "${shown.score}"`);
  // The stall asked: back at a fresh round, nothing of it to be seen before the answer.
  await page.click('#predict');
  await page.click('#predict');
  await skipCount();
  await answerAll({ ...above, steps: above.steps.slice(0, stallAt - 1) }, { how: () => 'key', check: false });
  await page.keyboard.press('ArrowRight');
  await questionAt(stallAt, '1048576.125, the stall');
  await checkAsked(above, stallAt, '1048576.125, the stall');

  // By the keyboard alone, from the switch to the last answer: Predict pressed with Enter at a
  // run that has ended puts the focus on the count, Enter there answers it (and never turns the
  // mode off), the answer is acknowledged at once, and L, R, N and the arrow keys do the rest.
  await open(`${site.url}#2`);
  await positionIs(page, 'step 15 of 15', '#2');
  await page.focus('#predict');
  await page.keyboard.press('Enter');
  await questionIs('Before the first step: how many steps will the loop take until the bracket [0, 2], ' +
    '2 wide, is at most eps = 9.99999975e-05 wide?', 'Predict by the keyboard');
  await waitFor(page, 'the focus on the count', () => document.activeElement.id === 'count-answer');
  await page.keyboard.type('15');
  await page.keyboard.press('Enter');
  await questionAt(1, 'the count answered by Enter');
  shown = await seen();
  if (shown.pressed !== 'true' || shown.summary !== 'Your answer, 15 steps, is noted: the count comes after the last step.') {
    fail(`the count answered by Enter: predict mode ${shown.pressed}, "${shown.summary}"`);
  }
  if (await page.evaluate(() => document.activeElement.id) !== 'answer-xl') fail('after the count, the focus is not on the answers');
  await answerAll(two, { how: () => 'key', check: false });
  shown = await seen();
  if (!shown.summary.startsWith('You said 15 steps.') || shown.score !== '15 of 15 right') {
    fail(`by the keyboard alone, at the end: "${shown.summary}", "${shown.score}"`);
  }

  // Play stops at the question: 2 with five steps answered, from step 1.
  await open(`${site.url}#2@predict`);
  await skipCount();
  await answerAll({ ...two, steps: two.steps.slice(0, 5) }, { how: () => 'key', check: false });
  await page.keyboard.press('ArrowRight');
  await questionAt(6, 'after five answers');
  await page.keyboard.press('Home');
  await positionIs(page, 'step 1', 'Home at the question');
  await page.select('#pace', '4');
  await page.click('#play');
  await waitFor(page, 'Play stopping at the question', () => document.getElementById('play').textContent === 'Play' &&
    document.getElementById('position').textContent === 'step 6');
  await checkAsked(two, 6, 'Play at the question');
  // On paper, what is revealed and no more: five trace lines and rows, the question and the
  // score, but not the buttons that answer it.
  await page.evaluate(() => {
    document.querySelector('link[href="print.css"]').media = 'all';
    window.dispatchEvent(new Event('beforeprint'));
  });
  const paper = await page.evaluate(() => {
    const shown = (selector) => [...document.querySelectorAll(selector)].filter((node) => node.checkVisibility());
    return {
      traces: shown('#screen .trace').length,
      rows: shown('#steps tbody tr').length,
      texts: ['#question', '#score', '#bracket-plot', '#width-plot'].filter((selector) => shown(selector).length === 0),
      controls: ['#answers', '#count-form', '#examples', '#predict', '#keyboard'].filter((selector) => shown(selector).length),
      result: document.getElementById('screen').innerText.includes('wortel ='),
    };
  });
  await page.evaluate(() => {
    window.dispatchEvent(new Event('afterprint'));
    document.querySelector('link[href="print.css"]').media = 'print';
  });
  if (paper.traces !== 5 || paper.rows !== 5 || paper.texts.length || paper.controls.length || paper.result) {
    fail(`printed at the question of step 6: ${JSON.stringify(paper)}`);
  }
  await page.keyboard.press(keyOf[rightAnswers(two)[5]]);
  await waitFor(page, 'the answer after Play', () => document.getElementById('score').textContent === '6 of 6 right');

  // The mode is remembered: a page opened without a link is in it; a link without '@predict'
  // opens as it always has, and the switch turns the mode off, which is remembered too.
  await open(site.url);
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await waitFor(page, 'predict mode remembered', () => document.getElementById('question').textContent.startsWith('Before the first step'));
  await open(`${site.url}#2@8`);
  await positionIs(page, 'step 8 of 15', '#2@8 with predict mode remembered');
  shown = await seen();
  if (shown.pressed !== 'false' || visibleTraces(shown).length !== 15 || !shown.screen.includes(' wortel = 1.414215')) {
    fail(`#2@8 with predict mode remembered: ${JSON.stringify(shown)}`);
  }
  await open(`${site.url}#2@predict`);
  await skipCount();
  await questionAt(1, 'predict mode on');
  await page.click('#predict');
  await positionIs(page, 'step 15 of 15', 'predict mode switched off');
  shown = await seen();
  if (visibleTraces(shown).length !== 15 || shown.rows.length !== 15 || shown.widths !== 16 || !shown.keyboard ||
      shown.ending === '' || !shown.screen.endsWith('type enter to continue')) {
    fail(`predict mode switched off: ${JSON.stringify(shown)}`);
  }
  if (new URL(page.url()).hash !== '#2') await waitFor(page, 'the address without predict mode', () => location.hash === '#2');
  await open(site.url);
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await positionIs(page, 'step 1 of 17', 'predict mode off, remembered: a number typed opens at step 1');

  // The examples: each types its number as its link does, in the mode of the moment.
  const examples = await page.$$eval('#example-list a', (links) => links.map((a) => [a.textContent, a.getAttribute('href')]));
  const lines = ['2', '0.25', '547', '1048576', '1048576.125', '-4', '0'];
  if (JSON.stringify(examples) !== JSON.stringify(lines.map((line) => [line, `#${line}`]))) fail(`the examples: ${examples}`);
  await page.click('#example-list a[href="#547"]');
  await positionIs(page, 'step 23 of 23', 'the example 547');
  if (!(await textOf(page, '#screen')).includes(' wortel = 23.388065  onzekerheid = 0.000033 ')) fail('547: not its run');
  await page.click('#predict');
  const hrefs = await page.$$eval('#example-list a', (links) => links.map((a) => a.getAttribute('href')));
  if (JSON.stringify(hrefs) !== JSON.stringify(lines.map((line) => `#${line}@predict`))) fail(`the examples in predict mode: ${hrefs}`);
  await page.click('#example-list a[href="#0.25@predict"]');
  await questionIs('Before the first step: how many steps will the loop take until the bracket [0, 1], 1 wide, is ' +
    'at most eps = 9.99999975e-05 wide?', 'the example 0.25');
  await page.type('#count-answer', '14');
  await page.keyboard.press('Enter');
  // 0.25's first midpoint is the root: f(xm) = 0, and xr moves there.
  await questionIs('Step 1: f(xl) = -0.25 and f(xm) = 0. Which end moves to xm = 0.5?', '0.25, step 1');
  await page.keyboard.press('r');
  await waitFor(page, '0.25, step 1', () => document.getElementById('verdict').textContent.startsWith('Right: xr moves. f(xl) = -0.25 and f(xm) = 0: fl·fm = 0'));

  // 0, whose root is the bracket's left end at every step: its estimate from the start width 1.
  await page.click('#example-list a[href="#0@predict"]');
  await questionIs('Before the first step: how many steps will the loop take until the bracket [0, 1], 1 wide, is ' +
    'at most eps = 9.99999975e-05 wide?', 'the example 0');
  await skipCount();
  await answerAll(runs.get('0'), { how: () => 'key', check: false });
  await waitFor(page, '0: the count at the end', () => document.getElementById('count-summary').textContent ===
    'You skipped the number of steps. The estimate ⌈log2(w₀ / eps)⌉ with w₀ = max(wortelsq, 1) = 1: ' +
    '⌈log2(1 / 9.99999975e-05)⌉ = ⌈13.2877⌉ = 14. The program took 14. The estimate is the count.');
  await page.click('#example-list a[href="#0.25@predict"]');
  await waitFor(page, '0.25 again', () => !document.getElementById('count-form').hidden);
  await skipCount();
  await questionAt(1, '0.25 again');
  await page.keyboard.press('r');

  // Dutch: the question, the verdict and the score.
  await page.click('#language');
  await page.click('#next');
  await questionIs('Stap 2: f(xl) = -0.25 en f(xm) = -0.1875. Welk eindpunt schuift naar xm = 0.25?', '0.25 in Dutch');
  await page.click('#answer-xr');
  await waitFor(page, 'the verdict in Dutch', () => document.getElementById('verdict').textContent ===
    'Niet goed: je zei xr schuift, maar xl schuift. f(xl) = -0.25 en f(xm) = -0.1875 hebben hetzelfde teken: ' +
    'fl·fm > 0, dus de wortel ligt tussen xm en xr, en xl schuift naar xm.' &&
    document.getElementById('score').textContent === '1 van 2 goed');
  const dutchExample = await page.$eval('#example-list li', (item) => item.textContent);
  if (dutchExample !== '2: een gewone run: 15 stappen naar 1.414215 ± 0.000031.') fail(`the first example in Dutch: "${dutchExample}"`);
  await noViolations('in Dutch, at a verdict');
  await page.click('#language');

  // From file://: the same, with no server.
  await open(`${fileUrl}#2@predict`);
  await skipCount();
  await questionAt(1, 'from file://');
  await checkAsked(two, 1, 'from file://');
  await page.keyboard.press('l');
  await waitFor(page, 'from file://: the verdict', () => document.getElementById('score').textContent === '1 of 1 right');

  // Dark colours: axe at each kind of question and at a verdict.
  const dark = await launchBrowser(browserName, { dark: true });
  try {
    page = await watchedPage(dark, errors);
    await page.goto(`${site.url}#1048576.125@predict`);
    await waitFor(page, 'dark: the question on the steps', () => !document.getElementById('count-form').hidden);
    await noViolations('dark, at the question on the number of steps');
    await skipCount();
    await questionAt(1, 'dark');
    await noViolations('dark, at a step\'s question');
    await page.keyboard.press('l');
    await waitFor(page, 'dark: the verdict', () => document.getElementById('score').textContent === '0 of 1 right');
    await noViolations('dark, at a verdict');
  } finally {
    page = null;
    await dark.close();
  }

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
  console.log(`predict test in ${browserName}: ok (${site.url})`);
} finally {
  await browser.close();
  site.close();
}
