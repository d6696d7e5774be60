// The page's speed, as a benchmark: not a test, it checks nothing.
//
// Chromium, at each processor speed asked for (as it is, and 4 times slower as a school
// laptop's is, by DevTools' own throttling), served and opened from the disk: it loads the page
// N times, each in a fresh browser context, with the DevTools performance trace, and prints as
// median and worst the longest task on the page's main thread, the tasks over 50 ms, the total
// blocking time (their time past 50 ms each, from the first contentful paint on), the first
// and largest contentful paints, and the page's files asked for before the first paint and
// their bytes. Then it plays 5000000 (35 steps) at 4 steps a second with the 13-column table
// open and prints the longest task of the step changes, and the time from a click on "Next
// step" to the frame after its paint. Last in Chromium, on a slow 4G link with the processor 4
// times slower, when the page's first paint, its prompt and a link's figure came.
//
// Firefox ESR has no long-task entries (PerformanceObserver) and no throttling; there the page
// is loaded and played the same way with a heartbeat run before the page's own scripts: a
// timer that sets itself again at once (every 4 ms once nested) and notes when it ran. A gap
// between two beats is the time the main thread ran other work, tasks and renderings, before it
// came back to the timer: one task over 50 ms makes a gap over 50 ms, but a gap may also be
// several short tasks that the browser ran first (while a page loads, its parser's and
// network's tasks go before timers). So the heartbeat's longest gap is a bound on the longest
// task, not its length: in Chromium it is printed beside the trace's for comparison.
//
// First the bytes: what the page asks for, and what gzip and brotli make of each file. Last,
// Lighthouse's performance score, R times with the page as it is and R times gzipped, as a
// host that compresses sends it. With VERBOSE=1 it says what each task of
// Chromium's over 50 ms did (its longest parts).
//
//   node build/wasm/tests/browser/load_bench.mjs build/wasm/web/site [LOADS] [RUNS] [SLOWDOWNS]
//
// SLOWDOWNS: Chromium's processor speeds, "1,4" by default. LOADS 0: the bytes and
// Lighthouse only.
import lighthouse from 'lighthouse';
import { launch } from 'chrome-launcher';
import { readFile, stat } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { chromiumFlags, launchBrowser, serve, waitUntil } from './site.mjs';

const [siteDir, loadsArg = '10', runsArg = '5', slowdownsArg = '1,4'] = process.argv.slice(2);
const loads = Number(loadsArg);
const lighthouseRuns = Number(runsArg);
const slowdowns = slowdownsArg.split(',').map(Number);
const verbose = process.env.VERBOSE === '1';
const site = await serve(siteDir);
const fromDisk = `file://${resolve(siteDir)}/index.html`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const summary = (name, values, unit = ' ms') => console.log(`  ${name.padEnd(26)} median ` +
  `${median(values).toFixed(0).padStart(5)}${unit}, worst ${Math.max(...values).toFixed(0).padStart(5)}${unit}`);

