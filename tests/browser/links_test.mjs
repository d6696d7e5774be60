// Links to the wortel page: a fragment in the address is a line typed into the program, and a
// step after the last '@' is the step the figure shows. In Debian's Chromium or Firefox ESR,
// headless (site.mjs), the page served from 127.0.0.1 and opened from file://.
//
//   node links_test.mjs chromium|firefox SITE_DIR CONSOLE_PROGRAM SCREENSHOT_DIR
//
// CONSOLE_PROGRAM is the console program built for node (wortel.js): each fragment's run on
// the page must show what that program prints for the same line typed into a terminal,
// byte for byte. Any error the page reports, and anything its Content-Security-Policy
// blocks, fails the test.
import { spawnSync } from 'node:child_process';
import {
  axeViolations, launchBrowser, positionIs, serve, statusIs as statusShown, textOf, waitFor as waitUntilShown,
  watchedPage,
} from './site.mjs';

const [browserName, siteDir, consoleProgram, shotDir] = process.argv.slice(2);
const prompt = ' geef de wortelsq  \n';

function fail(message) {
  throw new Error(message);
}

// What a terminal shows for a line typed into the console program: its output with the
// typed line echoed after the prompt, and its errors after that.
function terminalShows(typed) {
  const run = spawnSync(process.execPath, [consoleProgram], { input: `${typed}\n`, encoding: 'utf8' });
  if (!run.stdout.startsWith(prompt)) fail(`${consoleProgram} did not start with the prompt`);
  return prompt + typed + '\n' + run.stdout.slice(prompt.length) + run.stderr;
}

// Fragments as a person may write or paste them, the line each one types, and where the run
// then stands: waiting at the pause (status ''), or ended with an exit status.
const markup = '<img src=x onerror="document.title=\'inserted\'">';
const typedLinks = [
  { fragment: '2', typed: '2', status: '' },
  { fragment: 'twee', typed: 'twee', status: 1 },
  { fragment: '7'.repeat(10000), typed: '7'.repeat(10000), status: '' },
  { fragment: markup, typed: markup, status: 1 },
  { fragment: '%2D.5e1', typed: '-.5e1', status: '' },             // percent-encoded
  { fragment: '2%408', typed: '2@8', status: 0 },                   // an '@' of the line itself
  { fragment: '%E0%A4%A', typed: '%E0%A4%A', status: 1 },           // not percent-encoding
  { fragment: '1e5@3', typed: '1e5', status: '' },
];

