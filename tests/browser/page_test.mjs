// The wortel page in a real browser, used as a person would use it: Debian's Chromium or
// Firefox ESR, headless (site.mjs), the page served from 127.0.0.1.
//
//   node page_test.mjs chromium|firefox SITE_DIR GOLDEN_TWO SCREENSHOT_DIR
//
// Types 2 and Enter: the screen must show exactly what a terminal shows (the program's
// output for 2, with the typed line echoed after the prompt) up to the pause prompt, while
// the program still waits, and the figure the 15 steps, exactly; the keyboard and the trace
// lines move through them. Enter ends the run with status 0. Then, starting again each time:
// 1048576.125, where the bracket stalls; nan, which takes no step; 5000000; and "twee", the
// no-number message and status 1. Last, the page opened from file://, as a saved copy is,
// with the input 9. axe-core finds nothing after 2 and after 5000000. Any error the page
// reports, and anything its Content-Security-Policy blocks, fails the test.
import { readFile } from 'node:fs/promises';
import {
  axeViolations, figureEnded, launchBrowser, screenIs, serve, statusIs, textOf, waitFor as waitUntilShown,
  watchedPage,
} from './site.mjs';

const [browserName, siteDir, goldenTwo, shotDir] = process.argv.slice(2);

const prompt = ' geef de wortelsq  \n';
const pause = 'type enter to continue';
const eps = 0.0000999999974737875;

function fail(message) {
  throw new Error(message);
}

