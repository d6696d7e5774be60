// The program's module for the page's console: compiled once, while the person reads, and
// instantiated afresh for every run, as every start of the console program is a fresh process.
// Also the scripts that only a run's figure needs. console.js carries the characters.
'use strict';

const WortelModule = (function () {
  // What only a run needs: the figure's views, the loop's code and Heron's rule.
  const later = ['draw.js', 'bracket_view.js', 'width_view.js', 'table_view.js', 'code_view.js', 'ending_view.js',
    'heron_view.js', 'quiz_view.js', 'code.js', 'heron.js'];

  const { loadScript, compileModule, instantiate } = WortelLoad;

  // The module is asked for once the page has been painted, which it is not needed for, and
  // compiles while the person reads. A hidden page paints no frame. So are the scripts that
  // only a run needs: no run starts before all of them are in.
  const compiled = new Promise((painted) => {
    if (document.visibilityState === 'hidden') painted();
    else requestAnimationFrame(() => setTimeout(painted));
  }).then(() => Promise.all([compileModule('wortel.wasm', () => WortelWasmUrl), ...later.map(loadScript)]))
    .then(([module]) => module);

  // A fresh instance of the module with the run's streams and hooks (Emscripten's Module
  // options: stdin, stdout, stderr, figure, inputReady), made once the module has been
  // compiled, in a task of its own: none of it holds up the page. `wanted()` says whether the
  // run still wants it (one replaced while the module compiled must not start).
  function instance(hooks, wanted) {
    return compiled.then((module) => wanted() && instantiate(createWortel, module, hooks));
  }

  // The program's main on an instance: its exit status, once it returns.
  const main = (wortel) => wortel.ccall('main', 'number', ['number', 'number'], [0, 0], { async: true });

  // How many characters of `text` the program's own reader takes for its number
  // (page_main.cpp). Only while main runs, as a plain nested call: once main waits in a read,
  // the module takes no other call.
  const readUsed = (wortel, text) => wortel.ccall('wortel_read_used', 'number', ['string'], [text]);

  // The check of a learner's pasted output (#check): its scripts and its module, loaded when
  // the panel is first opened, and one instance of the module for every check after.
  const checkPanel = document.getElementById('check');
  let checkView = null;
  function loadCheck() {
    const status = document.getElementById('check-result');
    const texts = () => WortelTexts.table[document.documentElement.lang];
    status.textContent = texts().checkLoading;
    checkView = WortelLoad.checkModule(['check_view.js'])
      .then((made) => WortelCheckView.create(made))
      .catch(() => {
        checkView = null;
        status.textContent = texts().checkNotLoaded;
      });
  }
  checkPanel.addEventListener('toggle', () => {
    if (!checkPanel.open) return;
    if (checkView) checkView.then((view) => view?.defaultNumber());
    else loadCheck();
  });

  return { instance, main, readUsed };
}());
