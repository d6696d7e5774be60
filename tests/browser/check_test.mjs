// The check of a learner's own output, in a real browser (Debian's Chromium or Firefox ESR,
// headless, site.mjs): the panel opened, the grader's learners' outputs pasted (each
// compiled for node by this build: tests/browser/learners.mjs), each given its verdict; a
// file with Windows line ends and the echoed number is exact; the first difference marked
// at the right line; the figure at the step where the numbers first differ, with the
// learner's bracket beside the program's; the inputs to try as links; Dutch; axe; then the
// exercise's page, printed on at most two pages. Served from 127.0.0.1, and opened from
// file:// in a dark browser.
//
//   node check_test.mjs chromium|firefox SITE_DIR LEARNERS_DIR CONSOLE_PROGRAM SCREENSHOT_DIR
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { learnerNames, learnerOutput } from './learners.mjs';
import { axeViolations, launchBrowser, serve, textOf, waitFor, watchedPage } from './site.mjs';

const [browserName, siteDir, learners, consoleProgram, shotDir] = process.argv.slice(2);

function fail(message) {
  throw new Error(message);
}

// The program's own output for a number (the console program, run by node).
const programOutput = (input) =>
  spawnSync(process.execPath, [consoleProgram], { input: `${input}\n\n`, encoding: 'utf8' }).stdout;

// The first line (1-based) in which two outputs differ, worked out here, not by the page.
function firstDifference(a, b) {
  const as = a.split(/(?<=\n)/);
  const bs = b.split(/(?<=\n)/);
  for (let i = 0; i < Math.max(as.length, bs.length); i++) if (as[i] !== bs[i]) return i + 1;
  return 0;
}

// How many pages a PDF has: its page objects, in the file or in its compressed streams.
function pdfPages(pdf) {
  const bytes = Buffer.from(pdf);
  const count = (text) => (text.match(/\/Type\s*\/Page\b(?!s)/g) ?? []).length;
  let pages = count(bytes.toString('latin1'));
  for (const stream of bytes.toString('latin1').matchAll(/stream\r?\n([\s\S]*?)endstream/g)) {
    try {
      pages += count(inflateSync(Buffer.from(stream[1], 'latin1')).toString('latin1'));
    } catch {
      // Not a deflated stream: a font, say.
    }
  }
  return pages;
}

