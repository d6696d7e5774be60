// The wortel page in a real browser, used as a person would use it: Debian's Chromium,
// headless, driven by playwright-core, the page served from 127.0.0.1 by a small static
// server of this script's own.
//
//   node page_test.mjs SITE_DIR GOLDEN_TWO SCREENSHOT
//
// Types 2 and Enter: the screen must show exactly what a terminal shows (the program's
// output for 2, with the typed line echoed after the prompt) up to the pause prompt, while
// the program still waits; Enter ends the run with status 0, and the screenshot is taken.
// Then it starts again and types "twee": the no-number message and status 1.
import { chromium } from 'playwright-core';
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';

const [siteDir, goldenTwo, screenshot] = process.argv.slice(2);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8' };

const prompt = ' geef de wortelsq  \n';
const pause = 'type enter to continue';

function fail(message) {
  throw new Error(message);
}

// Static files from siteDir only; anything else is 404.
const server = createServer(async (request, response) => {
  const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
  const file = join(siteDir, path === '/' ? 'index.html' : path);
  try {
    if (!file.startsWith(join(siteDir, '/'))) throw new Error('outside the site');
    const body = await readFile(file);
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// As root Chromium needs --no-sandbox; the rest keeps it off the network, which this
// machine does not have.
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'],
});
const errors = [];
try {
  const page = await browser.newPage({ viewport: { width: 720, height: 640 } });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });

  const screenText = () => page.locator('#screen').textContent();
  const statusText = () => page.locator('#status').textContent();
  // Waits until the screen shows exactly `expected`.
  async function screenShows(expected, what) {
    try {
      await page.waitForFunction(
        (text) => document.getElementById('screen').textContent === text, expected,
        { timeout: 20000 });
    } catch {
      fail(`${what}: the screen shows\n${JSON.stringify(await screenText())}\n` +
        `instead of\n${JSON.stringify(expected)}`);
    }
  }
  async function endsWith(status) {
    const expected = `wortel ended with exit status ${status}.`;
    try {
      await page.waitForFunction(
        (text) => document.getElementById('status').textContent === text, expected,
        { timeout: 20000 });
    } catch {
      fail(`expected "${expected}", the page says "${await statusText()}"`);
    }
  }

  await page.goto(url);
  await screenShows(prompt, 'at the start');

  // The input 2: the terminal's view of the golden run, up to the pause prompt.
  const golden = await readFile(goldenTwo, 'utf8');
  if (!golden.startsWith(prompt) || !golden.endsWith(pause)) fail(`${goldenTwo}: not a whole run`);
  const upToPause = prompt + '2\n' + golden.slice(prompt.length);
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await screenShows(upToPause, 'after 2 and Enter');
  await page.waitForTimeout(500);
  if ((await statusText()) !== '' || await page.locator('#line').isDisabled()) {
    fail('the program did not wait for Enter at the pause prompt');
  }
  await page.keyboard.press('Enter');
  await endsWith(0);
  await screenShows(upToPause + '\n', 'after the last Enter');
  await page.screenshot({ path: screenshot });

  // Start again; text that is not a number.
  await page.getByRole('button', { name: 'Start again' }).click();
  await screenShows(prompt, 'after starting again');
  await page.keyboard.type('twee');
  await page.keyboard.press('Enter');
  await endsWith(1);
  await screenShows(prompt + 'twee\nwortel: no number read\n', 'after twee');

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
  console.log(`page test: ok (${url}, screenshot ${screenshot})`);
} finally {
  await browser.close();
  server.close();
}
