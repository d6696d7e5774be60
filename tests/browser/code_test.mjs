// The loop in C beside the figure and Heron's rule beside the bisection, read off the page as a
// learner sees them, in Debian's Chromium or Firefox ESR, headless (site.mjs): the value beside
// each line and the branch marked, at steps of 2 that move xl and that move xr, at the stall of
// 1048576.125 and at the end of 2; predict mode's question, which shows no outcome; Heron's
// switch: its error on the width plot, its sentence, its table and its columns in the CSV file,
// for 2 and for 0; Dutch; dark colours and axe; a phone's width, where the code scrolls and
// does not wrap; paper; file://.
//
//   node code_test.mjs chromium|firefox SITE_DIR STEPS_PROGRAM GOLDEN_TWO
//
// STEPS_PROGRAM is wortel_steps.js (steps.cpp): the program's own floats and their "%.9g" for
// every step, and Heron's floats worked out in C++, none of them from the page. GOLDEN_TWO is
// the program's dialogue for 2: the trace lines that the printf line says it prints.
import { spawnSync } from 'node:child_process';
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { heronRuns, programRuns } from './runs.mjs';
import {
  axeViolations, browsersOf, downloadedFile, figureEnded, positionIs, serve, waitFor,
} from './site.mjs';

const [browserName, siteDir, stepsProgram, goldenTwo] = process.argv.slice(2);
const traceTwo = (await readFile(goldenTwo, 'utf8')).split('\n').filter((line) => line.startsWith(' xl xr '));

function fail(message) {
  throw new Error(message);
}

const runs = Object.fromEntries(programRuns(stepsProgram, ['2', '1048576.125', '0']).map((run) => [run.line, run]));
// "%.9g" as the C library prints it, for floats given as their exact doubles.
const g9 = (values) => spawnSync(process.execPath, [stepsProgram, '--g9', ...values.map((v) => String(v))],
  { encoding: 'utf8' }).stdout.trim().split('\n');

const site = await serve(siteDir);
const fileUrl = pathToFileURL(join(siteDir, 'index.html')).href;
const downloads = await mkdtemp(join(tmpdir(), 'wortel-downloads-'));
const errors = [];
const { open, close } = browsersOf(browserName, errors);

// The code as shown: each line's code, the note beside it and its mark, keyed by the code with
// its indent taken off (the two closing braces that close the if and the loop apart).
const codeShown = (page) => page.evaluate(() => [...document.querySelectorAll('#code .line')].map((line) => ({
  code: line.querySelector('.source').textContent,
  note: line.querySelector('.note')?.textContent.replace(/^ *\/\/ /, '') ?? '',
  mark: ['ran', 'skipped', 'ends'].find((mark) => line.classList.contains(mark)) ?? '',
})));
async function lines(page) {
  const shown = await codeShown(page);
  return Object.fromEntries(shown.map((l) => [l.code === '}' ? 'loop }' : l.code.trim(), l]));
}

// Step k of 2 as the page shows it: each value the program's, beside its own line.
async function checkStep(page, k, moved, what) {
  const step = runs['2'].steps[k - 1];
  const before = k > 1 ? runs['2'].steps[k - 2] : runs['2'].start;
  const at = await lines(page);
  const expect = (code, note, mark = '') => {
    if (at[code]?.note !== note || at[code]?.mark !== mark) {
      fail(`${what}: beside "${code}" the page shows ${JSON.stringify(at[code])}, not "${note}" ${mark}`);
    }
  };
  expect('while (!stalled && (double)xr - xl > eps) {', `step ${k}: xr - xl = ${before.widthText} > eps`);
  expect('float xm = (float)(((double)xl + xr) / 2);', `xm = ${step.xmText}`);
  expect('float fl = (float)((double)xl * xl - wortelsq);', `fl = ${step.flText}`);
  expect('float fm = (float)((double)xm * xm - wortelsq);', `fm = ${step.fmText}`);
  const [product] = g9([step.fl * step.fm]);
  expect('if ((double)fl * fm <= 0) {', moved === 'xr' ? `fl·fm = ${product} <= 0: true` : `fl·fm = ${product} > 0: false, so else`);
  const [ran, skipped] = moved === 'xr' ? ['xr', 'xl'] : ['xl', 'xr'];
  expect(`stalled = xm == ${ran};`, 'stalled = 0', 'ran');
  expect(`${ran} = xm;`, `${ran} = ${step.xmText}`, 'ran');
  expect(`stalled = xm == ${skipped};`, '', 'skipped');
  expect(`${skipped} = xm;`, '', 'skipped');
  expect('printf(" xl xr %f %f\\n", xl, xr);', `prints "${traceTwo[k - 1]}"`);
  expect('loop }', '');
  expect('float wortel = (float)(((double)xr + xl) / 2);', '');
}

