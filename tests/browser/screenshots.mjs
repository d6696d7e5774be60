// The README's pictures of the page, made anew from the built page in Debian's Chromium:
// the first screen of a laptop (1366 by 768 CSS pixels, 2 at step 8), the page in English with light colours (307200.031, whose root lies outside wortel ±
// onzekerheid), in Dutch with dark colours (2 at step 8), a strip of frames of Play (2, steps
// 1 to 6), predict mode at a question (2, step 5) and at the end (1048576.125, at its stall),
// the figure on a phone (360 CSS pixels, device scale 2, 2 at step 8), the loop in C at a step
// (2 at step 2), Heron beside the bisection (2 and 0), and the check of a learner's output
// (the float-arithmetic learner's on 547, from this build's learners: learners.mjs) with its
// verdict. Not a test: it checks nothing.
//
//   node build/wasm/tests/browser/screenshots.mjs build/wasm/web/site doc [LEARNERS_DIR]
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser, serve, waitUntil } from './site.mjs';
import { learnerOutput } from './learners.mjs';

const [siteDir, outDir, learners = join(siteDir, '../../tests/learners')] = process.argv.slice(2);
const site = await serve(siteDir);

// whole: the whole page, not only the screen's first view of it.
async function shoot(settings, hash, file, prepare = async () => {}, whole = true) {
  const browser = await launchBrowser('chromium', settings);
  try {
    const page = await browser.newPage();
    await page.goto(`${site.url}#${hash}`);
    await waitUntil(page, () => document.getElementById('ending').textContent !== '');
    await prepare(page);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.screenshot({ path: join(outDir, file), fullPage: whole });
    return page;
  } finally {
    await browser.close();
  }
}

// Predict mode: the learner's answers, worked out from what the question shows (the sign test
// on f(xl) and f(xm); neither end where xm is an end already), some of them wrong on purpose.
// answered: the steps to answer; then on to the next question, unless that was the last.
async function predict(hash, count, wrong, answered, file, { toQuestion }) {
  const browser = await launchBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.goto(`${site.url}#${hash}`);
    await waitUntil(page, () => !document.getElementById('count-form').hidden);
    await page.type('#count-answer', String(count));
    await page.keyboard.press('Enter');
    for (let k = 1; k <= answered; k += 1) {
      await waitUntil(page, (step) => document.getElementById('question').textContent.startsWith(`Step ${step}:`), [k]);
      const right = await page.evaluate(() => {
        const [, xl, xr, xm, fl, fm] = /\[(\S+), (\S+)\] is halved at xm = (\S+), where f\(xl\) = (\S+) and f\(xm\) = (\S+)\./
          .exec(document.getElementById('bracket-caption').textContent);
        if (xm === xl || xm === xr) return 'n';
        return Number(fl) * Number(fm) <= 0 ? 'r' : 'l';
      });
      await page.keyboard.press(wrong.includes(k) ? (right === 'l' ? 'r' : 'l') : right);
      await waitUntil(page, (step) => document.getElementById('score').textContent.includes(` ${step} `), [k]);
      if (k < answered || toQuestion) await page.keyboard.press('ArrowRight');
    }
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await page.screenshot({ path: join(outDir, file), fullPage: true });
  } finally {
    await browser.close();
  }
}
await predict('2@predict', 16, [3], 4, 'predict-question.png', { toQuestion: true });

// A phone: the figure and the controls above it, as a 360 pixels wide screen shows them.
{
  const browser = await launchBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 360, height: 760, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(`${site.url}#2@8`);
    await waitUntil(page, () => document.getElementById('ending').textContent !== '');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await (await page.$('#figure')).screenshot({ path: join(outDir, 'phone-2-at-8.png') });
  } finally {
    await browser.close();
  }
}
await predict('1048576.125@predict', 30, [7, 19], 34, 'predict-end.png', { toQuestion: false });

await shoot({}, '2@8', 'page-2-at-8.png', (page) => page.setViewport({ width: 1366, height: 768 }), false);
await shoot({}, '307200.031', 'lesson-en-light.png', (page) => page.$eval('#every-step', (d) => { d.open = true; }));
await shoot({ language: 'nl-NL,nl', dark: true }, '2@8', 'lesson-nl-dark.png');