const errors = [];
const site = await serve(siteDir);
const scratch = mkdtempSync(join(tmpdir(), 'wortel-check-'));
const browsers = [];
try {
  for (const { base, dark } of [{ base: site.url, dark: false }, { base: `file://${siteDir}/`, dark: true }]) {
    const served = !base.startsWith('file:');
    const browser = await launchBrowser(browserName, { dark });
    browsers.push(browser);
    const page = await watchedPage(browser, errors);
    const where = served ? 'served' : 'from file://';
    const accessible = async (what) => {
      const violations = await axeViolations(page, served ? {} : { preload: false });
      if (violations.length) fail(`axe, ${what} (${where}):\n${violations.join('\n')}`);
    };
    const verdictShown = (what) => waitFor(page, what, () => document.querySelector('#check-result .verdict') !== null);

    await page.goto(`${base}index.html#2`);
    await page.click('#check summary');
    await waitFor(page, `the inputs to try (${where})`, () => document.querySelectorAll('#inputs-list li').length === 5);
    if ((await page.$eval('#check-number', (n) => n.value)) !== '2') fail('the run\'s own number is not the default');
    const inputs = await page.$$eval('#inputs-list li', (items) => items.map((li) => ({
      input: li.querySelector('a').textContent, href: li.querySelector('a').getAttribute('href'),
      mistakes: [...li.querySelectorAll('code')].map((code) => code.textContent),
    })));

    // Checks what a learner printed for a number, pasted; resolves to what the panel said.
    async function check(input, output) {
      await page.$eval('#check-result', (node) => node.replaceChildren());
      await page.$eval('#check-number', (node, value) => { node.value = value; }, input);
      await page.$eval('#check-output', (node, value) => {
        node.value = value;
        node.dispatchEvent(new Event('input'));
      }, output);
      await page.click('#check-submit');
      await verdictShown(`the verdict on ${input}`);
      return page.evaluate(() => ({
        kind: document.querySelector('#check-result .verdict').className.replace('verdict ', ''),
        ids: [...document.querySelectorAll('#check-result li code')].map((code) => code.textContent),
        text: document.getElementById('check-result').textContent,
        first: document.getElementById('check-first').textContent,
        marked: [...document.querySelectorAll('#check-lines tbody th')].find((th) => th.textContent.startsWith('▶'))
          ?.textContent ?? '',
        role: document.getElementById('check-result').getAttribute('role'),
      }));
    }

    // Each learner on the first input to try that shows its mistake (the exact ones on 2):
    // its verdict, and the first difference at the line where the two outputs first differ.
    const names = served ? learnerNames(learners) : ['float-arithmetic', 'exact-functions'];
    for (const name of names) {
      const mistake = name.replace(/^texts-and-/, '');
      const input = inputs.find((i) => i.mistakes.includes(mistake))?.input ?? '2';
      const { output, ended } = learnerOutput(learners, name, input === '5000000' ? '547' : input);
      if (!ended) fail(`${name} did not end`);
      const shownInput = input === '5000000' ? '547' : input;
      const said = await check(shownInput, output);
      const first = firstDifference(programOutput(shownInput), output);
      const what = `${name} on ${shownInput} (${where}): ${JSON.stringify(said)}`;
      if (said.role !== 'status') fail(`the verdict is not a status for a screen reader: ${what}`);
      if (name.startsWith('exact-') || (input === '5000000')) {
        if (said.kind !== 'exact' || first !== 0) fail(`not exact: ${what}`);
        continue;
      }
      if (said.kind !== 'mistake' || said.ids[0] !== mistake) fail(`not the mistake ${mistake}: ${what}`);
      if (said.marked !== `▶ ${first}`) fail(`the first difference is not marked at line ${first}: ${what}`);
      if (name.startsWith('texts-') && !/the trace line/.test(said.text)) fail(`the texts not named: ${what}`);
    }

    // An output no mistake of the catalogue prints (the result's last digit changed): the part
    // of the program and the step where it shows.
    const outside = await check('2', programOutput('2').replace('1.414215', '1.414216'));
    const said = await page.$$eval('#check-result li', (items) => items.map((li) => li.textContent));
    if (outside.kind !== 'unknown' || !said.some((text) => /^result, step \d+: /.test(text))) {
      fail(`no part and step for an output outside the catalogue (${where}): ${JSON.stringify(said)}`);
    }

    // Windows line ends and the echoed number, in a file opened: exact, and what was set aside said.
    const program = programOutput('2');
    const [prompt, ...rest] = program.split(/(?<=\n)/);
    const file = join(scratch, 'uit.txt');
    writeFileSync(file, (prompt + '2\n' + rest.join('')).replace(/\n/g, '\r\n'));
    await page.$eval('#check-result', (node) => node.replaceChildren());
    await page.$eval('#check-number', (node) => { node.value = '2'; });
    // The box emptied first: the file's text is then the only one with trace lines in it.
    await page.$eval('#check-output', (node) => {
      node.value = '';
      node.dispatchEvent(new Event('input'));
    });
    await (await page.$('#check-file')).uploadFile(file);
    await waitFor(page, 'the file shown', () => document.getElementById('check-output').value.includes('xl xr'));
    await page.click('#check-submit');
    await verdictShown('the verdict on a file with \\r\\n');
    const fromFile = await page.evaluate(() => [document.querySelector('#check-result .verdict').className,
      [...document.querySelectorAll('#check-set-aside li')].map((li) => li.textContent)]);
    if (fromFile[0] !== 'verdict exact' || fromFile[1].length !== 2) fail(`a file with \\r\\n and the echo: ${fromFile}`);
    // A paste as a terminal shows it: the echo, the Enter after the pause, the blanks dropped.
    const pasted = (prompt + '2\n' + rest.join('') + '\n').replace(/ +\n/g, '\n');
    if ((await check('2', pasted)).kind !== 'exact') fail('a terminal\'s paste of the program\'s output is not exact');

    // The figure at the step where the numbers first differ (547's last: its address names no
    // step): both brackets, and the caption.
    const wrong = learnerOutput(learners, 'float-arithmetic', '547').output;
    await check('547', wrong);
    await waitFor(page, `the figure at step 23 with the learner's bracket (${where})`, () =>
      location.hash === '#547' && document.getElementById('step').value === '23' &&
      document.querySelectorAll('#bracket-plot .learner').length === 2 &&
      document.querySelectorAll('#bracket-plot .end').length === 2);
    const caption = await textOf(page, '#bracket-caption');
    if (!caption.includes('Your program printed xl = 23.387966, xr = 23.388031 after step 23, where wortel prints ' +
      '23.388031, 23.388098.')) {
      fail(`the caption does not say the learner's bracket: ${caption}`);
    }
    // Another step: no learner's bracket there.
    await page.click('#previous');
    await waitFor(page, 'step 22 without the learner\'s bracket', () =>
      document.getElementById('step').value === '22' && document.querySelectorAll('#bracket-plot .learner').length === 0);
    await accessible('the panel with a verdict');
    if (served) await page.screenshot({ path: join(shotDir, `check-${browserName}.png`), fullPage: true });

    // Dutch: the verdict and the mistake's sentence in the page's new language.
    await page.click('#language');
    await waitFor(page, 'the verdict in Dutch', () =>
      document.querySelector('#check-result .verdict')?.textContent === 'Je getallen zijn die van een typische fout:' &&
      /afgerond/.test(document.getElementById('check-result').textContent));
    await accessible('the panel in Dutch');
    await page.click('#language');

    // The inputs to try: links that run their number, and fill it in.
    if (inputs.map((i) => i.href).join(' ') !== '#0.25 #547 #5000000 #-4 #2') fail(`the inputs' links: ${JSON.stringify(inputs)}`);
    await page.click('#inputs-list li:nth-child(4) a');
    await waitFor(page, 'the link to -4 run', () => document.getElementById('screen').textContent.includes('-4\n') &&
      document.getElementById('check-number').value === '-4');

    // The exercise, from the panel's link, in the page's language; printed on one or two pages.
    const href = await page.$eval('#exercise-link', (a) => a.href);
    await page.goto(href);
    await waitFor(page, 'the exercise filled in', () => document.querySelectorAll('#inputs li').length === 5 &&
      document.getElementById('session').textContent.startsWith(' geef de wortelsq  \n2\n') &&
      document.querySelector('#texts td').textContent === '·geef·de·wortelsq··⏎');
    await accessible('the exercise');
    const pages = pdfPages(await page.pdf({ format: 'A4' }));
    if (pages < 1 || pages > 2) fail(`the exercise printed on ${pages} pages (${where})`);
    await page.click('#language');
    await waitFor(page, 'the exercise in Dutch', () => document.documentElement.lang === 'nl' &&
      document.querySelector('h1').textContent === 'Opdracht: een wortel door bisectie');
    if (pdfPages(await page.pdf({ format: 'A4' })) > 2) fail(`the Dutch exercise printed on more than two pages (${where})`);
    await accessible('the exercise in Dutch');
  }
  if (errors.length) fail(`the page reported:\n${errors.join('\n')}`);
  console.log(`${browserName}: the check of a learner's output, served and from file://: passed`);
} finally {
  for (const browser of browsers) await browser.close();
  site.close();
  rmSync(scratch, { recursive: true, force: true });
}
