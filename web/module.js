// The program's module for the page's console: compiled once, while the person reads, and
// instantiated afresh for every run, as every start of the console program is a fresh process.
// Also what the page loads after its first screen: the scripts of the figure and of all that
// a run shows past its prompt, and the check's panel when it is first opened. console.js
// carries the characters.
'use strict';

const WortelModule = (function () {
  const { loadScript, compileModule, instantiate } = WortelLoad;

  // After the next frame has been drawn (a hidden page draws none: at once).
  const nextFrame = () => new Promise((resolve) => {
    if (document.visibilityState === 'hidden') setTimeout(resolve);
    else requestAnimationFrame(() => setTimeout(resolve));
  });
  // The page's first contentful paint, as the browser reports it: once the frame is on the
  // screen, which is later than it is drawn. A hidden page paints nothing: there it is now.
  const painted = document.visibilityState === 'hidden' ? Promise.resolve() : new Promise((resolve) => {
    if (!PerformanceObserver.supportedEntryTypes.includes('paint')) nextFrame().then(resolve);
    else {
      new PerformanceObserver((list, observer) => {
        if (!list.getEntriesByName('first-contentful-paint').length) return;
        observer.disconnect();
        resolve();
      }).observe({ type: 'paint', buffered: true });
    }
  });

  // The module and its loader (wortel.js), asked for once `when` has come (the first call
  // decides; console.js makes it): the page is painted without them, and the module compiles
  // while the person reads.
  let compiled = null;
  function compile(when) {
    compiled ??= when.then(() => Promise.all([compileModule('wortel.wasm', () => WortelWasmUrl),
      loadScript('wortel.js')])).then(([module]) => module);
    return compiled;
  }

  // A fresh instance of the module with the run's streams and hooks (Emscripten's Module
  // options: stdin, stdout, stderr, figure, inputReady), made once the module has been
  // compiled, in a task of its own: none of it holds up the page. `wanted()` says whether the
  // run still wants it (one replaced while the module compiled must not start).
  function instance(hooks, wanted) {
    return compile(painted).then((module) => wanted() && instantiate(createWortel, module, hooks));
  }

  // The program's main on an instance: its exit status, once it returns.
  const main = (wortel) => wortel.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });

  // How many characters of `text` the program's own reader takes for its number
  // (page_main.cpp). Only while main runs, as a plain nested call: once main waits in a read,
  // the module takes no other call.
  const readUsed = (wortel, text) => wortel.ccall('wortel_read_used', 'number', ['string'], [text]);

  // What a run shows once the program has its number: the lesson's numbers, predict mode, the
  // read explained, the figure and its views, the loop's code and Heron's rule, in this order
  // (each after those it uses). Asked for once, by the first run after its prompt is on the
  // screen (console.js), or by the check's panel.
  const later = ['numbers.js', 'lesson.js', 'quiz.js', 'reading.js', 'run.js', 'figure.js', 'draw.js',
    'bracket_view.js', 'width_view.js', 'table_view.js', 'code_view.js', 'ending_view.js', 'heron_view.js',
    'quiz_view.js', 'code.js', 'heron.js'];
  let laterLoaded = null;
  const loadLater = () => (laterLoaded ??= Promise.all(later.map(loadScript)));

  // The check of a learner's pasted output (#check): its scripts and its module, loaded when
  // the panel is first opened, and one instance of the module for every check after. It
  // opens the figure at a step of the learner's, so the figure's scripts come with it.
  const checkPanel = document.getElementById('check');
  let checkView = null;
  function loadCheck() {
    const status = document.getElementById('check-result');
    checkView = WortelTexts.load(WortelTexts.language()).then(() => {
      status.textContent = WortelTexts.texts().checkLoading;
      return Promise.all([WortelLoad.checkModule(['check_view.js']), loadLater()]);
    }).then(([made]) => WortelCheckView.create(made))
      .catch(() => {
        checkView = null;
        status.textContent = WortelTexts.texts().checkNotLoaded;
      });
  }
  checkPanel.addEventListener('toggle', () => {
    if (!checkPanel.open) return;
    if (checkView) checkView.then((view) => view?.defaultNumber());
    else loadCheck();
  });

  return { nextFrame, painted, compile, instance, main, readUsed, loadLater };
}());
