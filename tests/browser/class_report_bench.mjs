// The class's page of wortel-grade --html for a large class, as a benchmark: not a test, it
// checks nothing. PROGRAMS programs (500 by default: the grader's learners' runs, copied under
// names of their own), written by the grader's own code (class_report.cpp), opened from
// file:// in Chromium and Firefox ESR, LOADS times each in a fresh browser context. Printed,
// as median and worst: the longest gap of a heartbeat run before the page's scripts (a timer
// that sets itself again at once: a bound on the longest task, load_bench.mjs says why) from
// the navigation to a second after the load event, with Chromium's longest task beside it
// (PerformanceObserver's long tasks, which Firefox lacks); then, on the page loaded, the time
// from a click to the frame after it for a bar chosen (the most common finding), the filter
// cleared, and the table sorted by score, each with the heartbeat's longest gap meanwhile.
//
//   node build/wasm/tests/browser/class_report_bench.mjs CLASS_REPORT LEARNERS_DIR SEPARATING_TXT [PROGRAMS] [LOADS]
//
// e.g. node build/wasm/tests/browser/class_report_bench.mjs build/wasm/tests/wortel_class_report.js \
//        build/wasm/tests/learners grade/separating.txt
import { mkdtempSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { classReport, learnerRuns, separatingInputs } from './classes.mjs';
import { launchBrowser } from './site.mjs';

const [driver, learners, separating, programsArg = '500', loadsArg = '5'] = process.argv.slice(2);
const count = Number(programsArg);
const loads = Number(loadsArg);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const line = (name, values) => console.log(`  ${name.padEnd(34)} median ${median(values).toFixed(0).padStart(5)} ms, ` +
  `worst ${Math.max(...values).toFixed(0).padStart(5)} ms`);

// Run in the page before its own scripts: the gaps between beats, and the long tasks where
// the browser reports them.
function heartbeat() {
  const bench = { gaps: [], tasks: [] };
  let last = performance.now();
  const beat = () => {
    const now = performance.now();
    bench.gaps.push(now - last);
    last = now;
    setTimeout(beat);
  };
  setTimeout(beat);
  if (PerformanceObserver.supportedEntryTypes.includes('longtask')) {
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) bench.tasks.push(entry.duration);
    }).observe({ type: 'longtask', buffered: true });
  }
  window.wortelBench = bench;
}

// A click on `selector`, and the time to the frame after the work it made.
const clicked = (page, selector) => page.evaluate((s) => {
  window.wortelBench.gaps.length = 0;
  const start = performance.now();
  document.querySelector(s).click();
  return new Promise((done) => requestAnimationFrame(() => setTimeout(() => done({
    took: performance.now() - start, gap: Math.max(0, ...window.wortelBench.gaps),
  }))));
}, selector);

const inputs = separatingInputs(separating);
const runs = [...learnerRuns(learners, inputs)];
const programs = Array.from({ length: count }, (_, i) => ({
  name: `klas/learner-${String(i + 1).padStart(3, '0')}-${runs[i % runs.length][0]}.c`, runs: runs[i % runs.length][1],
}));
const scratch = mkdtempSync(join(tmpdir(), 'wortel-class-bench-'));
try {
  const { html, report } = classReport(driver, scratch, 'class', programs, inputs);
  const common = report.summary.findings[0].id;
  console.log(`${count} programs, ${(statSync(html).size / 1e6).toFixed(2)} MB of HTML; the most common finding ` +
    `${common} (${report.summary.findings[0].programs} programs)`);
  for (const name of ['chromium', 'firefox']) {
    const browser = await launchBrowser(name);
    const results = { load: [], task: [], choose: [], chooseGap: [], clear: [], clearGap: [], sort: [], sortGap: [] };
    try {
      for (let i = 0; i < loads; i++) {
        const context = await browser.createBrowserContext();
        const page = await context.newPage();
        await page.evaluateOnNewDocument(heartbeat);
        await page.goto(`file://${html}`, { waitUntil: 'load' });
        await new Promise((done) => setTimeout(done, 1000));
        const bench = await page.evaluate(() => window.wortelBench);
        results.load.push(Math.max(0, ...bench.gaps));
        results.task.push(Math.max(0, ...bench.tasks));
        for (const [key, selector] of [['choose', `#bars .bar[data-finding="${common}"]`], ['clear', '#show-all'],
          ['sort', '#programs thead button[data-key="score"]']]) {
          const { took, gap } = await clicked(page, selector);
          results[key].push(took);
          results[`${key}Gap`].push(gap);
        }
        await context.close();
      }
    } finally {
      await browser.close();
    }
    console.log(name);
    line('load: heartbeat\'s longest gap', results.load);
    if (name === 'chromium') line('load: longest task', results.task);
    line('a bar chosen: to the next frame', results.choose);
    line('  heartbeat\'s longest gap', results.chooseGap);
    line('all shown again: to the next frame', results.clear);
    line('  heartbeat\'s longest gap', results.clearGap);
    line('sorted by score: to the next frame', results.sort);
    line('  heartbeat\'s longest gap', results.sortGap);
  }
} finally {
  rmSync(scratch, { recursive: true, force: true });
}