// The tasks of the page's main thread and its paints, in ms from the navigation to `url` (or
// from the trace's start, for a trace without one).
function readTrace(bytes, url) {
  const { traceEvents } = JSON.parse(new TextDecoder().decode(bytes));
  const navigation = traceEvents.find((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL === url);
  // The page's renderer: the main thread that navigated, or else of the renderers' main
  // threads the one that ran the most.
  const busy = new Map();
  for (const e of traceEvents) {
    if (e.ph === 'X' && e.name === 'RunTask') busy.set(`${e.pid}:${e.tid}`, (busy.get(`${e.pid}:${e.tid}`) ?? 0) + e.dur);
  }
  const main = navigation ?? traceEvents.filter((e) => e.name === 'thread_name' && e.args?.name === 'CrRendererMain')
    .reduce((best, e) => ((busy.get(`${e.pid}:${e.tid}`) ?? 0) > (busy.get(`${best.pid}:${best.tid}`) ?? 0) ? e : best));
  const onMain = (e) => e.pid === main.pid && e.tid === main.tid;
  const start = navigation ? navigation.ts : Math.min(...traceEvents.filter((e) => onMain(e) && e.ts > 0).map((e) => e.ts));
  const at = (e) => (e.ts - start) / 1000;
  const inside = traceEvents.filter((e) => onMain(e) && e.ph === 'X' && e.name !== 'RunTask' && e.dur > 2000);
  // What a task did: its longest parts by name, a script's with the script's file.
  const parts = (task) => {
    const named = new Map();
    for (const e of inside) {
      if (e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur) {
        const name = e.name + (e.args?.data?.url ? ` ${e.args.data.url.replace(/^.*\//, '')}` : '');
        named.set(name, Math.max(named.get(name) ?? 0, e.dur / 1000));
      }
    }
    return [...named].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([name, ms]) => `${name} ${ms.toFixed(0)}`).join(', ');
  };
  const tasks = traceEvents.filter((e) => onMain(e) && e.ph === 'X' && e.name === 'RunTask' && e.ts >= start)
    .map((e) => ({ at: at(e), length: e.dur / 1000, parts: () => parts(e) }));
  const ofPage = (e) => !navigation || e.args?.frame === navigation.args.frame;
  const fcp = traceEvents.find((e) => e.name === 'firstContentfulPaint' && ofPage(e));
  const lcps = traceEvents.filter((e) => e.name === 'largestContentfulPaint::Candidate' && ofPage(e));
  // A layout or a style recalculation that a script forced (it read a size or a style after a
  // change, or called what needs one): the trace gives it the script's stack.
  const forcedBy = (name) => traceEvents.filter((e) => onMain(e) && e.ts >= start && e.name === name &&
    e.args?.beginData?.stackTrace?.length).map((e) => ({
    length: e.dur / 1000, by: e.args.beginData.stackTrace.map((f) => `${f.functionName || '(top)'} ${f.url.replace(/^.*\//, '')}:${f.lineNumber}`)[0],
  }));
  const forced = { layouts: forcedBy('Layout'), styles: forcedBy('UpdateLayoutTree') };
  // The page's own files asked for before its first contentful paint, by name.
  const site = url?.replace(/[^/]*$/, '');
  const beforePaint = traceEvents.filter((e) => e.name === 'ResourceSendRequest' && site && fcp && e.ts < fcp.ts &&
    e.args.data.url.startsWith(site)).map((e) => e.args.data.url.slice(site.length) || 'index.html');
  return { tasks, forced, beforePaint, fcp: fcp ? at(fcp) : NaN, lcp: lcps.length ? at(lcps[lcps.length - 1]) : NaN };
}
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'loading', 'blink.user_timing'];
// During Play also the stacks of the layouts that scripts force.
const playCategories = [...categories, 'disabled-by-default-devtools.timeline.stack'];

// The heartbeat, run in the page before its own scripts: the gaps over 8 ms between beats,
// [when, how long], and the page's first and largest contentful paints where the browser
// reports them.
function heartbeat() {
  const gaps = [];
  let last = performance.now();
  const beat = () => {
    const now = performance.now();
    if (now - last > 8) gaps.push([last, now - last]);
    last = now;
    setTimeout(beat);
  };
  setTimeout(beat);
  const paints = {};
  for (const type of ['paint', 'largest-contentful-paint']) {
    if (PerformanceObserver.supportedEntryTypes.includes(type)) {
      new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) paints[entry.name || type] = entry.startTime;
      }).observe({ type, buffered: true });
    }
  }
  window.wortelBench = { gaps, paints };
}

async function freshPage(browser, slowdown, beating) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (slowdown !== 1) await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  if (beating) await page.evaluateOnNewDocument(heartbeat);
  return { context, page };
}

const screenShown = (page) => waitUntil(page, () => document.getElementById('screen').textContent !== '');
const settle = () => new Promise((done) => setTimeout(done, 1500));

// Loads, by the trace (Chromium) or by the heartbeat (Firefox, and Chromium beside its trace).
async function measureLoads(browser, url, slowdown, traced) {
  const results = [];
  for (let i = 0; i < loads; i += 1) {
    const { context, page } = await freshPage(browser, slowdown, true);
    if (traced) await page.tracing.start({ categories });
    await page.goto(url);
    await screenShown(page);
    await settle();
    const beats = await page.evaluate(() => window.wortelBench);
    const result = {
      gap: Math.max(0, ...beats.gaps.map(([, length]) => length)),
      fcp: beats.paints['first-contentful-paint'] ?? NaN, lcp: beats.paints['largest-contentful-paint'] ?? NaN,
    };
    if (traced) {
      const trace = readTrace(await page.tracing.stop(), url);
      const long = trace.tasks.filter((task) => task.length > 50);
      if (verbose) for (const task of long) console.log(`    load ${i + 1}: ${task.length.toFixed(0)} ms at ${task.at.toFixed(0)} ms: ${task.parts()}`);
      // The document's own request comes before the navigation's start in the trace.
      const beforePaint = new Set(['index.html', ...trace.beforePaint]);
      if (verbose) console.log(`    load ${i + 1}: before the first contentful paint ${[...beforePaint].join(', ')}`);
      Object.assign(result, {
        files: beforePaint.size, bytes: (await Promise.all([...beforePaint].map((name) => stat(join(siteDir, name)))))
          .reduce((sum, file) => sum + file.size, 0),
        longest: Math.max(0, ...trace.tasks.map((task) => task.length)), long: long.length,
        blocking: long.filter((task) => task.at >= trace.fcp).reduce((sum, task) => sum + task.length - 50, 0),
        fcp: trace.fcp, lcp: trace.lcp,
      });
    } else {
      const long = beats.gaps.filter(([, length]) => length > 50);
      if (verbose) for (const [at, length] of long) console.log(`    load ${i + 1}: ${length.toFixed(0)} ms at ${at.toFixed(0)} ms`);
      result.long = long.length;
    }
    results.push(result);
    await context.close();
  }
  if (traced) {
    summary('longest task', results.map((r) => r.longest));
    summary('tasks over 50 ms', results.map((r) => r.long), '   ');
    summary('total blocking time', results.map((r) => r.blocking));
    summary('first contentful paint', results.map((r) => r.fcp));
    summary('largest contentful paint', results.map((r) => r.lcp));
    summary('files before that paint', results.map((r) => r.files), '   ');
    summary('their bytes', results.map((r) => r.bytes), ' B ');
    summary('heartbeat: longest gap', results.map((r) => r.gap));
  } else {
    summary('heartbeat: longest gap', results.map((r) => r.gap));
    summary('gaps over 50 ms', results.map((r) => r.long), '   ');
    summary('first contentful paint', results.map((r) => r.fcp));
    summary('largest contentful paint', results.map((r) => r.lcp));
  }
}

