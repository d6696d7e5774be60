// The program's module for the page's console: compiled once, while the person reads, and
// instantiated afresh for every run, as every start of the console program is a fresh process.
// Also the scripts that only a run's figure needs. console.js carries the characters.
'use strict';

const WortelModule = (function () {
  // What only a run needs: the figure's views, the loop's code and Heron's rule.
  const later = ['draw.js', 'bracket_view.js', 'width_view.js', 'table_view.js', 'code_view.js', 'ending_view.js',
    'heron_view.js', 'quiz_view.js', 'code.js', 'heron.js'];

  function loadScript(src) {
    return new Promise((resolve, reject) => {
      // In the order asked for (draw.js before the views that use it), as scripts in the page are.
      const script = Object.assign(document.createElement('script'), { src, async: false });
      script.addEventListener('load', resolve);
      script.addEventListener('error', reject);
      document.head.append(script);
    });
  }

  // The module, compiled once for every run of the page while its bytes come in (streaming
  // compilation: the browser compiles it off the main thread). Opened from the disk, the page
  // may not fetch wortel.wasm, but it may load the script beside it that holds the same bytes
  // as a data: URL. Where a server gives wortel.wasm another type than application/wasm,
  // streaming is refused: the same response's bytes (a copy of its body) are compiled whole,
  // as asynchronously, rather than fetched again.
  // The check's module (wortel_check.wasm) comes the same two ways.
  function compileModule(name = 'wortel.wasm', url = () => WortelWasmUrl) {
    const compile = (from) => fetch(from).then((response) => WebAssembly.compileStreaming(response.clone())
      .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
    if (location.protocol !== 'file:') return compile(name);
    return loadScript(`${name}.js`).then(() => compile(url()));
  }

  // The module is asked for once the page has been painted, which it is not needed for, and
  // compiles while the person reads. A hidden page paints no frame. So are the scripts that
  // only a run needs: no run starts before all of them are in.
  const compiled = new Promise((painted) => {
    if (document.visibilityState === 'hidden') painted();
    else requestAnimationFrame(() => setTimeout(painted));
  }).then(() => Promise.all([compileModule(), ...later.map(loadScript)]))
    .then(([module]) => module);

  // A fresh instance of the module with the run's streams and hooks (Emscripten's Module
  // options: stdin, stdout, stderr, figure, inputReady), made once the module has been
  // compiled, in a task of its own: none of it holds up the page. `wanted()` says whether the
  // run still wants it (one replaced while the module compiled must not start).
  function instance(hooks, wanted) {
    return compiled.then((module) => wanted() && createWortel({
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
        return {};
      },
      ...hooks,
    }));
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
    checkView = Promise.all([compileModule('wortel_check.wasm', () => WortelCheckWasmUrl),
      ...['check.js', 'check_view.js', 'wortel_check.js'].map(loadScript)])
      .then(([module]) => createWortelCheck({
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
          return {};
        },
      }))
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
