// The page's console for wortel. It runs the program's own main, compiled to WebAssembly
// (wortel.js), on the C library's standard streams, and only carries characters: what the
// person types goes to standard input when Enter is pressed, the way a terminal hands over
// a line, and what the program writes shows on the screen. Every run is a fresh instance
// of the module, as every start of the console program is a fresh process. The module
// hands the numbers of every step to the figure (figure.js); the console links each trace
// line to its step there, so that clicking one shows that step.
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const keyboard = document.getElementById('keyboard');
  const line = document.getElementById('line');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const encoder = new TextEncoder();
  const traces = [];         // the trace lines on the screen, step 1 first
  const figure = WortelFigure.create(document.getElementById('figure'), {
    onSelect: (step) => traces.forEach((trace, i) => trace.classList.toggle('chosen', i + 1 === step)),
  });

  let input = [];            // bytes typed and not yet read
  let inputEnded = false;    // Ctrl-D on an empty line: the end of input
  let wakeReader = null;     // resumes a read that waits for input
  let pending = '';          // output not yet on the screen
  let pendingClass = '';

  // Output goes to the screen in one piece per burst (one announcement for a screen reader),
  // before the program waits again: the microtask runs once the read has suspended.
  function write(text, className) {
    if (pending && className !== pendingClass) flush();
    pendingClass = className;
    if (!pending) queueMicrotask(flush);
    pending += text;
  }
  function flush() {
    if (!pending) return;
    const piece = document.createElement('span');
    if (pendingClass) piece.className = pendingClass;
    // Each trace line (the program's " xl xr " lines, one per step, in order) in a span of
    // its own that selects its step in the figure.
    for (const text of pending.split(/(?<=\n)/)) {
      if (pendingClass === '' && text.startsWith(' xl xr ')) {
        const trace = document.createElement('span');
        trace.className = 'trace';
        trace.textContent = text;
        const step = traces.push(trace);
        trace.addEventListener('click', () => figure.choose(step));
        piece.append(trace);
      } else {
        piece.append(text);
      }
    }
    screen.append(piece);
    pending = '';
    line.scrollIntoView({ block: 'nearest' });
  }

  // Bytes from the program, decoded as UTF-8 across calls.
  function byteWriter(className) {
    const decoder = new TextDecoder();
    return (byte) => write(decoder.decode(new Uint8Array([byte]), { stream: true }), className);
  }

  function handOver() {
    if (wakeReader) {
      const wake = wakeReader;
      wakeReader = null;
      wake();
    }
  }

  keyboard.addEventListener('submit', (event) => {
    event.preventDefault();
    if (line.disabled) return;
    const typed = line.value + '\n';
    line.value = '';
    write(typed, 'typed');  // the terminal's echo
    flush();
    input.push(...encoder.encode(typed));
    handOver();
  });
  line.addEventListener('keydown', (event) => {
    if (event.ctrlKey && event.key === 'd' && line.value === '') {
      event.preventDefault();
      inputEnded = true;
      handOver();
    }
  });
  document.getElementById('console').addEventListener('click', () => line.focus());

  function finished(code) {
    flush();
    line.disabled = true;
    status.textContent = 'wortel ended with exit status ' + code + '.';
    again.hidden = false;
    again.focus();
  }

  function start() {
    input = [];
    inputEnded = false;
    wakeReader = null;
    screen.replaceChildren();
    traces.length = 0;
    figure.reset();
    status.textContent = '';
    again.hidden = true;
    line.disabled = false;
    line.value = '';
    line.focus();
    createWortel({
      stdin: () => (input.length ? input.shift() : inputEnded ? null : undefined),
      stdout: byteWriter(''),
      stderr: byteWriter('error'),
      figure,
      // Called by every read: resolves at once when there is something to read.
      inputReady: (fd) => {
        if (fd !== 0 || input.length || inputEnded) return Promise.resolve();
        flush();
        return new Promise((resolve) => { wakeReader = resolve; });
      },
    }).then((wortel) => wortel.ccall('main', 'number', ['number', 'number'], [0, 0],
      { async: true }))
      .then(finished);
  }

  again.addEventListener('click', start);
  start();
}());