// On a slow 4G link as Lighthouse simulates one (150 ms round trips, 1.6 Mbit/s down, 750
// kbit/s up) with the processor 4 times slower, by DevTools' own throttling of both: when the
// first contentful paint, the program's prompt and, for the page opened by the link #2, the
// figure's sentence on the ending came (seen by an observer set up before the page's scripts).
function watchScreen() {
  const shown = {};
  new MutationObserver(() => {
    const now = performance.now();
    if (!shown.prompt && document.getElementById('screen')?.textContent) shown.prompt = now;
    if (!shown.ending && document.getElementById('ending')?.textContent) shown.ending = now;
  }).observe(document, { subtree: true, childList: true, characterData: true });
  window.wortelShown = shown;
}
async function measureSlowLink(browser, url) {
  for (const [how, fragment] of [['opened', ''], ['opened by the link #2', '#2']]) {
    const results = [];
    for (let i = 0; i < loads; i += 1) {
      const { context, page } = await freshPage(browser, 4, false);
      const session = await page.createCDPSession();
      await session.send('Network.enable');
      await session.send('Network.emulateNetworkConditions', {
        offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8,
      });
      await page.evaluateOnNewDocument(watchScreen);
      await page.goto(url + fragment);
      await waitUntil(page, (ending) => (ending ? window.wortelShown.ending : window.wortelShown.prompt) !== undefined,
        [fragment !== ''], 60000);
      results.push(await page.evaluate(() => ({
        fcp: performance.getEntriesByName('first-contentful-paint')[0]?.startTime ?? NaN, ...window.wortelShown,
      })));
      await context.close();
    }
    console.log(`Chromium on a slow 4G link, the processor 4 times slower, served, ${how}, ${loads} loads`);
    summary('first contentful paint', results.map((r) => r.fcp));
    summary('the prompt', results.map((r) => r.prompt));
    if (fragment) summary('the figure\'s ending', results.map((r) => r.ending));
  }
}

// Play of the largest run with the table open, then Next clicked ten times.
async function measurePlay(browser, url, slowdown, traced) {
  const { context, page } = await freshPage(browser, slowdown, !traced);
  await page.goto(`${url}#5000000@1`);
  await waitUntil(page, () => document.getElementById('position').textContent === 'step 1 of 35');
  await page.evaluate(() => { document.getElementById('every-step').open = true; });
  await page.select('#pace', '4');
  await settle();
  if (traced) await page.tracing.start({ categories: playCategories });
  else await page.evaluate(() => { window.wortelBench.gaps.length = 0; });
  await page.click('#play');
  await waitUntil(page, () => document.getElementById('position').textContent === 'step 35 of 35' &&
    document.getElementById('play').textContent === 'Play', [], 30000);
  if (traced) {
    const played = readTrace(await page.tracing.stop(), null);
    const changes = played.tasks.filter((task) => task.length > 1);
    if (verbose) for (const task of changes.filter((t) => t.length > 50)) console.log(`    play: ${task.length.toFixed(0)} ms: ${task.parts()}`);
    summary('Play: a task over 1 ms', changes.map((task) => task.length));
    for (const [what, all] of [['layouts', played.forced.layouts], ['style recalculations', played.forced.styles]]) {
      const by = [...new Set(all.map((f) => f.by))].join(', ');
      console.log(`  ${`Play: forced ${what}`.padEnd(26)} ${all.length}${all.length ? `, longest ${Math.max(...all.map((f) => f.length)).toFixed(1)} ms, by ${by}` : ''}`);
    }
  } else {
    const gaps = await page.evaluate(() => window.wortelBench.gaps.map(([, length]) => length));
    summary('Play: heartbeat gap > 8 ms', gaps.length ? gaps : [0]);
  }
  await page.keyboard.press('Home');
  const clicks = [];
  for (let i = 0; i < 10; i += 1) {
    clicks.push(await page.evaluate(() => new Promise((done) => {
      const start = performance.now();
      document.getElementById('next').click();
      requestAnimationFrame(() => setTimeout(() => done(performance.now() - start)));
    })));
  }
  summary('Next, to after its paint', clicks);
  await context.close();
}

