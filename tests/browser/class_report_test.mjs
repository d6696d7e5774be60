// The class's page of wortel-grade --class --html, in a real browser (Debian's Chromium or
// Firefox ESR, headless, site.mjs), opened from file:// under its own content security policy:
// the grader's learners (compiled for node by this build) graded as a class and written by the
// grader's own code (class_report.cpp); the bars' counts against the JSON report's summary, a
// bar chosen by mouse and by keyboard filtering the table to its programs, each column sorted
// both ways, a row opened, its link opening the program's page at the step, the page printed
// with a filter on (its PDF holds the chart and every program), axe; then the page in Dutch.
//
//   node class_report_test.mjs chromium|firefox CLASS_REPORT LEARNERS_DIR SEPARATING_TXT SITE_DIR SHOT_DIR
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { inflateSync } from 'node:zlib';
import { classReport, learnerRuns, separatingInputs } from './classes.mjs';
import { axeViolations, launchBrowser, waitUntil, watchedPage } from './site.mjs';

const [browserName, driver, learners, separating, siteDir, shotDir] = process.argv.slice(2);

function fail(message) {
  throw new Error(message);
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// The text a PDF draws, blanks left out and ligatures (fi, fl) as their letters: each string
// of its pages' content streams, decoded by its font's ToUnicode map where it has one in plain
// sight (Chromium's fonts), else as the bytes it is (Firefox's, whose ASCII is ASCII). The
// text that Chromium gives a ligature (ActualText) is left out: the ligature's glyph says it.
export function pdfText(pdf) {
  const bytes = Buffer.from(pdf).toString('latin1');
  const objects = new Map();
  for (const m of bytes.matchAll(/(\d+) 0 obj\b([\s\S]*?)endobj/g)) objects.set(m[1], m[2]);
  const streamOf = (body) => {
    const m = /stream\r?\n([\s\S]*?)endstream/.exec(body);
    if (!m) return '';
    try {
      return inflateSync(Buffer.from(m[1], 'latin1')).toString('latin1');
    } catch {
      return '';
    }
  };
  const maps = new Map();  // a font's resource name: its codes' text
  for (const body of objects.values()) {
    const fonts = /\/Font\s*<<([\s\S]*?)>>/.exec(body);
    for (const [, name, number] of fonts ? fonts[1].matchAll(/\/([^\s/]+)\s+(\d+) 0 R/g) : []) {
      const unicode = /\/ToUnicode\s+(\d+) 0 R/.exec(objects.get(number) ?? '');
      if (!unicode) continue;
      const cmap = streamOf(objects.get(unicode[1]) ?? '');
      const map = new Map();
      const text = (hex) => String.fromCodePoint(...hex.match(/.{4}/g).map((h) => parseInt(h, 16)));
      const sections = (kind) => [...cmap.matchAll(new RegExp(`begin${kind}([\\s\\S]*?)end${kind}`, 'g'))].map((m) => m[1]).join(' ');
      for (const [, code, to] of sections('bfchar').matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) map.set(parseInt(code, 16), text(to));
      for (const [, low, high, to] of sections('bfrange').matchAll(/<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>\s*<([0-9A-Fa-f]+)>/g)) {
        for (let c = parseInt(low, 16); c <= parseInt(high, 16); c++) {
          map.set(c, String.fromCodePoint(parseInt(to, 16) + c - parseInt(low, 16)));
        }
      }
      maps.set(name, map);
    }
  }
  let text = '';
  for (const body of objects.values()) {
    const content = streamOf(body);
    if (!/\bBT\b/.test(content)) continue;
    let font = null;
    const tokens = /\/ActualText\s*(?:<[^>]*>|\((?:\\[\s\S]|[^\\)])*\))|\/([^\s/[\]()<>]+)\s+[-\d.]+\s+Tf|<([0-9A-Fa-f]*)>|\(((?:\\[\s\S]|[^\\)])*)\)/g;
    for (const [whole, name, hex, literal] of content.matchAll(tokens)) {
      if (whole.startsWith('/ActualText')) continue;
      if (name) {
        font = maps.get(name) ?? null;
      } else if (hex !== undefined) {
        const codes = font ? hex.match(/.{4}/g) ?? [] : hex.match(/.{2}/g) ?? [];
        text += codes.map((c) => (font ? font.get(parseInt(c, 16)) ?? '' : String.fromCharCode(parseInt(c, 16)))).join('');
      } else {
        text += literal.replace(/\\([0-7]{1,3}|[\s\S])/g, (_, e) => (/^[0-7]+$/.test(e) ? String.fromCharCode(parseInt(e, 8)) : e));
      }
    }
  }
  return text.normalize('NFKC').replace(/\s+/g, '');
}