// The loop in C at step 2 of 2 (xr moves), and Heron's error beside the bisection's on the width
// plot with the sentence that compares them, for 2 and for 0 (the double root).
async function part(hash, file, selectors, heron) {
  const browser = await launchBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1400, height: 900 });
    await page.goto(`${site.url}#${hash}`);
    await waitUntil(page, () => document.getElementById('ending').textContent !== '');
    if (heron) await page.click('#heron');
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const boxes = await page.evaluate((list) => list.map((selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return { top: box.top + scrollY, bottom: box.bottom + scrollY, left: box.left, right: box.right };
    }), selectors);
    const top = Math.min(...boxes.map((b) => b.top)) - 8;
    const left = Math.min(...boxes.map((b) => b.left)) - 8;
    await page.screenshot({
      path: join(outDir, file), captureBeyondViewport: true,
      clip: { x: left, y: top, width: Math.max(...boxes.map((b) => b.right)) + 8 - left, height: Math.max(...boxes.map((b) => b.bottom)) + 8 - top },
    });
  } finally {
    await browser.close();
  }
}
await part('2@2', 'code-2-at-2.png', ['#code-title', '.code', '#code-caption'], false);
await part('2', 'heron-2.png', ['#width-plot', '#heron-sentence'], true);
await part('0', 'heron-0.png', ['#width-plot', '#heron-sentence'], true);

// The check: a learner's output pasted, its verdict and the two outputs line by line.
{
  const browser = await launchBrowser('chromium');
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    await page.goto(`${site.url}#547`);
    await page.click('#check summary');
    await waitUntil(page, () => document.querySelectorAll('#inputs-list li').length > 0);
    await page.$eval('#check-number', (node) => { node.value = '547'; });
    await page.$eval('#check-output', (node, text) => { node.value = text; },
      learnerOutput(learners, 'float-arithmetic', '547').output);
    await page.click('#check-submit');
    await waitUntil(page, () => document.querySelector('#check-lines') !== null);
    await page.evaluate(() => document.getElementById('check-result').scrollIntoView());
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const box = await page.evaluate(() => {
      const top = document.getElementById('check-submit').getBoundingClientRect();
      const bottom = document.getElementById('check-lines').getBoundingClientRect();
      return { x: 0, y: top.top + window.scrollY - 8, width: 1100, height: bottom.bottom - top.top + 16 };
    });
    await page.screenshot({ path: join(outDir, 'check-547.png'), clip: box, captureBeyondViewport: true });
  } finally {
    await browser.close();
  }
}

// Play's frames: the plot of the bracket at each step, one beside the other.
const browser = await launchBrowser('chromium', { reducedMotion: true });
const frames = [];
try {
  const page = await browser.newPage();
  await page.goto(`${site.url}#2@1`);
  await waitUntil(page, () => document.getElementById('ending').textContent !== '');
  for (let k = 1; k <= 6; k += 1) {
    await page.evaluate((step) => { location.hash = `2@${step}`; }, k);
    await waitUntil(page, (step) => document.getElementById('position').textContent === `step ${step} of 15`, [k]);
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    frames.push((await (await page.$('#bracket-plot')).screenshot()).toString('base64'));
  }
  const dir = await mkdtemp(join(tmpdir(), 'wortel-strip-'));
  const strip = join(dir, 'strip.html');
  await writeFile(strip, `<!doctype html><body style="margin:0;background:#fdfdf8;display:grid;
    grid-template-columns:repeat(3,400px);gap:6px;padding:6px;font:14px sans-serif">` +
    frames.map((png, i) => `<figure style="margin:0"><img style="width:400px" src="data:image/png;base64,${png}">` +
      `<figcaption>step ${i + 1}</figcaption></figure>`).join('') + '</body>');
  const stripPage = await browser.newPage();
  await stripPage.setViewport({ width: 1224, height: 400 });
  await stripPage.goto(`file://${strip}`);
  await stripPage.screenshot({ path: join(outDir, 'play-2-steps-1-6.png'), fullPage: true });
  await rm(dir, { recursive: true });
} finally {
  await browser.close();
  site.close();
}
console.log(`screenshots in ${outDir}: ${(await readFile(join(outDir, 'play-2-steps-1-6.png'))).length} bytes of strip`);
