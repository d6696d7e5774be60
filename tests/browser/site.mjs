// What the browser tests share. The page as a static host serves it: files from one
// directory on 127.0.0.1, each with its type, anything else 404, without compression (the
// bytes a browser receives are the files' own) or, asked for, gzipped as most hosts send
// them; the browsers; the errors a page reports; axe-core.
import puppeteer from 'puppeteer-core';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { readFile, readdir, rm } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
};

// Resolves to { url, close } once the server listens on a free port. A host may give a file
// another type than these (typesOf: its extension's type instead), may compress what it
// sends (gzip: with gzip -9, to a browser that accepts it), and may lack files (without:
// their names, answered 404). A test may hold a file back, as a slow link would: hold is
// called with the name of every file asked for, in turn, and the answer waits for the
// promise it returns, if any.
export async function serve(siteDir, { typesOf = {}, gzip = false, without = [], hold = () => null } = {}) {
  const server = createServer(async (request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(siteDir, path === '/' ? 'index.html' : path);
    await hold(path === '/' ? 'index.html' : path.slice(1));
    try {
      if (!file.startsWith(join(siteDir, '/'))) throw new Error('outside the site');
      if (without.includes(path.slice(1))) throw new Error('not on this host');
      let body = await readFile(file);
      const headers = { 'Content-Type': typesOf[extname(file)] ?? types[extname(file)] ?? 'application/octet-stream' };
      if (gzip && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        Object.assign(headers, { 'Content-Encoding': 'gzip', Vary: 'Accept-Encoding' });
        body = gzipSync(body, { level: 9 });
      }
      response.writeHead(200, headers);
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Chromium as root needs --no-sandbox; the rest keeps it off the network, which the machines
// that run the tests do not have.
export const chromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Debian's Chromium or Firefox ESR, headless, driven by puppeteer-core: Chromium through its
// DevTools protocol, Firefox through WebDriver BiDi. The window's own size, not an emulated
// viewport: Firefox ESR lacks some of the BiDi commands that puppeteer uses to emulate one.
// What a person sets in their browser is set where the browser itself takes it, alike in both
// (puppeteer's emulation of media features needs the DevTools protocol): the languages the
// page is offered (`language`, an Accept-Language list), a dark colour scheme, reduced motion,
// and the directory that downloads go to without asking.
export async function launchBrowser(name, { language = 'en-US,en', dark = false, reducedMotion = false,
  downloads = null } = {}) {
  const launches = {
    chromium: {
      browser: 'chrome',
      executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
      args: [...chromiumFlags, '--window-size=1200,900', `--accept-lang=${language}`,
        ...(dark ? ['--force-dark-mode'] : []),
        ...(reducedMotion ? ['--force-prefers-reduced-motion'] : [])],
    },
    firefox: {
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      protocol: 'webDriverBiDi',
      args: ['--width=1200', '--height=900'],
      extraPrefsFirefox: {
        'network.dns.disableIPv6': true,
        'app.update.enabled': false,
        'browser.safebrowsing.malware.enabled': false,
        'browser.safebrowsing.phishing.enabled': false,
        'datareporting.policy.dataSubmissionEnabled': false,
        'toolkit.telemetry.enabled': false,
        'intl.accept_languages': language.split(',').join(', '),
        'ui.systemUsesDarkTheme': dark ? 1 : 0,
        'layout.css.prefers-color-scheme.content-override': dark ? 0 : 1,
        'ui.prefersReducedMotion': reducedMotion ? 1 : 0,
        ...(downloads ? {
          'browser.download.dir': downloads,
          'browser.download.folderList': 2,
          'browser.download.useDownloadDir': true,
          'browser.download.always_ask_before_handling_new_types': false,
          'browser.download.start_downloads_in_tmp_dir': false,
          'browser.helperApps.neverAsk.saveToDisk': 'text/csv',
        } : {}),
      },
    },
  };
  if (!launches[name]) throw new Error(`unknown browser ${name}`);
  const browser = await puppeteer.launch({ headless: true, defaultViewport: null, ...launches[name] });
  if (downloads && name === 'chromium') {
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  }
  return browser;
}

// A new page whose every error is kept in `errors`: uncaught exceptions, console errors, and
// whatever the browser says of the page's Content-Security-Policy. Both browsers report each
// thing the policy blocks on the page's console ("Content-Security-Policy: ..." in Firefox,
// "... violates the following Content Security Policy directive ..." in Chromium). (A
// securitypolicyviolation listener, added before the page's scripts with puppeteer's
// evaluateOnNewDocument, would say the same, but in Firefox ESR 140 that preload script
// itself raises an error on about:blank.)
export async function watchedPage(browser, errors) {
  const page = await browser.newPage();
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    if (message.type() === 'error' || /Content.Security.Policy/i.test(message.text())) {
      errors.push(message.text());
    }
  });
  return page;
}

// Browsers as people have set them up (launchBrowser's settings), each opened on a page whose
// errors go to `errors` (watchedPage); close() closes every one.
export function browsersOf(name, errors) {
  const browsers = [];
  return {
    browsers,
    async open(settings, url, viewport) {
      const browser = await launchBrowser(name, settings);
      browsers.push(browser);
      const page = await watchedPage(browser, errors);
      if (viewport) await page.setViewport(viewport);
      await page.goto(url);
      return page;
    },
    async close() {
      for (const browser of browsers) await browser.close();
    },
  };
}

// Resolves once check(...args), run in the page, is true; rejects after `timeout` ms. The
// polling is the test's own: puppeteer's waitForFunction builds its check with Function()
// inside the page, which the page's policy forbids (Firefox ESR 140 enforces that on it).
export async function waitUntil(page, check, args = [], timeout = 20000) {
  const end = Date.now() + timeout;
  let failure = null;  // the last evaluation that failed (a navigation under way, say)
  for (;;) {
    try {
      if (await page.evaluate(check, ...args)) return;
    } catch (error) {
      failure = error;
    }
    if (Date.now() > end) {
      throw new Error(`still false after ${timeout} ms: ${check}`, { cause: failure ?? undefined });
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The waits that the browser tests share. Each resolves once the page shows what it names, or
// fails saying what the page shows instead: the end of the screen, the figure's step, the exit
// status and the address.
export const textOf = (page, selector) => page.$eval(selector, (node) => node.textContent);
export async function waitFor(page, what, check, ...args) {
  try {
    await waitUntil(page, check, args);
  } catch {
    const shown = async (selector) => JSON.stringify(await textOf(page, selector).catch(() => null));
    throw new Error(`${what}: the screen ends ${JSON.stringify((await textOf(page, '#screen')).slice(-300))}, ` +
      `the figure ${await shown('#position')}, Play's button ${await shown('#play')}, the status ` +
      `${await shown('#status')}, the address ${page.url().slice(0, 200)}`);
  }
}
export const screenIs = (page, expected, what) => waitFor(page, what,
  (t) => document.getElementById('screen').textContent === t, expected);
// An exit status in English, or '' for none yet.
export const statusIs = (page, status, what) => waitFor(page, `${what}: exit status ${status}`,
  (s) => document.getElementById('status').textContent === (s === '' ? '' : `wortel ended with exit status ${s}.`),
  status);
export const positionIs = (page, expected, what) => waitFor(page, `${what}: "${expected}"`,
  (p) => document.getElementById('position').textContent === p, expected);
export const figureEnded = (page, what) => waitFor(page, `${what}: the figure's ending`,
  () => document.getElementById('ending').textContent !== '');

// axe-core's violations on the page as it stands, one line each; none is an empty list. axe
// is evaluated by the test's protocol, outside the page's policy, which it does not weaken.
// On a page opened from file://, Chromium refuses axe's own fetch of the style sheets (its
// preload, for the checks of the CSS itself): `options` { preload: false } leaves it out.
const axeSource = await readFile(createRequire(import.meta.url).resolve('axe-core'), 'utf8');
export async function axeViolations(page, options = {}) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.evaluate(axeSource);
  return page.evaluate(async (runOptions) => {
    const result = await window.axe.run(document, runOptions);
    return result.violations.map((v) => `${v.id} (${v.impact}): ${v.help}: ` +
      v.nodes.map((n) => n.target.join(' ')).join(', '));
  }, options);
}

// The text of a file that the page downloaded into `downloads` as `name`, once it is whole (a
// CSV file ends its last line), taken out of the directory for the next one.
export async function downloadedFile(downloads, name, what) {
  const path = join(downloads, name);
  const end = Date.now() + 20000;
  for (;;) {
    const files = await readdir(downloads);
    if (files.includes(name) && !files.some((f) => f.endsWith('.part') || f.endsWith('.crdownload'))) {
      const body = await readFile(path, 'utf8');
      if (body.endsWith('\r\n')) {
        await rm(path);
        return body;
      }
    }
    if (Date.now() > end) throw new Error(`${what}: no ${name} downloaded (the directory has ${files.join(', ') || 'nothing'})`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}
