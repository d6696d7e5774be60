// The page as a lesson, used as a learner or a teacher uses it, in Debian's Chromium or Firefox
// ESR, headless (site.mjs): Play and what stops it, with and without reduced motion; the steps
// downloaded as CSV, served and from file://; the page printed; the page in Dutch and in
// English, picked by the browser's languages, switched, remembered, and links that open the
// same run in both; dark colours; the console at a desktop's width and a phone's; axe-core in
// both colour schemes and both languages.
//
//   node lesson_test.mjs chromium|firefox SITE_DIR STEPS_PROGRAM GOLDEN_TWO SHOT_DIR
//
// STEPS_PROGRAM is wortel_steps.js (steps.cpp): the program's own floats for every step, which
// the CSV file must hold. GOLDEN_TWO is the dialogue for 2, which is the same in both languages.
// Any error the page reports, and anything its Content-Security-Policy blocks, fails the test.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { programRuns } from './runs.mjs';
import {
  axeViolations, browsersOf, downloadedFile, figureEnded, positionIs, serve, textOf, waitFor, watchedPage,
} from './site.mjs';

const [browserName, siteDir, stepsProgram, goldenTwo, shotDir] = process.argv.slice(2);
const prompt = ' geef de wortelsq  \n';
const two = prompt + '2\n' + (await readFile(goldenTwo, 'utf8')).slice(prompt.length);

function fail(message) {
  throw new Error(message);
}

const site = await serve(siteDir);
const fileUrl = pathToFileURL(join(siteDir, 'index.html')).href;
const downloads = await mkdtemp(join(tmpdir(), 'wortel-downloads-'));
const errors = [];
const { browsers, open, close } = browsersOf(browserName, errors);

const text = textOf;
const position = positionIs;
const ended = figureEnded;
// Whether Play is going: its button then offers to pause, in either language.
const pausing = () => ['Pause', 'Pauzeren'].includes(document.getElementById('play').textContent);
const playing = (page) => page.evaluate(pausing);

// Every slide of a moved end from here on, with the animations running on it as it was
// drawn (the page starts a slide's animation as it draws it).
const watchSlides = (page) => page.evaluate(() => {
  window.slides = [];
  new MutationObserver((changes) => {
    for (const change of changes) {
      for (const node of change.addedNodes) {
        if (node.classList?.contains('slide')) window.slides.push(node.getAnimations().length);
      }
    }
  }).observe(document.getElementById('bracket-plot'), { childList: true });
});

// Presses Play and follows the steps it shows, as the page shows them (recorded in the page,
// so that no step goes unseen however slow the test's own polling), until it stops by itself:
// each step must be the one after the last, and it must stop at the last step.
async function playThrough(page, from, count, what) {
  await page.evaluate(() => {
    const position = document.getElementById('position');
    window.positions = [position.textContent];
    new MutationObserver(() => window.positions.push(position.textContent))
      .observe(position, { childList: true, characterData: true, subtree: true });
  });
  await page.click('#play');
  await waitFor(page, `${what}: Play going`, () => ['Pause', 'Pauzeren'].includes(document.getElementById('play').textContent) ||
    window.positions.length > 1);
  // Stopped, and the last step drawn (the button changes at once, the figure at its next frame).
  await waitFor(page, `${what}: Play stopped by itself at step ${count}`, (last) =>
    ['Play', 'Afspelen'].includes(document.getElementById('play').textContent) &&
    new RegExp(`^(step|stap) ${last} `).test(document.getElementById('position').textContent), count);
  const seen = (await page.evaluate(() => window.positions)).map((p) => Number(/([0-9]+) (?:of|van) /.exec(p)?.[1]))
    .filter((k, i, all) => i === 0 || k !== all[i - 1]);
  const expected = Array.from({ length: count - from + 1 }, (_, i) => from + i);
  if (JSON.stringify(seen) !== JSON.stringify(expected)) {
    fail(`${what}: Play showed steps ${seen.join(', ')}, not ${expected.join(', ')}`);
  }
}

// The CSV file that "Download the steps" saves, once it is complete.
const downloaded = (name, what) => downloadedFile(downloads, name, what);

