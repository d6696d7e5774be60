// The page's first screen comes first: its heading, the console with the program's prompt,
// the input and its hint need nothing of what comes after them, and the page asks for none of
// it before the prompt is on the screen. Served from 127.0.0.1 to Chromium or Firefox ESR
// (site.mjs), with the server holding files back as a slow link would, once for a browser
// that asks for English and once for one that asks for Dutch.
//
//   node first_screen_test.mjs chromium|firefox SITE_DIR
//
// While the module (wortel.wasm) is held back, the page shows the heading and the hint in its
// language with the input open, and has asked for nothing but the console's own files, its
// texts in its language and the module: not the other language's texts, the lesson, the
// figure and its views, the loop's code, Heron, nor the check's panel and module. With every
// one of those still held back, the module let through brings the program's prompt. Then
// they come: 2 typed gives the figure; the other language's texts have been asked for, and
// the check's module only once its panel is opened. Any error the page reports fails the test.
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { launchBrowser, screenIs, serve, waitFor, watchedPage } from './site.mjs';

const [browserName, siteDir] = process.argv.slice(2);
const { table } = createRequire(import.meta.url)(join(siteDir, 'texts.js'));

// What the first screen may ask for: the page, its style sheets, the console's scripts
// (index.html), the texts of its language and the module with its loader.
const firstScreen = ['index.html', 'style.css', 'print.css', 'links.js', 'load.js', 'language.js', 'module.js',
  'terminal.js', 'address.js', 'console.js', 'wortel.js', 'wortel.wasm'];
const textsFile = { en: 'texts.js', nl: 'texts_nl.js' };
const prompt = ' geef de wortelsq  \n';
const settle = () => new Promise((done) => setTimeout(done, 1000));

function fail(message) {
  throw new Error(message);
}

for (const [language, accepted] of [['en', 'en-US,en'], ['nl', 'nl-NL,nl']]) {
  const ownFiles = [...firstScreen, textsFile[language]];
  const asked = [];
  let letModule;
  let letLater;
  const moduleHeld = new Promise((resolve) => { letModule = resolve; });
  const laterHeld = new Promise((resolve) => { letLater = resolve; });
  // Resolves once the page has asked for `name`; fails after 20 s.
  async function askedFor(name, what) {
    for (const end = Date.now() + 20000; !asked.includes(name);) {
      if (Date.now() > end) fail(`${what}: ${name} never asked for (${asked.join(', ')})`);
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  const site = await serve(siteDir, {
    hold: (name) => {
      asked.push(name);
      if (name === 'wortel.wasm') return moduleHeld;
      return ownFiles.includes(name) ? null : laterHeld;
    },
  });
  const browser = await launchBrowser(browserName, { language: accepted });
  const errors = [];
  try {
    const page = await watchedPage(browser, errors);
    const t = table[language];
    // The navigation ends with the page's load event, which waits for every file asked for
    // before it, held back or not: awaited once they are all let through.
    const navigated = page.goto(site.url);
    navigated.catch(() => {});
    await askedFor('wortel.wasm', `${language}: the module, once the page has been painted`);
    await waitFor(page, `${language}: the first screen without the module`, (heading, hint, lang) =>
      document.documentElement.lang === lang && document.querySelector('h1').textContent === heading &&
      document.getElementById('hint').textContent === hint && !document.getElementById('hint').hidden &&
      !document.getElementById('line').disabled && document.getElementById('screen').textContent === '',
    t.heading, t.hintNumber, language);
    // Time for anything asked for too early to be asked for.
    await settle();
    const firstCount = asked.length;
    const early = asked.filter((name) => !ownFiles.includes(name));
    if (early.length) fail(`${language}: before the program's prompt the page asked for ${early.join(', ')}`);

    // The prompt needs nothing of what is still held back.
    letModule();
    await screenIs(page, prompt, `${language}: the prompt, with the module and nothing else let through`);
    letLater();
    await navigated;
    await page.type('#line', '2');
    await page.keyboard.press('Enter');
    await waitFor(page, `${language}: the figure of 2`, (position) =>
      !document.getElementById('figure').hidden && document.getElementById('position').textContent === position,
    t.position(1, 15));
    await askedFor(textsFile[language === 'en' ? 'nl' : 'en'], `${language}: the other language's texts, for the switch`);
    if (asked.some((name) => name.startsWith('wortel_check') || name.startsWith('check'))) {
      fail(`${language}: the check's files asked for before its panel was opened: ${asked.join(', ')}`);
    }
    await page.click('#check summary');
    await askedFor('wortel_check.wasm', `${language}: the check's module, once its panel is opened`);
    if (errors.length) fail(`${language}: the page reported errors:\n${errors.join('\n')}`);
    console.log(`${browserName}, ${language}: ${firstCount} files before the prompt, ${asked.length} in all`);
  } finally {
    await browser.close();
    site.close();
  }
}