const inputs = separatingInputs(separating);
const runs = learnerRuns(learners, inputs);
const programs = [...runs].map(([name, r]) => ({ name: `${name}.c`, runs: r }));
programs.push({ name: 'broken.c', problem: 'does not compile' });
const scratch = mkdtempSync(join(tmpdir(), 'wortel-class-'));
const pageUrl = `file://${siteDir}/index.html`;
const errors = [];
let browser = null;
try {
  browser = await launchBrowser(browserName);
  const page = await watchedPage(browser, errors);
  const accessible = async (what) => {
    const violations = await axeViolations(page, { preload: false });
    if (violations.length) fail(`axe, ${what}:\n${violations.join('\n')}`);
  };
  // The programs a person sees: the rows the page lays out (a row hidden has no box).
  const shownNames = () => page.$$eval('#programs > tbody', (bodies) =>
    bodies.filter((b) => b.getClientRects().length > 0).map((b) => b.dataset.name));
  const { html, report } = classReport(driver, scratch, 'class', programs, inputs, { page: pageUrl });
  const { summary } = report;
  const graded = summary.exact + summary.not_exact;
  await page.goto(`file://${html}`);

  // The bars say what the JSON's summary counts, the most common first; the split too.
  const bars = await page.$$eval('#bars .bar', (all) => all.map((b) => [b.dataset.finding, b.querySelector('.count').textContent]));
  const share = (n) => `${n} program${n === 1 ? '' : 's'}, ${Math.round((100 * n) / graded)}%`;
  // A finding as the page names it to its script: the id, and the part where the id does not say it.
  const key = (f) => (f.part && f.part !== f.id ? `${f.id}/${f.part}` : f.id);
  const expectedBars = summary.findings.map((f) => [key(f), share(f.programs)]);
  if (!same(bars, expectedBars)) fail(`the bars ${JSON.stringify(bars)}, the summary ${JSON.stringify(expectedBars)}`);
  const split = await page.$$eval('#split .count', (all) => all.map((c) => Number(c.textContent)));
  if (!same(split, [summary.exact, summary.not_exact, summary.not_graded.length])) fail(`the split ${split}`);
  if ((await shownNames()).length !== programs.length) fail('not every program shown at first');

  // A bar clicked shows its programs alone; another chosen by keyboard, then chosen again, all.
  const namesOf = (id) => summary.findings.find((f) => key(f) === id).names;
  const filtered = async (id, what) => {
    const shown = await shownNames();
    if (!same(shown, namesOf(id))) fail(`${what}: shown ${JSON.stringify(shown)}, not the programs with ${id}`);
    const pressed = await page.$$eval('#bars .bar[aria-pressed="true"]', (all) => all.map((b) => b.dataset.finding));
    if (!same(pressed, [id])) fail(`${what}: the bars pressed are ${pressed}`);
  };
  await page.click('#bars .bar[data-finding="float-arithmetic/arithmetic"]');
  await filtered('float-arithmetic/arithmetic', 'float-arithmetic clicked');
  const status = await page.$eval('#shown', (s) => s.textContent);
  if (status !== 'Shown: the 2 programs with float-arithmetic (arithmetic).') fail(`the status says ${status}`);
  await page.focus('#bars .bar[data-finding="texts"]');
  await page.keyboard.press('Enter');
  await filtered('texts', 'texts chosen by Enter');
  await page.keyboard.press(' ');
  if ((await shownNames()).length !== programs.length) fail('texts chosen again does not show every program');
  await page.keyboard.press(' ');
  await page.click('#show-all');
  if ((await shownNames()).length !== programs.length) fail('"Show all programs" does not show every program');
  if (await page.evaluate(() => document.activeElement.dataset.finding) !== 'texts') fail('the focus is not back on the bar');

  // Each column sorted both ways; rows without a number last in either.
  const collator = new Intl.Collator('en', { numeric: true });
  const rows = report.programs.map((p) => ({
    name: p.name,
    score: p.verdict === 'not-graded' ? null : p.score,
    verdict: p.verdict === 'exact' ? 'exact' : p.verdict === 'not-graded' ? 'not graded' : p.findings.map((f) => f.id).join(' '),
    first: (() => {
      const f = p.findings.find((x) => x.link);
      return f ? inputs.indexOf(f.input) * 1000 + (f.step ?? 0) : null;
    })(),
  }));
  const order = (key, ascending) => {
    const known = rows.filter((r) => r[key] !== null);
    const sorted = [...known].sort((a, b) => (typeof a[key] === 'number' ? a[key] - b[key] : collator.compare(a[key], b[key])));
    if (!ascending) sorted.reverse();
    return [...sorted, ...rows.filter((r) => r[key] === null)].map((r) => r.name);
  };
  for (const key of ['score', 'name', 'verdict', 'first']) {
    for (const ascending of [true, false]) {
      await page.click(`#programs thead button[data-key="${key}"]`);
      const names = await shownNames();
      const sort = await page.$eval(`#programs thead button[data-key="${key}"]`, (b) => b.parentElement.getAttribute('aria-sort'));
      if (!same(names, order(key, ascending)) || sort !== (ascending ? 'ascending' : 'descending')) {
        fail(`sorted by ${key} ${ascending ? 'up' : 'down'} (${sort}): ${JSON.stringify(names)}`);
      }
    }
  }

  // A row opened by its name: the sentences, and the first differing line, expected beside got.
  const learner = report.programs.find((p) => p.name === 'float-arithmetic.c');
  const run = learner.runs.find((r) => r.first_difference);
  const openRow = (name) => page.$eval(`#programs > tbody[data-name="${name}"]`, (body) => {
    const details = body.querySelector('.details');
    return { expanded: body.querySelector('.open').getAttribute('aria-expanded'), hidden: details.getClientRects().length === 0,
      text: details.textContent };
  });
  await page.click('#programs > tbody[data-name="float-arithmetic.c"] .open');
  const opened = await openRow('float-arithmetic.c');
  if (opened.expanded !== 'true' || opened.hidden) fail(`the row did not open: ${JSON.stringify(opened)}`);
  for (const part of [learner.findings[0].detail, run.first_difference.expected, run.first_difference.got]) {
    if (!opened.text.includes(part)) fail(`the opened row lacks ${part}: ${opened.text}`);
  }
  await page.focus('#programs > tbody[data-name="sign-test-strict.c"] .open');
  await page.keyboard.press('Enter');
  if ((await openRow('sign-test-strict.c')).hidden) fail('Enter on a name does not open its row');

  // The first filter chosen again, an accessible page, and on paper every program and the chart.
  await page.click('#bars .bar[data-finding="float-arithmetic/arithmetic"]');
  await accessible('a bar chosen and two rows open');
  await page.screenshot({ path: join(shotDir, `class-${browserName}.png`), fullPage: true });
  const printed = pdfText(await page.pdf({ format: 'A4' }));
  const squeezed = (text) => text.replace(/\s+/g, '');
  for (const text of ['The class at a glance', ...summary.findings.map((f) => f.id), ...expectedBars.map((b) => b[1]),
    ...programs.map((p) => p.name)]) {
    if (!printed.includes(squeezed(text))) fail(`printed with a filter on, the PDF lacks ${text}: ${printed.slice(0, 2000)}`);
  }

  // The link where the numbers first differ: the program's page at that input and step (547's
  // last, which its page's address then names no more).
  const link = await page.$eval('#programs > tbody[data-name="float-arithmetic.c"] td:nth-child(4) a', (a) => a.getAttribute('href'));
  if (link !== learner.findings[0].link || !link.endsWith('index.html#547@23')) fail(`the link is ${link}`);
  await page.click('#programs > tbody[data-name="float-arithmetic.c"] td:nth-child(4) a');
  try {
    await waitUntil(page, () => location.hash.startsWith('#547') && document.getElementById('step')?.value === '23');
  } catch (error) {
    fail(`the link did not open the program's page at 547, step 23: the address is ${page.url()}, the step ` +
      `${await page.evaluate(() => document.getElementById('step')?.value).catch(() => null)}: ${error}`);
  }

  // In Dutch.
  const dutch = classReport(driver, scratch, 'klas', programs, inputs, { language: 'nl', page: pageUrl });
  await page.goto(`file://${dutch.html}`);
  const lang = await page.evaluate(() => document.documentElement.lang);
  const first = await page.$eval('#bars .bar .count', (c) => c.textContent);
  if (lang !== 'nl' || first !== `2 programma's, ${Math.round(200 / graded)}%`) fail(`the Dutch page: ${lang}, ${first}`);
  await page.click('#bars .bar[data-finding="sign-of-fm-only/decision"]');
  const said = await page.$eval('#shown', (s) => s.textContent);
  if (said !== 'Getoond: het programma met sign-of-fm-only (decision).') fail(`the Dutch status says ${said}`);
  await accessible('in Dutch');

  if (errors.length) fail(`the page reported:\n${errors.join('\n')}`);
  console.log(`${browserName}: the class's page, from file://: passed`);
} finally {
  await browser?.close();
  rmSync(scratch, { recursive: true, force: true });
}