// The file's rows: the table's rows, every float the program's own.
async function checkCsv(page, line, what) {
  await page.click('#download');
  const body = await downloaded(`wortel-${line}.csv`, what);
  const [run] = programRuns(stepsProgram, [line]);
  const [header, ...rows] = body.slice(0, -2).split('\r\n').map((row) => row.split(','));
  if (header.join(',') !== 'step,xl,xr,width,xm,fl,fm,sign of fl*fm,moved,new xl,new xr,wortel,wortel - sqrt(wortelsq)') {
    fail(`${what}: the header is ${header}`);
  }
  const table = await page.$$eval('#steps tbody tr', (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  if (rows.length !== run.steps.length || rows.length !== table.length) {
    fail(`${what}: ${rows.length} rows in the file, ${table.length} in the table, ${run.steps.length} steps`);
  }
  rows.forEach((row, i) => {
    const step = run.steps[i];
    const before = i === 0 ? run.start : run.steps[i - 1];
    // Both say what step k is alike: the bracket it halved, its numbers, the bracket it left.
    for (const [at, of, name] of [[1, before, 'xl'], [2, before, 'xr'], [4, step, 'xm'], [5, step, 'fl'], [6, step, 'fm'],
      [9, step, 'xl'], [10, step, 'xr'], [11, step, 'wortel']]) {
      if (!Object.is(Math.fround(Number(row[at])), of[name])) fail(`${what}: row ${i + 1}, column ${at} "${row[at]}" is not ${of[name]}`);
      if (table[i][at] !== of[`${name}Text`]) fail(`${what}: table row ${i + 1}, column ${at} "${table[i][at]}"`);
    }
    if (Number(row[3]) !== before.width) fail(`${what}: row ${i + 1}, width "${row[3]}" is not ${before.width}`);
    if (row[0] !== table[i][0] || row[8] !== table[i][8]) fail(`${what}: row ${i + 1} is ${row}, the table's ${table[i]}`);
    const error = Number(row[12]);
    const shown = Number(table[i][12]);
    if (!(Math.abs(shown - error) <= Math.abs(error) * 0.005)) fail(`${what}: row ${i + 1}, error ${row[12]} shown as ${table[i][12]}`);
  });
}

async function noViolations(page, what) {
  const violations = await axeViolations(page);
  if (violations.length) fail(`axe, ${what}:\n${violations.join('\n')}`);
}

// The relative luminance of a CSS colour "rgb(r, g, b)".
function luminance(color) {
  const [r, g, b] = color.match(/[0-9.]+/g).slice(0, 3).map((c) => {
    const v = Number(c) / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const colours = (page) => page.evaluate(() => {
  const style = (selector) => getComputedStyle(document.querySelector(selector));
  return { paper: style('body').backgroundColor, ink: style('body').color, status: style('#status').color };
});

try {
  // English, light, motion: Play from step 3 to the last at 4 steps a second, sliding each
  // moved end to its midpoint; Play from the last starts at 1; a key, a trace line and the
  // slider each stop it.
  let page = await open({ downloads }, `${site.url}#2@3`);
  await ended(page, '#2@3');
  await position(page, 'step 3 of 15', '#2@3');
  await watchSlides(page);
  await page.select('#pace', '4');
  await playThrough(page, 3, 15, 'Play from step 3 of 2');
  if ((await text(page, '#play')) !== 'Play') fail(`after Play, the button says "${await text(page, '#play')}"`);
  const slides = await page.evaluate(() => window.slides);
  if (slides.length < 10 || slides.some((n) => n !== 1)) fail(`Play slid the moved end ${JSON.stringify(slides)}`);
  // Play at the last step starts again from the first; a key in the figure stops it.
  await page.click('#play');
  if ((await text(page, '#play')) !== 'Pause') fail(`while playing, the button says "${await text(page, '#play')}"`);
  await waitFor(page, 'Play from the last step', () => /^step [1-4] of 15$/.test(document.getElementById('position').textContent));
  await page.focus('#next');
  await page.keyboard.press('Shift');
  if (await playing(page)) fail('a key in the figure did not stop Play');
  const stopped = await text(page, '#position');
  await new Promise((resolve) => setTimeout(resolve, 800));
  if ((await text(page, '#position')) !== stopped) fail(`Play went on after a key: ${stopped}, then ${await text(page, '#position')}`);
  await page.click('#play');
  await (await page.$$('#screen .trace'))[1].click();
  await position(page, 'step 2 of 15', 'a trace line clicked while playing');
  if (await playing(page)) fail('a trace line did not stop Play');
  await page.click('#play');
  await page.focus('#step');
  await page.keyboard.press('Home');
  await position(page, 'step 1 of 15', 'the slider moved while playing');
  if (await playing(page)) fail('the slider did not stop Play');

  // The steps as a file: 307200.031, served.
  await page.evaluate(() => { location.hash = '307200.031'; });
  await ended(page, '#307200.031');
  await checkCsv(page, '307200.031', 'the CSV of 307200.031, served');

  // On paper: no controls; the console, the figure at the step shown, and the whole table,
  // folded away on the screen. The print style sheet is applied as printing applies it, and
  // the browser's beforeprint and afterprint events are sent as printing sends them.
  await page.evaluate(() => {
    document.querySelector('link[href="print.css"]').media = 'all';
    window.dispatchEvent(new Event('beforeprint'));
  });
  const paper = await page.evaluate(() => {
    // Seen: laid out and not skipped (a folded table's rows keep their boxes, unrendered).
    const shows = (selector) => [...document.querySelectorAll(selector)].every((node) => node.checkVisibility());
    const hides = (selector) => [...document.querySelectorAll(selector)].every((node) => !node.checkVisibility());
    return {
      controls: ['#line', '#again', '#copy-link', '#language', '#previous', '#next', '#step', '#play', '#pace',
        '#whole', '#download'].filter((selector) => !hides(selector)),
      shown: ['#screen', '#bracket-plot', '#width-plot', '#bracket-caption', '#why', '#ending', '#truth',
        '#steps tbody tr'].filter((selector) => !shows(selector)),
      rows: document.querySelectorAll('#steps tbody tr').length,
      background: getComputedStyle(document.body).backgroundColor,
    };
  });
  if (paper.controls.length || paper.shown.length || paper.rows !== 32 || paper.background !== 'rgb(255, 255, 255)') {
    fail(`printed: controls shown ${paper.controls}, missing ${paper.shown}, ${paper.rows} rows, paper ${paper.background}`);
  }
  await page.evaluate(() => {
    window.dispatchEvent(new Event('afterprint'));
    document.querySelector('link[href="print.css"]').media = 'print';
  });
  if (await page.$eval('#every-step', (details) => details.open)) fail('after printing, the table stays open');

  // English to Dutch on the open page: the program's texts stay, the page's change, and the
  // link is the same; a fresh page remembers the choice.
  await page.evaluate(() => { location.hash = '2@8'; });
  await position(page, 'step 8 of 15', '#2@8');
  await page.click('#language');
  await position(page, 'stap 8 van 15', 'switched to Dutch');
  const dutch = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    heading: document.querySelector('h1').textContent,
    again: document.getElementById('again').textContent,
    switch: document.getElementById('language').textContent,
    labels: [...document.querySelectorAll('#bracket-plot .end-label')].map((l) => l.textContent),
    why: document.getElementById('why').textContent,
    status: document.getElementById('status').textContent,
    hash: location.hash,
    screen: document.getElementById('screen').textContent,
  }));
  if (dutch.lang !== 'nl' || !dutch.heading.includes('bisectie') || dutch.again !== 'Opnieuw beginnen' ||
      dutch.switch !== 'English' || dutch.labels.join() !== 'xl schuift,xr blijft' ||
      !dutch.why.includes('hetzelfde teken: fl·fm > 0, dus de wortel ligt tussen xm en xr, en xl schuift naar xm.') || dutch.hash !== '#2@8' || dutch.screen !== two) {
    fail(`switched to Dutch: ${JSON.stringify(dutch)}`);
  }
  await page.close();
  page = await watchedPage(browsers[0], errors);
  await page.goto(`${site.url}#2`);
  await ended(page, 'reopened after the switch');
  if ((await page.$eval('html', (html) => html.lang)) !== 'nl' || (await text(page, '#position')) !== 'stap 15 van 15') {
    fail(`reopened after switching to Dutch: ${await text(page, '#position')}`);
  }
  await page.focus('#line');
  await page.keyboard.press('Enter');
  await waitFor(page, 'Enter at the pause', () => document.getElementById('status').textContent === 'wortel is gestopt met exitstatus 0.');
  await page.click('#language');
  await waitFor(page, 'back to English', () => document.getElementById('status').textContent === 'wortel ended with exit status 0.');

  // From a file, as a saved copy is opened: Play, the file, and the language switch.
  await page.goto(`${fileUrl}#0.25@12`);
  await ended(page, 'file://, 0.25');
  await playThrough(page, 12, 14, 'file://, Play from step 12 of 0.25');
  await checkCsv(page, '0.25', 'the CSV of 0.25, from file://');
  await page.click('#language');
  await position(page, 'stap 14 van 14', 'file://, switched to Dutch');
  await page.click('#language');
  await position(page, 'step 14 of 14', 'file://, switched back to English');

  // Dutch, dark, reduced motion, a window 1024 pixels wide: the page in Dutch from the start;
  // light text on a dark page; Play changes the steps, as asked, but nothing slides; every line
  // of the dialogue for 2 on one line, as a terminal shows it; axe in Dutch and in English.
  page = await open({ language: 'nl-NL,nl', dark: true, reducedMotion: true }, `${site.url}#2@12`, { width: 1024, height: 768 });
  await ended(page, 'Dutch, dark');
  await position(page, 'stap 12 van 15', 'Dutch, dark');
  if ((await page.$eval('html', (html) => html.lang)) !== 'nl' || (await text(page, '#again')) !== 'Opnieuw beginnen') {
    fail('a browser that asks for Dutch gets no Dutch page');
  }
  const dark = await colours(page);
  if (!(luminance(dark.paper) < 0.05 && luminance(dark.ink) > 0.6)) fail(`dark colours: ${JSON.stringify(dark)}`);
  await watchSlides(page);
  await playThrough(page, 12, 15, 'Play under reduced motion');
  const stillSlides = await page.evaluate(() => [window.slides.length, document.getAnimations().length]);
  if (stillSlides.some((n) => n !== 0)) fail(`under reduced motion: ${stillSlides[0]} slides, ${stillSlides[1]} animations`);
  const fits = await page.evaluate(() => {
    const console = document.getElementById('console');
    return console.scrollWidth <= console.clientWidth;
  });
  if (!fits) fail('at 1024 pixels a line of the dialogue for 2 does not fit the console');
  await page.screenshot({ path: `${shotDir}/lesson-nl-dark-${browserName}.png`, fullPage: true });
  await noViolations(page, 'Dutch, dark');
  await page.click('#language');
  await position(page, 'step 15 of 15', 'dark, switched to English');
  await noViolations(page, 'English, dark');
  await page.screenshot({ path: `${shotDir}/lesson-en-dark-${browserName}.png`, fullPage: true });

  // Dutch, light, a phone's width: the longest line fits the console, its size fitted rather
  // than its words wrapped, and the page itself stays as wide as the screen; axe in Dutch, light.
  page = await open({ language: 'nl-BE,nl' }, `${site.url}#5000000`, { width: 375, height: 740 });
  await ended(page, 'a phone, 5000000');
  const phone = await page.evaluate(() => {
    const console = document.getElementById('console');
    const lines = document.getElementById('screen').textContent.split('\n');
    const longest = lines.reduce((a, b) => (b.length > a.length ? b : a));
    return { scrolls: console.scrollWidth > console.clientWidth, pageWidth: document.documentElement.scrollWidth,
      width: innerWidth, longest: longest.length, lineHeight: parseFloat(getComputedStyle(document.getElementById('screen')).lineHeight),
      height: document.getElementById('screen').getBoundingClientRect().height, count: lines.length };
  });
  if (phone.scrolls || phone.pageWidth > phone.width || phone.height > phone.count * phone.lineHeight + 1) {
    fail(`on a phone: ${JSON.stringify(phone)}`);
  }
  await noViolations(page, 'Dutch, light, a phone');
  await page.screenshot({ path: `${shotDir}/lesson-nl-light-${browserName}.png`, fullPage: true });

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
  console.log(`lesson test in ${browserName}: ok (${site.url}, ${fileUrl}, screenshots in ${shotDir})`);
} finally {
  await close();
  site.close();
  await rm(downloads, { recursive: true, force: true });
}
