// The check of a learner's own output, in a real browser (Debian's Chromium or Firefox ESR,
// headless, site.mjs): the panel opened, the grader's learners' outputs pasted (each
// compiled for node by this build: tests/browser/learners.mjs), each given its verdict; a
// file with Windows line ends and the echoed number is exact; a paste and the same text as a
// file get the same verdict and findings, "Yours" showing the bytes pasted; an output cut off
// said to be; the first difference marked at the right line; the figure at the step where the
// numbers first differ, with the learner's bracket beside the program's, a legend, and no
// label on another or on the axes' numbers; the verdict in view and focused after Check, on a
// laptop and a phone; the panel within a phone's width, every control of it at least 24 px;
// the inputs to try as links; Dutch; axe; then the exercise's page, printed on A4 and Letter
// in both languages, with and without the mistakes, each section whole on its page and each
// mistake whole in its column (pdftotext reads the PDF back). Served from 127.0.0.1, and
// opened from file:// in a dark browser.
//
//   node check_test.mjs chromium|firefox SITE_DIR LEARNERS_DIR CONSOLE_PROGRAM SCREENSHOT_DIR
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { learnerNames, learnerOutput, siteChecker } from './learners.mjs';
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

const errors = [];
const site = await serve(siteDir);
const scratch = mkdtempSync(join(tmpdir(), 'wortel-check-'));
const browsers = [];

// A printed sheet read back by pdftotext, page by page: each page's words in reading order
// (line by line, left to right), blanks and the bullets of lists (text in Firefox's PDF, which
// the page's own text has not) left out.
const squash = (text) => text.normalize('NFKC').replace(/\s+/g, '');
const entities = { lt: '<', gt: '>', amp: '&', quot: '"', apos: "'" };
function sheetPages(pdf) {
  const file = join(scratch, 'sheet.pdf');
  writeFileSync(file, pdf);
  const read = spawnSync('pdftotext', ['-bbox', file, '-'], { encoding: 'utf8' });
  if (read.status !== 0) fail(`pdftotext: ${read.error ?? read.stderr}`);
  return [...read.stdout.matchAll(/<page [^>]*>([\s\S]*?)<\/page>/g)].map(([, body]) => {
    const words = [...body.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)<\/word>/g)]
      .map(([, x, top, bottom, text]) => ({ x: Number(x), y: (Number(top) + Number(bottom)) / 2, text }));
    const lines = [];
    for (const word of words.sort((a, b) => a.y - b.y)) {
      const line = lines.at(-1);
      if (line && word.y - line[0].y < 3) line.push(word);
      else lines.push([word]);
    }
    return squash(lines.map((line) => line.sort((a, b) => a.x - b.x).map((word) => word.text).join('')).join(''))
      .replace(/&(\w+);/g, (_, name) => entities[name]).replace(/•/g, '');
  });
}
// The page (0-based) on which a text stands whole, or -1.
const pageOf = (pages, text) => pages.findIndex((page) => page.includes(squash(text)));

