// The page's language: Dutch or English, the first of the browser's languages that the page
// has, until the person picks the other one, which the page remembers. Each language's texts
// are a file of their own (texts.js, texts_nl.js) that fills in its part of the table here
// when it runs: a page loads the one it is shown in first, and the other only after its first
// screen, for the switch. The program's texts are its own in both, and a link opens the same
// run in either. A classic script, as the page loads all of its scripts; node's test runner
// loads the same file as a CommonJS module (with texts.js, which adds both languages).
'use strict';

const WortelTexts = (function () {
  const files = { en: 'texts.js', nl: 'texts_nl.js' };
  const languages = Object.keys(files);
  const table = {};  // a language's texts, once its file has run

  // The language to show: the one the person picked on this page before, if any; else the
  // first of the browser's languages that the page has ('nl-BE' is Dutch); else English.
  function choose(preferred, remembered) {
    if (languages.includes(remembered)) return remembered;
    for (const tag of preferred) {
      const base = String(tag).toLowerCase().split('-')[0];
      if (languages.includes(base)) return base;
    }
    return 'en';
  }

  // Kept where the browser lets the page keep anything (not every browser does for a file
  // opened from disk; then the browser's languages decide each time): the language, and
  // predict mode (console.js).
  function recall(name) {
    try {
      return localStorage.getItem(name);
    } catch {
      return null;
    }
  }
  function remember(name, value) {
    try {
      localStorage.setItem(name, value);
    } catch {
      // Not kept: the page still switches.
    }
  }

  // A language's texts, its file loaded once (load.js).
  const loading = {};
  function load(language) {
    loading[language] ??= table[language] ? Promise.resolve() : WortelLoad.loadScript(files[language]);
    return loading[language].then(() => table[language]);
  }

  // The page's language, chosen when first asked for.
  let shown = null;
  const language = () => (shown ??= choose(navigator.languages || [navigator.language], recall('wortel-language')));
  const other = () => languages.find((name) => name !== language());
  const texts = () => table[language()];
  // The other language, picked by the person: the page's once its texts are in.
  function pick() {
    const picked = other();
    return load(picked).then(() => {
      shown = picked;
      remember('wortel-language', picked);
    });
  }

  // The page's own texts in its language: its title, every element that names its text
  // (data-text) or its label (data-label), and the switch, which names the other language in
  // that language.
  function relabel(languageSwitch) {
    const t = texts();
    document.documentElement.lang = language();
    document.title = t.title;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = t[node.dataset.text];
    for (const node of document.querySelectorAll('[data-label]')) {
      node.setAttribute('aria-label', t[node.dataset.label]);
    }
    languageSwitch.textContent = t.language;
    languageSwitch.lang = other();
  }

  return { table, languages, choose, recall, remember, load, language, other, texts, pick, relabel };
}());

if (typeof module === 'object') module.exports = WortelTexts;