const site = await serve(siteDir);
const browser = await launchBrowser(browserName);
const errors = [];
let page;
try {
  const text = (selector) => textOf(page, selector);
  const waitFor = (what, check, ...args) => waitUntilShown(page, what, check, ...args);
  const addressIs = (fragment, what) => waitFor(`${what}: the address ends in "${fragment}"`,
    (f) => location.hash === f && (f !== '' || !location.href.includes('#')), fragment);
  const showsStep = (position, what) => positionIs(page, position, what);
  const statusIs = (status, what) => statusShown(page, status, what);
  async function open(address) {
    if (page) await page.close();
    page = await watchedPage(browser, errors);
    await page.goto(address);
  }

  // Each fragment types its line and nothing else, as the console program reads it; the
  // address the page then shows opens the same again.
  for (const { fragment, typed, status } of typedLinks) {
    const expected = terminalShows(typed);
    let address = `${site.url}#${fragment}`;
    for (const what of [`#${fragment.slice(0, 40)}`, `#${fragment.slice(0, 40)}, reopened`]) {
      await open(address);
      await waitFor(`${what}: the screen shows the console's run`,
        (t) => document.getElementById('screen').textContent === t, expected);
      await new Promise((resolve) => setTimeout(resolve, 300));
      await statusIs(status, what);
      const inserted = await page.evaluate(() => document.querySelectorAll('img, [onerror]').length);
      if (inserted || (await page.title()) === 'inserted') fail(`${what}: markup went into the page`);
      address = page.url();
    }
  }

  // What the program read of a line, said beside the console in the page's language, where the
  // line held more than a number read as typed; the console's bytes stay the program's own.
  const pauseTakes = 'the pause at the end takes those characters instead of waiting for Enter.';
  const reads = [
    { typed: '3,5', en: 'The program read 3 and left ",5" on the line: C reads a decimal point, not a comma: type 3.5.',
      nl: /^Het programma las 3 en liet ",5" op de regel staan: C leest een decimale punt, geen komma: typ 3\.5\.$/ },
    { typed: '2 3', en: `The program read 2 and left " 3" on the line: ${pauseTakes}`, nl: /^Het programma las 2 en liet " 3"/ },
    { typed: '3.5x', en: `The program read 3.5 and left "x" on the line: ${pauseTakes}`, nl: /^Het programma las 3\.5 en liet "x"/ },
    { typed: '0x10', en: '0x10 starts with 0x: C reads it as a hexadecimal number, 16.', nl: /^0x10 begint met 0x: .* 16\.$/ },
    { typed: '1e40', en: '1e40 is beyond the range of a float (about 3.4e38): the program reads it as infinity.',
      nl: /^1e40 valt buiten het bereik van een float .* oneindig\.$/ },
    { typed: '1e-50', en: '1e-50 is closer to 0 than to the smallest float (1.4e-45): the program reads it as 0.',
      nl: /^1e-50 ligt dichter bij 0 .* leest het als 0\.$/ },
    { typed: 'abc', en: 'No number could be read: type digits, such as 2 or 0.25 (with a decimal point), and press Enter.',
      nl: /^Er kon geen getal gelezen worden/ },
    { typed: '2', en: '', nl: /^$/ },
  ];
  for (const { typed, en, nl } of reads) {
    await open(`${site.url}#${encodeURIComponent(typed)}`);
    await waitFor(`${typed}: the screen shows the console's run`,
      (t) => document.getElementById('screen').textContent === t, terminalShows(typed));
    await new Promise((resolve) => setTimeout(resolve, 300));
    const note = () => page.$eval('#read-note', (p) => (p.hidden ? '' : p.textContent));
    if ((await note()) !== en) fail(`${typed}: the page says "${await note()}", not "${en}"`);
    await page.click('#language');
    await waitFor(`${typed}: the page in Dutch`, () => document.documentElement.lang === 'nl');
    if (!nl.test(await note())) fail(`${typed}, in Dutch: the page says "${await note()}"`);
    await page.click('#language');
    if ((await text('#screen')) !== terminalShows(typed)) fail(`${typed}: the console's bytes changed`);
    // The sentence and the words on the screen, unfolded, as a screen reader meets them.
    if (typed === '3,5') {
      await page.click('#glossary summary');
      const found = await axeViolations(page);
      if (found.length) fail(`axe, ${typed} explained, the words unfolded:\n${found.join('\n')}`);
    }
  }

  // 2 at step 8: the figure and its text alternative show step 8; axe finds nothing.
  await open(`${site.url}#2@8`);
  await showsStep('step 8 of 15', '#2@8');
  // Step 8 halves [1.40625, 1.421875] and leaves [1.4140625, 1.421875].
  const chosen = await page.$$eval('#steps tr.chosen', (rows) => rows.map((row) => `${row.cells[1].textContent} ${row.cells[9].textContent}`));
  if (chosen.length !== 1 || chosen[0] !== '1.40625 1.4140625') fail(`#2@8: the chosen row's xl and new xl are ${chosen}`);
  if (!(await text('#bracket-caption')).includes('leaving [1.4140625, 1.421875]')) {
    fail(`#2@8: the caption says ${await text('#bracket-caption')}`);
  }
  await addressIs('#2@8', '#2@8 as opened');
  const violations = await axeViolations(page);
  if (violations.length) fail(`axe, #2@8:\n${violations.join('\n')}`);
  await page.screenshot({ path: `${shotDir}/link-2-at-8-${browserName}.png` });

  // Stepping keeps the address on what is shown; the last step needs no '@'.
  await page.focus('#step');
  await page.keyboard.press('ArrowLeft');
  await showsStep('step 7 of 15', 'ArrowLeft');
  await addressIs('#2@7', 'after ArrowLeft');
  await (await page.$$('#screen .trace'))[14].click();
  await showsStep('step 15 of 15', 'trace line 15');
  await addressIs('#2', 'at the last step');
  await page.click('#previous');
  await addressIs('#2@14', 'after "Previous step"');

  // The link copied is the address of what is shown.
  const here = page.url();
  if (browserName === 'chromium') {
    await browser.defaultBrowserContext().overridePermissions(site.url,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  await page.click('#copy-link');
  await waitFor('"Copy link"', () => document.getElementById('copied').textContent !== '');
  const copied = await text('#copied');
  console.log(`"Copy link" says: ${copied.slice(0, 80)}`);
  if (copied === 'Link copied.') {
    if (browserName === 'chromium') {
      const clipboard = await page.evaluate(() => navigator.clipboard.readText());
      if (clipboard !== here) fail(`"Copy link" copied ${clipboard}, not ${here}`);
    }
  } else if (copied !== `The link: ${here}`) {
    fail(`"Copy link" says "${copied}" at ${here}`);
  }

  // Opening that address shows the same step; a step beyond the last is the last.
  await open(here);
  await showsStep('step 14 of 15', `${here} opened`);
  await open(`${site.url}#2@99`);
  await showsStep('step 15 of 15', '#2@99');
  await addressIs('#2', '#2@99 as shown');

  // Enter at the pause ends the run, as without a link.
  await page.keyboard.press('Enter');
  await statusIs(0, 'Enter at the pause');
  await waitFor('the screen after Enter', (t) => document.getElementById('screen').textContent === t,
    terminalShows('2') + '\n');

  // No fragment, or an empty one: the page waits for its number, as it always has. What is
  // typed goes into the address; starting again leaves the page without a fragment.
  for (const address of [site.url, `${site.url}#`]) {
    await open(address);
    await waitFor(`${address}: the prompt alone`, (t) => document.getElementById('screen').textContent === t, prompt);
    await new Promise((resolve) => setTimeout(resolve, 300));
    if ((await text('#screen')) !== prompt || (await text('#status')) !== '') fail(`${address}: something was typed`);
  }
  await page.keyboard.type('5000000');
  await page.keyboard.press('Enter');
  await addressIs('#5000000@1', 'after typing 5000000: its first step');
  await page.keyboard.press('Enter');
  await statusIs(0, '5000000');
  await page.click('#again');
  await addressIs('', 'after "Start again"');

  // A fragment typed into the address bar of the open page opens it there.
  await page.evaluate(() => { location.hash = '9@3'; });
  await showsStep('step 3 of 17', 'a new fragment on the open page');

  // From the disk, as a saved copy opens: the link and the address work there too.
  await open(`file://${siteDir}/index.html#2@8`);
  await showsStep('step 8 of 15', 'file:// #2@8');
  await page.click('#next');
  await addressIs('#2@9', 'file://, after "Next step"');
  // The read explained from the disk too: the module's reader answers there as well.
  await open(`file://${siteDir}/index.html#3%2C5`);
  await waitFor('file://, 3,5 explained', (t) => document.getElementById('read-note').textContent === t, reads[0].en);

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
  console.log(`link test in ${browserName}: ok (${site.url}, screenshot in ${shotDir})`);
} finally {
  await browser.close();
  site.close();
}