// What the judge itself says of an output, under node: whether it tells an output cut off.
const judge = await siteChecker(siteDir);
const { read: readPaste } = createRequire(import.meta.url)(join(siteDir, 'check.js'));
const { table: sentences } = createRequire(import.meta.url)(join(siteDir, 'texts.js'));
const cutOff = (input, output) => judge.check(input, readPaste(output, input, judge.expected(input)), 'en')
  .judgement.findings.find((f) => f.id === 'cut-off')?.detail ?? null;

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

    // What the panel said: the verdict's kind, the mistakes named, every finding listed, the
    // notes on what was set aside, the first difference, and "Yours" line by line.
    const said = () => page.evaluate(() => ({
      kind: document.querySelector('#check-result .verdict').className.replace('verdict ', ''),
      ids: [...document.querySelectorAll('#check-result li code')].map((code) => code.textContent),
      findings: [...document.querySelectorAll('#check-result li')].map((li) => li.textContent),
      cut: document.querySelector('#check-result .cut')?.textContent ?? '',
      text: document.getElementById('check-result').textContent,
      setAside: [...document.querySelectorAll('#check-set-aside li')].map((li) => li.textContent),
      first: document.getElementById('check-first').textContent,
      marked: [...document.querySelectorAll('#check-lines tbody th')].find((th) => th.textContent.startsWith('▶'))
        ?.textContent ?? '',
      role: document.getElementById('check-result').getAttribute('role'),
      yours: [...document.querySelectorAll('#check-lines tbody tr')].map((row) => ({
        differs: row.classList.contains('differs'), none: row.cells[2].classList.contains('none'), text: row.cells[2].textContent,
      })),
      step: Number(document.getElementById('check-to-figure')?.textContent.match(/\d+/)[0] ?? 0),
    }));
    // The panel's verdict in the window, with the focus (a screen reader reads it out).
    const verdictInView = (what) => page.evaluate(() => {
      const verdict = document.querySelector('#check-result .verdict');
      const box = verdict.getBoundingClientRect();
      return box.top >= 0 && box.bottom <= innerHeight && document.activeElement === verdict;
    }).then((seen) => seen || fail(`${what} (${where}): the verdict out of view or without the focus`));
    // Marks the figure's plot, which a drawing replaces: the figure after it is the next run's.
    const markFigure = () => page.$eval('#bracket-plot', (svg) => svg.append(document.createElementNS(svg.namespaceURI, 'g')
      .appendChild(Object.assign(document.createElementNS(svg.namespaceURI, 'desc'), { textContent: 'stale' })).parentNode));
    const figureAtLearner = (what, step) => waitFor(page, what, (k) => !document.querySelector('#bracket-plot desc') &&
      document.getElementById('step').value === String(k) && document.querySelectorAll('#bracket-plot .learner').length === 2, step);
    // The plot's labels: none on another, none on the axes' numbers; the legend names both brackets.
    async function labelsClear(what) {
      const shown = await page.evaluate(() => {
        const plot = document.getElementById('bracket-plot');
        const boxes = (nodes) => [...nodes].filter((t) => t.textContent !== '').map((t) => [t.textContent, t.getBoundingClientRect()]);
        const labels = boxes(plot.querySelectorAll(':scope > text'));
        const ticks = boxes(plot.querySelectorAll('.axes text'));
        const meet = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
        return {
          crossed: labels.flatMap(([a, r], i) => [...labels.slice(i + 1), ...ticks].filter(([, q]) => meet(r, q)).map(([b]) => `${a} on ${b}`)),
          legend: document.getElementById('bracket-legend').checkVisibility() ? document.getElementById('bracket-legend').textContent : '',
        };
      });
      if (shown.crossed.length) fail(`${what} (${where}): labels on each other or on the axes' numbers: ${shown.crossed}`);
      if (!/wortel’s bracket after step \d+.*your program’s bracket after step \d+/.test(shown.legend)) {
        fail(`${what} (${where}): the legend ${JSON.stringify(shown.legend)}`);
      }
    }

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
      return said();
    }
    // The same, as a file opened (named `name`), which is checked at once.
    async function checkFile(input, output, name) {
      const file = join(scratch, name);
      writeFileSync(file, output);
      await page.$eval('#check-result', (node) => node.replaceChildren());
      await page.$eval('#check-number', (node, value) => { node.value = value; }, input);
      // The box emptied first: the file's text is then the only one with trace lines in it.
      await page.$eval('#check-output', (node) => {
        node.value = '';
        node.dispatchEvent(new Event('input'));
      });
      await (await page.$('#check-file')).uploadFile(file);
      await verdictShown(`the verdict on the file ${name}`);
      if (!(await page.$eval('#check-output', (node) => node.value.includes('xl xr')))) fail(`the file ${name} not shown`);
      return said();
    }
    // "Yours" is the output as the learner's program printed it (`printed`): where the two
    // lines differ, with blanks and line ends made visible; where they are the same, as it
    // stands, with wortel's line end.
    function yoursIs(shown, input, printed, what) {
      const wanted = programOutput(input).split(/(?<=\n)/);
      const yours = shown.yours.filter((row) => !row.none).map((row, i) => (row.differs
        ? row.text.replace(/·/g, ' ').replace(/⏎/g, '\n') : row.text + (wanted[i]?.endsWith('\n') ? '\n' : ''))).join('');
      if (yours !== printed) fail(`${what} (${where}): "Yours" shows ${JSON.stringify(yours)}, not ${JSON.stringify(printed)}`);
    }

    // Each learner on the first input to try that shows its mistake (the exact ones on 2):
    // its verdict, and the first difference at the line where the two outputs first differ;
    // served, the figure at that step, its labels clear of each other.
    const names = served ? learnerNames(learners) : ['float-arithmetic', 'exact-functions'];
    for (const name of names) {
      const mistake = name.replace(/^texts-and-/, '');
      const input = inputs.find((i) => i.mistakes.includes(mistake))?.input ?? '2';
      const { output, ended } = learnerOutput(learners, name, input === '5000000' ? '547' : input);
      if (!ended) fail(`${name} did not end`);
      const shownInput = input === '5000000' ? '547' : input;
      if (served) await markFigure();
      const answer = await check(shownInput, output);
      const first = firstDifference(programOutput(shownInput), output);
      const what = `${name} on ${shownInput} (${where}): ${JSON.stringify({ ...answer, yours: undefined })}`;
      if (answer.role !== 'status') fail(`the verdict is not a status for a screen reader: ${what}`);
      if (name.startsWith('exact-') || (input === '5000000')) {
        if (answer.kind !== 'exact' || first !== 0) fail(`not exact: ${what}`);
        continue;
      }
      if (answer.kind !== 'mistake' || answer.ids[0] !== mistake) fail(`not the mistake ${mistake}: ${what}`);
      if (answer.marked !== `▶ ${first}`) fail(`the first difference is not marked at line ${first}: ${what}`);
      if (name.startsWith('texts-') && !/the trace line/.test(answer.text)) fail(`the texts not named: ${what}`);
      if (served) {
        yoursIs(answer, shownInput, output, name);
        await figureAtLearner(`${name}: the figure at step ${answer.step}`, answer.step);
        await labelsClear(`${name} at step ${answer.step}`);
      }
    }

    // An output no mistake of the catalogue prints (the result's last digit changed): the part
    // of the program and the step where it shows.
    const outside = await check('2', programOutput('2').replace('1.414215', '1.414216'));
    const listed = await page.$$eval('#check-result li', (items) => items.map((li) => li.textContent));
    if (outside.kind !== 'unknown' || !listed.some((text) => /^result, step \d+: /.test(text))) {
      fail(`no part and step for an output outside the catalogue (${where}): ${JSON.stringify(listed)}`);
    }

    // Windows line ends and the echoed number, in a file opened: exact, and what was set aside said.
    const program = programOutput('2');
    const [prompt, ...rest] = program.split(/(?<=\n)/);
    const fromFile = await checkFile('2', (prompt + '2\n' + rest.join('')).replace(/\n/g, '\r\n'), 'uit.txt');
    if (fromFile.kind !== 'exact' || fromFile.setAside.length !== 2) fail(`a file with \\r\\n and the echo: ${JSON.stringify(fromFile)}`);
    await verdictInView('after a file is opened');
    // A paste as a terminal shows it: the echo, the Enter after the pause, the blanks dropped.
    const pasted = (prompt + '2\n' + rest.join('') + '\n').replace(/ +\n/g, '\n');
    if ((await check('2', pasted)).kind !== 'exact') fail('a terminal\'s paste of the program\'s output is not exact');

    if (served) {
      // A paste and a file of the same text: the same verdict and findings, and "Yours" the
      // bytes pasted (but for the Enter after the pause, set aside), blanks as they came: none
      // where the program's output lost them in a copy; the program's own line end after the
      // pause one finding, with the Enter's empty line after it set aside.
      const texts = [
        ['2', program.replace(/ +\n/g, '\n') + '\n', program.replace(/ +\n/g, '\n')],
        ['547', programOutput('547') + '\n\n', programOutput('547') + '\n'],
        ['547', learnerOutput(learners, 'texts-and-float-arithmetic', '547').output, null],
      ];
      for (const [i, [input, text, printed]] of texts.entries()) {
        const asPasted = await check(input, text);
        const asFile = await checkFile(input, text, `same-${i}.txt`);
        const what = `the same text pasted and as a file, ${JSON.stringify(text.slice(-40))}`;
        for (const key of ['kind', 'ids', 'findings', 'cut', 'first']) {
          if (JSON.stringify(asPasted[key]) !== JSON.stringify(asFile[key])) {
            fail(`${what}: ${key} ${JSON.stringify(asPasted[key])} pasted, ${JSON.stringify(asFile[key])} as a file`);
          }
        }
        yoursIs(asPasted, input, printed ?? text, what);
        if (i === 1 && JSON.stringify(asPasted.findings) !== JSON.stringify(['the pause prompt (line 27): a line end too many: ' +
          'expected «type·enter·to·continue», got «type·enter·to·continue⏎»'])) {
          fail(`${what}: the Enter at the pause found ${JSON.stringify(asPasted.findings)}`);
        }
      }

      // An output cut off (the first eight lines of a learner's, on 0.25): said to be, where it
      // ends and what it lacks, and the mistake its trace lines show still named.
      const cut = learnerOutput(learners, 'no-raise-below-1', '0.25').output.split(/(?<=\n)/).slice(0, 8).join('');
      const detail = cutOff('0.25', cut);
      if (detail === null) fail(`an output cut off: the judge does not say so`);
      const answer = await check('0.25', cut);
      if (answer.cut !== sentences.en.checkCut(detail) || answer.kind !== 'mistake' ||
        answer.ids[0] !== 'no-raise-below-1') {
        fail(`an output cut off: ${JSON.stringify({ ...answer, yours: undefined })}`);
      }
    }

    // The figure at the step where the numbers first differ (547's last: its address names no
    // step): both brackets, and the caption. Served, on a laptop's width and a phone's, the
    // verdict in view after Check, the labels clear, and the way to the figure.
    const wrong = learnerOutput(learners, 'float-arithmetic', '547').output;
    for (const width of served ? [1366, 390] : [null]) {
      const size = width ? `${width} px` : 'the window';
      if (width) await page.setViewport({ width, height: 800 });
      await markFigure();
      await check('547', wrong);
      await figureAtLearner(`the figure at step 23 with the learner's bracket (${size}, ${where})`, 23);
      if (!width) continue;
      await verdictInView(`after Check, ${size}`);
      await labelsClear(`547 at step 23, ${size}`);
      await page.click('#check-to-figure');
      await waitFor(page, `${size}: the figure's step brought into view`, () => {
        const plot = document.getElementById('bracket-plot').getBoundingClientRect();
        return plot.top >= 0 && plot.bottom <= innerHeight && document.activeElement === document.getElementById('step');
      });
    }
    const caption = await textOf(page, '#bracket-caption');
    if (!caption.includes('Your program printed xl = 23.387966, xr = 23.388031 after step 23, where wortel prints ' +
      '23.388031, 23.388098.')) {
      fail(`the caption does not say the learner's bracket: ${caption}`);
    }
    if (served) {
      // On phones' widths the panel stays within the screen, the two outputs read without
      // scrolling sideways, and every control is at least 24 px each way (WCAG 2.5.8).
      for (const width of [320, 390, 414]) {
        await page.setViewport({ width, height: 800 });
        const fits = await page.evaluate(async () => {
          await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
          const panel = document.getElementById('check');
          const box = panel.getBoundingClientRect();
          return {
            scrolls: [panel, ...panel.querySelectorAll('.table')].filter((n) => n.scrollWidth > n.clientWidth + 1).map((n) => n.id || n.className),
            outside: [...panel.querySelectorAll('*')].filter((node) => {
              const r = node.getBoundingClientRect();
              return r.width > 0 && (r.left < box.left - 1 || r.right > box.right + 1);
            }).map((node) => `${node.id || node.tagName}: ${node.textContent.slice(0, 30)}`),
            small: [...panel.querySelectorAll('input, textarea, button, select, summary')].filter((node) => node.checkVisibility())
              .map((node) => [node.id || node.tagName, node.getBoundingClientRect().width, node.getBoundingClientRect().height])
              .filter(([, w, h]) => w < 24 || h < 24),
            page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
          };
        });
        if (fits.scrolls.length || fits.outside.length || fits.page > 0) fail(`${width} px: the panel overflows: ${JSON.stringify(fits)}`);
        if (fits.small.length) fail(`${width} px: controls under 24 px: ${JSON.stringify(fits.small)}`);
        if (width === 390) await accessible('the panel with a verdict, 390 px');
      }
      await page.setViewport({ width: 1200, height: 900 });
    }
    // Another step: no learner's bracket there.
    await page.click('#previous');
    await waitFor(page, 'step 22 without the learner\'s bracket', () =>
      document.getElementById('step').value === '22' && document.querySelectorAll('#bracket-plot .learner').length === 0 &&
      document.getElementById('bracket-legend').hidden);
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

    // The exercise, from the panel's link, in the page's language.
    const href = await page.$eval('#exercise-link', (a) => a.href);
    await page.goto(href);
    const filled = (what) => waitFor(page, what, () => document.querySelectorAll('#inputs li').length === 5 &&
      document.getElementById('session').textContent.startsWith(' geef de wortelsq  \n2\n') &&
      document.querySelector('#texts td').textContent === '·geef·de·wortelsq··⏎');
    await filled('the exercise filled in');
    await accessible('the exercise');
    const ids = [...new Set(inputs.flatMap((i) => i.mistakes))];
    // The sheet as printed: the learner's on one or two pages, each section on one, the page's
    // address given; without the mistakes, none of their names; with them, each whole, on
    // pages of their own after the learner's (some forty mistakes take more than one).
    async function printed(what, formats) {
      const sheet = await page.evaluate(() => ({
        sections: [...document.querySelectorAll('main > section')].filter((s) => !s.hidden)
          .map((s) => ({ heading: s.querySelector('h1, h2').textContent, text: s.innerText, teacher: s.id === 'mistakes-section' })),
        mistakes: [...document.querySelectorAll('#mistakes li')].filter((li) => li.checkVisibility()).map((li) => li.innerText),
        address: document.getElementById('page-address').textContent,
      }));
      for (const format of formats) {
        const pages = sheetPages(await page.pdf({ format }));
        const on = `${what}, ${format} (${where})`;
        const teacherSection = sheet.sections.find((section) => section.teacher);
        const learnerPages = sheet.mistakes.length ? pageOf(pages, teacherSection.heading) : pages.length;
        if (learnerPages < 1 || learnerPages > 2) fail(`${on}: the learner's part printed on ${learnerPages} pages of ${pages.length}`);
        for (const { heading, text, teacher } of sheet.sections) {
          const [start, end] = [pageOf(pages, heading), pageOf(pages, squash(text).slice(-30))];
          if (teacher) {
            // The teacher's part: from a page of its own to the last.
            if (start !== learnerPages || end !== pages.length - 1) fail(`${on}: the mistakes on pages ${start + 1} to ${end + 1} of ${pages.length}`);
            continue;
          }
          if (start < 0 || start !== end) fail(`${on}: the section "${heading}" starts on page ${start + 1} and ends on ${end + 1}`);
          if (start >= learnerPages) fail(`${on}: the section "${heading}" on page ${start + 1}, among the mistakes`);
        }
        for (const mistake of sheet.mistakes) if (pageOf(pages, mistake) < 0) fail(`${on}: a mistake split: ${mistake}`);
        if (pageOf(pages, sheet.address) < 0) fail(`${on}: the page's address ${sheet.address} not printed`);
        const named = ids.filter((id) => pages.some((text) => text.includes(id)));
        if (sheet.mistakes.length === 0 && named.length) fail(`${on}: mistakes printed without being asked for: ${named}`);
        if (sheet.mistakes.length > 0 && named.length !== ids.length) fail(`${on}: only ${named} of the mistakes printed`);
      }
    }
    if (served) {
      // The teacher's address for the sheet, kept in the link; then each language with the
      // mistakes and without, on A4 and on Letter (in Firefox, whose PDF takes 2 s here, English
      // with the mistakes on A4 and Dutch without them on Letter: each language, each choice and
      // each paper once).
      const address = 'https://school.example/wiskunde/wortel/';
      await page.$eval('#address', (node, value) => {
        node.value = value;
        node.dispatchEvent(new Event('input'));
      }, address);
      await page.reload();
      await filled('the exercise reloaded');
      const given = await page.evaluate(() => [document.getElementById('page-address').textContent,
        document.querySelector('#inputs a').getAttribute('href'), location.hash]);
      if (given.join(' ') !== `${address} ${address}#0.25 #en&page=${encodeURIComponent(address)}`) fail(`the teacher's address: ${given}`);
      for (const language of ['en', 'nl']) {
        for (const mistakes of [false, true]) {
          await waitFor(page, `the exercise, ${language}, mistakes ${mistakes}`, (l, m) => document.documentElement.lang === l &&
            document.getElementById('mistakes-section').hidden === !m && document.querySelectorAll('#mistakes li').length > 0, language, mistakes);
          const formats = browserName !== 'firefox' ? ['A4', 'Letter']
            : (language === 'en') === mistakes ? [language === 'en' ? 'A4' : 'Letter'] : [];
          await printed(`${language}, ${mistakes ? 'with' : 'without'} the mistakes`, formats);
          await page.click('#with-mistakes');
        }
        await page.click('#language');
      }
      if (!(await page.evaluate(() => location.hash.startsWith('#en&page=')))) fail('the choices not kept in the address');
      await page.click('#with-mistakes');
      await waitFor(page, 'the mistakes added', () => location.hash.startsWith('#en&mistakes&page=') &&
        document.querySelector('#inputs li').textContent.startsWith('0.25: mistakes '));
    } else {
      // From the disk: the sheet says so beside the address it gives; printed on two pages.
      if (!(await textOf(page, '#address-note')).startsWith('Opened from the disk')) fail('the sheet from the disk gives no word on its address');
      await printed('English', ['A4']);
      await page.click('#language');
      await waitFor(page, 'the exercise in Dutch', () => document.documentElement.lang === 'nl' &&
        document.querySelector('h1').textContent === 'Opdracht: een wortel door bisectie');
      await printed('Dutch', ['A4']);
      await accessible('the exercise in Dutch');
    }
  }
  if (errors.length) fail(`the page reported:\n${errors.join('\n')}`);
  console.log(`${browserName}: the check of a learner's output, served and from file://: passed`);
} finally {
  for (const browser of browsers) await browser.close();
  site.close();
  rmSync(scratch, { recursive: true, force: true });
}