// The bytes: every file the page asks for, served, over a load and a second run ("Start
// again"), as they are and as a host that compresses them sends them (gzip -9, brotli at its
// best); a file asked for twice is said.
async function measureBytes(browser) {
  const page = await browser.newPage();
  const asked = [];
  page.on('request', (request) => { if (request.url().startsWith(site.url)) asked.push(request.url().slice(site.url.length) || 'index.html'); });
  await page.goto(site.url);
  await screenShown(page);
  await page.click('#again');
  await settle();
  await page.close();
  const sizes = { plain: 0, gzip: 0, brotli: 0 };
  console.log('The files the page asks for: bytes as they are, gzip -9, brotli -q 11');
  for (const name of asked) {
    const bytes = await readFile(join(siteDir, name));
    const packed = {
      plain: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length,
      brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
    };
    for (const key of Object.keys(sizes)) sizes[key] += packed[key];
    const twice = asked.indexOf(name) !== asked.lastIndexOf(name) ? ' ASKED FOR MORE THAN ONCE' : '';
    console.log(`  ${name.padEnd(26)} ${String(packed.plain).padStart(7)} ${String(packed.gzip).padStart(7)} ${String(packed.brotli).padStart(7)}${twice}`);
  }
  console.log(`  ${'all'.padEnd(26)} ${String(sizes.plain).padStart(7)} ${String(sizes.gzip).padStart(7)} ${String(sizes.brotli).padStart(7)}`);
}

for (const engine of ['chromium', 'firefox']) {
  const browser = await launchBrowser(engine);
  try {
    const traced = engine === 'chromium';
    if (traced) await measureBytes(browser);
    for (const slowdown of loads > 0 ? (traced ? slowdowns : [1]) : []) {
      const speed = slowdown === 1 ? 'the processor as it is' : `the processor ${slowdown} times slower`;
      for (const [where, url] of [['served', site.url], ['from file://', fromDisk]]) {
        console.log(`${traced ? 'Chromium' : 'Firefox ESR'}, ${speed}, ${where}, ${loads} loads`);
        await measureLoads(browser, url, slowdown, traced);
      }
      console.log(`${traced ? 'Chromium' : 'Firefox ESR'}, ${speed}, Play of 5000000 at 4 steps a second, the table open`);
      await measurePlay(browser, site.url, slowdown, traced);
    }
    if (traced && loads > 0) await measureSlowLink(browser, site.url);
  } finally {
    await browser.close();
  }
}

// Lighthouse, with its own settings (a phone on a slow 4G link, simulated), R times each with
// the page sent as it is and gzipped, alternating.
const gzipped = await serve(siteDir, { gzip: true });
const scores = { plain: [], gzip: [] };
for (let i = 0; i < lighthouseRuns; i += 1) {
  for (const [how, url] of [['plain', site.url], ['gzip', gzipped.url]]) {
    const chrome = await launch({ chromePath: process.env.CHROMIUM || '/usr/bin/chromium', chromeFlags: ['--headless=new', ...chromiumFlags] });
    try {
      const { lhr } = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] });
      scores[how].push({
        score: Math.round(lhr.categories.performance.score * 100), tbt: lhr.audits['total-blocking-time'].numericValue,
        fcp: lhr.audits['first-contentful-paint'].numericValue, lcp: lhr.audits['largest-contentful-paint'].numericValue,
        bytes: lhr.audits['total-byte-weight'].numericValue / 1024,
      });
    } finally {
      await chrome.kill();
    }
  }
}
for (const [how, runs] of Object.entries(scores)) {
  if (runs.length === 0) continue;
  console.log(`Lighthouse ${runs.length} times, the page ${how === 'gzip' ? 'gzipped' : 'as it is'}: performance ${runs.map((r) => r.score).join(', ')}`);
  summary('total blocking time', runs.map((r) => r.tbt));
  summary('first contentful paint', runs.map((r) => r.fcp));
  summary('largest contentful paint', runs.map((r) => r.lcp));
  summary('transferred', runs.map((r) => r.bytes), ' KiB');
}
gzipped.close();
site.close();