const site = await serve(siteDir);
const url = site.url;
const browser = await launchBrowser(browserName);
const errors = [];
try {
  // Every error a page reports, and every breach of its policy, is kept to fail the test.
  const watched = () => watchedPage(browser, errors);
  const accessible = async (what) => {
    const violations = await axeViolations(page);
    if (violations.length) fail(`axe, ${what}:\n${violations.join('\n')}`);
  };
  let page = await watched();

  const text = (selector) => textOf(page, selector);
  const screenShows = (expected, what) => screenIs(page, expected, what);
  const endsWith = (status) => statusIs(page, status, 'the run');
  const figureEnds = (what) => figureEnded(page, what);
  const waitFor = (what, check, ...args) => waitUntilShown(page, what, check, ...args);
  // The text alternative: one row of [step, xl, xr, width, moved] per step.
  const rows = () => page.$$eval('#steps tbody tr',
    (trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  async function runAgain(input) {
    await page.click('#again');
    await screenShows(prompt, 'after starting again');
    await page.keyboard.type(input);
    await page.keyboard.press('Enter');
  }

  await page.goto(url);
  await screenShows(prompt, 'at the start');
  // The first screen: the input looks like a field with the focus or without, and a line
  // under the prompt says what to do.
  await page.click('h1');
  const field = await page.$eval('#line', (line) => {
    const style = getComputedStyle(line);
    return { focused: document.activeElement === line, border: style.borderBottomWidth, kind: style.borderBottomStyle,
      color: style.borderBottomColor, paper: getComputedStyle(document.body).backgroundColor };
  });
  if (field.focused || field.border === '0px' || field.kind !== 'solid' || field.color === field.paper) {
    fail(`the input without the focus is not seen as a field: ${JSON.stringify(field)}`);
  }
  if ((await text('#hint')) !== 'Type a number and press Enter.') fail(`the hint says "${await text('#hint')}"`);
  await page.click('#line');

  // The input 2: the terminal's view of the golden run, up to the pause prompt.
  const golden = await readFile(goldenTwo, 'utf8');
  if (!golden.startsWith(prompt) || !golden.endsWith(pause)) fail(`${goldenTwo}: not a whole run`);
  const upToPause = prompt + '2\n' + golden.slice(prompt.length);
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await screenShows(upToPause, 'after 2 and Enter');
  await figureEnds('2');
  await new Promise((resolve) => setTimeout(resolve, 500));
  if ((await text('#status')) !== '' || await page.$eval('#line', (line) => line.disabled)) {
    fail('the program did not wait for Enter at the pause prompt');
  }

  // The figure of 2: 15 steps, exact floats, the bracket the last step leaves no wider than eps.
  const two = await rows();
  if (two.length !== 15) fail(`the figure has ${two.length} steps for 2, not 15`);
  if (two[7][9] !== '1.4140625') fail(`step 8's new xl is ${two[7][9]}, not 1.4140625`);
  if (!(Number(two[14][10]) - Number(two[14][9]) <= eps)) fail(`the last bracket [${two[14][9]}, ${two[14][10]}] is wider than eps`);
  if (!(await text('#ending')).startsWith('After 15 steps the bracket is 6.10351562e-05 wide')) {
    fail(`the figure ends with "${await text('#ending')}"`);
  }
  // A number typed opens at its first step, to be walked through.
  if ((await text('#position')) !== 'step 1 of 15') fail(`the figure shows ${await text('#position')}`);
  if (!(await text('#hint')).startsWith('Press Enter to end the run')) fail(`at the pause the hint says "${await text('#hint')}"`);
  await accessible('after 2');
  await page.screenshot({ path: `${shotDir}/wortel-2-${browserName}.png` });
  await (await page.$('#figure')).screenshot({ path: `${shotDir}/figure-2-${browserName}.png` });

  // Through the steps: the keyboard on the slider, a trace line clicked in the console.
  await page.focus('#step');
  await page.keyboard.press('ArrowRight');
  await waitFor('ArrowRight on the slider', () => document.getElementById('position').textContent === 'step 2 of 15');
  await (await page.$$('#screen .trace'))[7].click();
  await waitFor('a click on trace line 8',
    () => document.getElementById('position').textContent === 'step 8 of 15' &&
      document.querySelectorAll('#screen .trace')[7].classList.contains('chosen') &&
      document.getElementById('bracket-caption').textContent.includes('[1.4140625, 1.421875]'));

  await page.focus('#line');
  await page.keyboard.press('Enter');
  await endsWith(0);
  await screenShows(upToPause + '\n', 'after the last Enter');

  // Above the limit the bracket stalls on neighbouring floats.
  await runAgain('1048576.125');
  await figureEnds('1048576.125');
  const above = await rows();
  const traceLines = (await text('#screen')).split('\n').filter((l) => l.startsWith(' xl xr ')).length;
  if (above.length !== traceLines) fail(`${above.length} steps in the figure, ${traceLines} trace lines`);
  const stall = await text('#ending');
  if (!stall.includes(`after ${above.length} steps its ends 1024 and 1024.00012 are neighbouring floats`)) {
    fail(`the figure does not tell the stall: "${stall}"`);
  }
  await page.keyboard.press('Enter');
  await endsWith(0);

  // NaN takes no step.
  await runAgain('nan');
  await figureEnds('nan');
  if ((await rows()).length !== 0 || !(await text('#ending')).includes('no step at all')) {
    fail(`nan: ${(await rows()).length} steps, "${await text('#ending')}"`);
  }
  await page.keyboard.press('Enter');
  await endsWith(0);

  // 5000000, for the picture of a stall.
  await runAgain('5000000');
  await figureEnds('5000000');
  await (await page.$('#figure')).screenshot({ path: `${shotDir}/figure-5000000-${browserName}.png` });
  await accessible('after 5000000');
  await page.keyboard.press('Enter');
  await endsWith(0);

  // Text that is not a number.
  await runAgain('twee');
  await endsWith(1);
  await screenShows(prompt + 'twee\nwortel: no number read\n', 'after twee');
  if (!(await page.$eval('#figure', (figure) => figure.hidden))) fail('a figure without a number');

  // After the end, a number typed starts the next run at once; so does one typed at the pause,
  // which ends the run as in a terminal (the pause takes its characters) before the next starts.
  await page.keyboard.type('547');
  await page.keyboard.press('Enter');
  await waitFor('547 typed after the end: a new run', (start) => document.getElementById('screen').textContent.startsWith(start),
    `${prompt}547\n we lossen op: x^2 - 547.000000 =0  \n xl xr 0.000000 273.500000\n`);
  await figureEnds('547 typed after the end');
  if ((await text('#position')) !== 'step 1 of 23') fail(`547 typed after the end: ${await text('#position')}`);
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await screenShows(upToPause, 'a number typed at the pause');
  await figureEnds('2 typed at the pause');
  await page.keyboard.press('Enter');
  await endsWith(0);

  // The same page straight from the disk, as a saved copy opens: no server needed. In a
  // page of its own, as a person opens a file, not by leaving the served one.
  await page.close();
  page = await watched();
  await page.goto(`file://${siteDir}/index.html`);
  await screenShows(prompt, 'opened from file://');
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await figureEnds('9 from file://');
  if ((await rows()).length !== 17) fail(`9 from file://: ${(await rows()).length} steps, not 17`);

  // A host that does not know WebAssembly's type gives wortel.wasm a generic one: the
  // browser then refuses to compile it as it comes in, and the page compiles it whole.
  const untyped = await serve(siteDir, { typesOf: { '.wasm': 'application/octet-stream' } });
  try {
    await page.goto(untyped.url);
    await screenShows(prompt, 'wortel.wasm as application/octet-stream');
    await page.keyboard.type('9');
    await page.keyboard.press('Enter');
    await figureEnds('9 with wortel.wasm as application/octet-stream');
  } finally {
    untyped.close();
  }

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);

  // A host without wortel.wasm: the page says that the program could not be loaded, in a page
  // not watched for errors (the browser reports the missing file as one).
  const lacking = await serve(siteDir, { without: ['wortel.wasm'] });
  try {
    await page.close();
    page = await browser.newPage();
    await page.goto(lacking.url);
    await waitUntilShown(page, 'without wortel.wasm', () => document.getElementById('status').textContent ===
      'The program could not be loaded (wortel.wasm): reload the page.' && document.getElementById('line').disabled);
  } finally {
    lacking.close();
  }
  console.log(`page test in ${browserName}: ok (${url}, screenshots in ${shotDir})`);
} finally {
  await browser.close();
  site.close();
}