try {
  // 2 at step 1 (xl moves), step 2 (xr moves, by Next), and at its end.
  let page = await open({ downloads }, `${site.url}#2@1`);
  await figureEnded(page, '2 at step 1');
  await positionIs(page, 'step 1 of 15', '2 at step 1');
  await checkStep(page, 1, 'xl', '2, step 1');
  await page.click('#next');
  await positionIs(page, 'step 2 of 15', '2, Next');
  await checkStep(page, 2, 'xr', '2, step 2');
  await page.keyboard.press('End');
  await positionIs(page, 'step 15 of 15', '2, End');
  const end = await lines(page);
  const last = runs['2'].steps[14];
  if (end['loop }'].note !== `xr - xl = ${last.widthText} <= eps: the loop ends` || end['loop }'].mark !== 'ends' ||
      end['float wortel = (float)(((double)xr + xl) / 2);'].note !== `wortel = ${runs['2'].end.wortelText}` ||
      end['float onzekerheid = (float)(((double)xr - xl) / 2);'].note !== `onzekerheid = ${runs['2'].end.onzekerheidText}`) {
    fail(`2 at its end: ${JSON.stringify(end)}`);
  }

  // Heron's switch on 2: the plot, the sentence, the table, the CSV file; off again.
  const [heron] = heronRuns(stepsProgram, ['2']);
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.click('#heron');
  await waitFor(page, '2, Heron shown', () => !document.getElementById('heron-sentence').hidden);
  // Switched on, its comparison is brought into view.
  await waitFor(page, "2, Heron's sentence in view", () => {
    const box = document.getElementById('heron-sentence').getBoundingClientRect();
    return box.top >= -1 && box.bottom <= innerHeight + 1;
  });
  const [x5] = g9([heron.xs[5]]);
  const shownHeron = await page.evaluate(() => ({
    sentence: document.getElementById('heron-sentence').textContent,
    triangles: (document.querySelector('#width-plot path.heron').getAttribute('d').match(/M/g) ?? []).length,
    legend: [...document.querySelectorAll('#width-plot .legend text')].map((t) => t.textContent),
    rows: [...document.querySelectorAll('#heron-table tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent)),
  }));
  if (!shownHeron.sentence.startsWith(`Heron took 5 steps to x = ${x5}, `) || !shownHeron.sentence.includes('the bisection took 15 steps') ||
      shownHeron.triangles !== 6 || shownHeron.legend.at(-1) !== '|x − √wortelsq|, Heron') {
    fail(`2 with Heron: ${JSON.stringify(shownHeron)}`);
  }
  // Each triangle where its error lies on the plot's own axes: at its step along, at
  // |x - sqrt(2)| up (in decades, read off the labelled ticks; half a pixel's worth apart).
  const drawn = await page.evaluate(() => {
    const svg = document.getElementById('width-plot');
    const labels = [...svg.querySelectorAll('.axes text')].map((t) => ({
      text: t.textContent, x: Number(t.getAttribute('x')), y: Number(t.getAttribute('y')), anchor: t.getAttribute('text-anchor'),
    }));
    return {
      along: labels.filter((l) => l.anchor === 'middle' && /^\d+$/.test(l.text)).map((l) => [Number(l.text), l.x]),
      up: labels.filter((l) => /^1e-?\d+$/.test(l.text)).map((l) => [Number(l.text.slice(2)), l.y - 4]),
      triangles: [...svg.querySelector('path.heron').getAttribute('d').matchAll(/M([-\d.]+),([-\d.]+)/g)]
        .map(([, x, y]) => [Number(x), Number(y) + 4]),
    };
  });
  const scale = (pairs) => {
    const [[v0, at0], [v1, at1]] = [pairs[0], pairs.at(-1)];
    return (v) => at0 + (v - v0) * (at1 - at0) / (v1 - v0);
  };
  const [alongAt, upAt] = [scale(drawn.along), scale(drawn.up)];
  const misplaced = drawn.triangles.filter(([x, y], k) =>
    Math.abs(x - alongAt(k)) > 0.5 || Math.abs(y - upAt(Math.log10(Math.abs(heron.xs[k] - Math.SQRT2)))) > 0.5);
  if (drawn.triangles.length !== 6 || misplaced.length) fail(`Heron's errors for 2 on the plot: ${JSON.stringify(drawn)}`);
  const xsText = g9(heron.xs);
  if (shownHeron.rows.length !== 6 || shownHeron.rows.some((row, k) => row[0] !== String(k) || row[1] !== xsText[k])) {
    fail(`Heron's table for 2: ${JSON.stringify(shownHeron.rows)}, the floats ${xsText}`);
  }
  await page.click('#download');
  const file = (await downloadedFile(downloads, 'wortel-2.csv', 'the CSV of 2 with Heron')).trimEnd().split('\r\n').map((l) => l.split(','));
  if (file[0].slice(-2).join() !== 'heron x,heron x - sqrt(wortelsq)' || file.length !== 16 ||
      file.slice(1, 6).some((row, i) => Math.fround(Number(row.at(-2))) !== heron.xs[i + 1]) || file[6].at(-2) !== '') {
    fail(`the CSV of 2 with Heron: ${file.map((row) => row.join()).join(' / ')}`);
  }
  await page.click('#heron');
  await waitFor(page, '2, Heron hidden again', () => document.getElementById('heron-sentence').hidden &&
    document.getElementById('heron-steps').hidden && !document.querySelector('#width-plot .heron'));

  // 1048576.125 at its last step: the stall sets stalled, and that ends the loop.
  page = await open({}, `${site.url}#1048576.125`);
  await positionIs(page, 'step 34 of 34', '1048576.125');
  const stall = await lines(page);
  if (stall['stalled = xm == xl;'].note !== 'stalled = 1' || stall['stalled = xm == xl;'].mark !== 'ran' ||
      stall['xl = xm;'].note !== `xl = ${runs['1048576.125'].steps[33].xmText}` ||
      stall['loop }'].note !== 'stalled = 1: the loop ends' || stall['loop }'].mark !== 'ends') {
    fail(`1048576.125 at its stall: ${JSON.stringify(stall)}`);
  }

  // 0 with Heron: 150 steps of halving, on an axis as long, below the bisection's 14.
  await page.goto(`${site.url}#0`);
  await positionIs(page, 'step 14 of 14', '0');
  await page.click('#heron');
  await waitFor(page, '0, Heron shown', () => /150 steps from 1 down/.test(document.getElementById('heron-sentence').textContent));
  const zero = await page.evaluate(() => ({
    along: [...document.querySelectorAll('#width-plot .axes text')].map((t) => Number(t.textContent)).filter(Number.isFinite),
    rows: document.querySelectorAll('#heron-table tbody tr').length,
  }));
  if (Math.max(...zero.along) < 140 || zero.rows !== 151) fail(`0 with Heron: ${JSON.stringify(zero)}`);

  // Predict mode: at a question the code shows xm, fl and fm, and nothing of the outcome; Heron
  // waits for the end.
  page = await open({}, `${site.url}#2@predict`);
  await waitFor(page, 'predict mode, the count question', () => !document.getElementById('count-form').hidden);
  await page.click('#heron');
  await page.type('#count-answer', '15');
  await page.keyboard.press('Enter');
  await waitFor(page, 'predict mode, step 1 asked', () => document.getElementById('question').textContent.startsWith('Step 1:'));
  const asked = await lines(page);
  const outcome = ['if ((double)fl * fm <= 0) {', 'xl = xm;', 'xr = xm;', 'printf(" xl xr %f %f\\n", xl, xr);', 'loop }']
    .filter((code) => asked[code].note !== '' || asked[code].mark !== '');
  if (asked['float fm = (float)((double)xm * xm - wortelsq);'].note !== `fm = ${runs['2'].steps[0].fmText}` || outcome.length ||
      await page.$eval('#heron-sentence', (node) => !node.hidden)) {
    fail(`predict mode at step 1's question: shows ${outcome}, ${JSON.stringify(asked)}`);
  }
  await page.keyboard.press('l');
  await waitFor(page, 'predict mode, step 1 answered', () => document.querySelector('#code .ran') !== null);

  // Dutch, dark: the notes in Dutch, axe in both schemes and languages with Heron shown.
  page = await open({ language: 'nl-NL,nl', dark: true }, `${site.url}#2@1`);
  await positionIs(page, 'stap 1 van 15', 'Dutch, 2 at step 1');
  await page.click('#heron');
  await waitFor(page, 'Dutch, Heron', () => document.getElementById('heron-sentence').textContent.startsWith('Heron zette 5 stappen'));
  const dutch = await lines(page);
  if (dutch['while (!stalled && (double)xr - xl > eps) {'].note !== 'stap 1: xr - xl = 2 > eps' ||
      !dutch['if ((double)fl * fm <= 0) {'].note.endsWith('> 0: onwaar, dus else')) {
    fail(`Dutch notes: ${JSON.stringify(dutch)}`);
  }
  for (const [what, language] of [['Dutch, dark', null], ['English, dark', 'en']]) {
    if (language) {
      await page.click('#language');
      await positionIs(page, 'step 1 of 15', 'dark, switched to English');
    }
    await page.$eval('#heron-steps', (details) => { details.open = true; });
    const violations = await axeViolations(page);
    if (violations.length) fail(`axe, ${what}, code and Heron shown:\n${violations.join('\n')}`);
  }

  // A phone: nothing of the code outside its box, each note under its line; axe, light.
  page = await open({}, `${site.url}#1048576.125@3`, { width: 360, height: 740 });
  await positionIs(page, 'step 3 of 34', 'a phone');
  const phone = await page.evaluate(() => {
    const box = document.querySelector('.code');
    const lines = [...document.querySelectorAll('#code .line')].filter((line) => line.querySelector('.note'));
    return { scrolls: box.scrollWidth > box.clientWidth + 1, pageWidth: document.documentElement.scrollWidth, width: innerWidth,
      notesBeside: lines.filter((line) => line.querySelector('.note').getBoundingClientRect().top <
        line.querySelector('.source').getBoundingClientRect().bottom - 1).length, notes: lines.length };
  });
  if (phone.scrolls || phone.pageWidth > phone.width || phone.notesBeside || phone.notes < 5) {
    fail(`the code on a phone: ${JSON.stringify(phone)}`);
  }
  await page.click('#heron');
  const violations = await axeViolations(page);
  if (violations.length) fail(`axe, a phone, light, code and Heron shown:\n${violations.join('\n')}`);

  // On paper: the code at the step shown, Heron's table unfolded, the switch gone.
  await page.evaluate(() => {
    document.querySelector('link[href="print.css"]').media = 'all';
    window.dispatchEvent(new Event('beforeprint'));
  });
  const paper = await page.evaluate(() => ({
    code: document.getElementById('code').checkVisibility(),
    heron: [...document.querySelectorAll('#heron-table tbody tr')].every((tr) => tr.checkVisibility()),
    sentence: document.getElementById('heron-sentence').checkVisibility(),
    switch: document.getElementById('heron').checkVisibility(),
  }));
  if (!paper.code || !paper.heron || !paper.sentence || paper.switch) fail(`on paper: ${JSON.stringify(paper)}`);

  // From the disk: the same code and Heron.
  page = await open({}, `${fileUrl}#2@2`);
  await positionIs(page, 'step 2 of 15', 'file://, 2 at step 2');
  await checkStep(page, 2, 'xr', 'file://, 2, step 2');
  await page.click('#heron');
  await waitFor(page, 'file://, Heron', () => document.getElementById('heron-sentence').textContent.startsWith('Heron took 5 steps'));

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
  console.log(`code and Heron test in ${browserName}: ok (${site.url}, ${fileUrl})`);
} finally {
  await close();
  site.close();
  await rm(downloads, { recursive: true, force: true });
}
