// Loading what the page needs after its first paint, and its two modules: the program's
// (wortel.wasm, module.js) and the check's (wortel_check.wasm: the grader's judging, for the
// check of a learner's output and the exercise's page).
'use strict';

const WortelLoad = (function () {
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      // In the order asked for (draw.js before the views that use it), as scripts in the page are.
      const script = Object.assign(document.createElement('script'), { src, async: false });
      script.addEventListener('load', resolve);
      script.addEventListener('error', reject);
      document.head.append(script);
    });
  }

  // A module (`name`: wortel.wasm, say), compiled while its bytes come in (streaming
  // compilation: the browser compiles it off the main thread). Opened from the disk, the page
  // may not fetch it, but it may load the script beside it (wortel.wasm.js) that holds the
  // same bytes as a data: URL (the constant that url() reads). Where a server gives the module
  // another type than application/wasm, streaming is refused: the same response's bytes (a
  // copy of its body) are compiled whole, as asynchronously, rather than fetched again.
  function compileModule(name, url) {
    const compile = (from) => fetch(from).then((response) => WebAssembly.compileStreaming(response.clone())
      .catch(() => response.arrayBuffer().then((bytes) => WebAssembly.compile(bytes))));
    if (location.protocol !== 'file:') return compile(name);
    return loadScript(`${name}.js`).then(() => compile(url()));
  }

  // An instance of a compiled module (Emscripten's Module options besides): made from the
  // module compiled already, not fetched and compiled again.
  function instantiate(create, module, options = {}) {
    return create({
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(module, imports).then((made) => receive(made, module));
        return {};
      },
      ...options,
    });
  }

  // The check's module, instantiated once, with check.js and the scripts asked for.
  function checkModule(scripts = []) {
    return Promise.all([compileModule('wortel_check.wasm', () => WortelCheckWasmUrl),
      ...['check.js', 'wortel_check.js', ...scripts].map(loadScript)])
      .then(([module]) => instantiate(createWortelCheck, module));
  }

  return { loadScript, compileModule, instantiate, checkModule };
}());
