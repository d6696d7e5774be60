// The page's speed, as a benchmark: not a test, it checks nothing. In Debian's Chromium, with
// the processor slowed down as a school laptop's is (4 times by default, DevTools' own
// throttling), it loads the page N times, each in a fresh browser context, with the DevTools
// performance trace, and prints as median and worst: the longest task on the page's main
// thread, the tasks over 50 ms, the total blocking time (their time past 50 ms each, from
// the first contentful paint on), and the first and largest contentful paints. Then it plays
// 5000000 (35 steps) at 4 steps a second with the 11-column table open and prints the longest
// task of the step changes, and the time from a click on "Next step" to the frame after its
// paint. Then Lighthouse's performance score, R times. With VERBOSE=1 it says what each task
// over 50 ms did (its longest parts).
//
//   node build/wasm/tests/browser/load_bench.mjs build/wasm/web/site [LOADS] [RUNS] [SLOWDOWN]
import lighthouse from 'lighthouse';
import { launch } from 'chrome-launcher';
import { chromiumFlags, launchBrowser, serve, waitUntil } from './site.mjs';

const [siteDir, loadsArg = '10', runsArg = '5', slowdownArg = '4'] = process.argv.slice(2);
const loads = Number(loadsArg);
const lighthouseRuns = Number(runsArg);
const slowdown = Number(slowdownArg);
const verbose = process.env.VERBOSE === '1';
const site = await serve(siteDir);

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
  return { tasks, fcp: fcp ? at(fcp) : NaN, lcp: lcps.length ? at(lcps[lcps.length - 1]) : NaN };
}
const categories = ['devtools.timeline', 'disabled-by-default-devtools.timeline', 'loading', 'blink.user_timing'];

async function slowPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await (await page.createCDPSession()).send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  return { context, page };
}

const browser = await launchBrowser('chromium');
try {
  console.log(`Chromium, the processor slowed down ${slowdown} times, ${loads} loads of the page`);
  const results = [];
  for (let i = 0; i < loads; i += 1) {
    const { context, page } = await slowPage(browser);
    await page.tracing.start({ categories });
    await page.goto(site.url);
    await waitUntil(page, () => document.getElementById('screen').textContent !== '');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    const trace = readTrace(await page.tracing.stop(), site.url);
    const long = trace.tasks.filter((task) => task.length > 50);
    if (verbose) for (const task of long) console.log(`    load ${i + 1}: ${task.length.toFixed(0)} ms at ${task.at.toFixed(0)} ms: ${task.parts()}`);
    results.push({
      longest: Math.max(0, ...trace.tasks.map((task) => task.length)), long: long.length,
      blocking: long.filter((task) => task.at >= trace.fcp).reduce((sum, task) => sum + task.length - 50, 0),
      fcp: trace.fcp, lcp: trace.lcp,
    });
    await context.close();
  }
  summary('longest task', results.map((r) => r.longest));
  summary('tasks over 50 ms', results.map((r) => r.long), '   ');
  summary('total blocking time', results.map((r) => r.blocking));
  summary('first contentful paint', results.map((r) => r.fcp));
  summary('largest contentful paint', results.map((r) => r.lcp));

  // Play of the largest run with the table open, then Next clicked ten times.
  const { context, page } = await slowPage(browser);
  await page.goto(`${site.url}#5000000@1`);
  await waitUntil(page, () => document.getElementById('position').textContent === 'step 1 of 35');
  await page.evaluate(() => { document.getElementById('every-step').open = true; });
  await page.select('#pace', '4');
  await page.tracing.start({ categories });
  await page.click('#play');
  await waitUntil(page, () => document.getElementById('position').textContent === 'step 35 of 35' &&
    document.getElementById('play').textContent === 'Play', [], 30000);
  const played = readTrace(await page.tracing.stop(), null);
  const changes = played.tasks.filter((task) => task.length > 1);
  if (verbose) for (const task of changes.filter((t) => t.length > 50)) console.log(`    play: ${task.length.toFixed(0)} ms: ${task.parts()}`);
  console.log('Play of 5000000 at 4 steps a second, the table open');
  summary('a task over 1 ms', changes.map((task) => task.length));
  await page.keyboard.press('Home');
  const clicks = [];
  for (let i = 0; i < 10; i += 1) {
    clicks.push(await page.evaluate(() => new Promise((resolve) => {
      const start = performance.now();
      document.getElementById('next').click();
      requestAnimationFrame(() => setTimeout(() => resolve(performance.now() - start)));
    })));
  }
  summary('Next, to after its paint', clicks);
  await context.close();
} finally {
  await browser.close();
}

// Lighthouse, with its own settings (a phone on a slow 4G link, simulated).
const scores = [];
for (let i = 0; i < lighthouseRuns; i += 1) {
  const chrome = await launch({ chromePath: process.env.CHROMIUM || '/usr/bin/chromium', chromeFlags: ['--headless=new', ...chromiumFlags] });
  try {
    const { lhr } = await lighthouse(site.url, { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: ['performance'] });
    scores.push({
      score: Math.round(lhr.categories.performance.score * 100), tbt: lhr.audits['total-blocking-time'].numericValue,
      fcp: lhr.audits['first-contentful-paint'].numericValue, lcp: lhr.audits['largest-contentful-paint'].numericValue,
    });
  } finally {
    await chrome.kill();
  }
}
if (lighthouseRuns > 0) {
  console.log(`Lighthouse ${lighthouseRuns} times: performance ${scores.map((s) => s.score).join(', ')}`);
  summary('total blocking time', scores.map((s) => s.tbt));
  summary('first contentful paint', scores.map((s) => s.fcp));
  summary('largest contentful paint', scores.map((s) => s.lcp));
}
site.close();
