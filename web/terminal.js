// The console's terminal: the characters of a run. What the person types goes to standard
// input when Enter is pressed, the way a terminal hands over a line, echoed as a terminal
// echoes it; Ctrl-D on an empty line is the end of input; what the program writes shows on
// the screen, in one piece per burst. Each trace line (the program's " xl xr " lines, one per
// step, in order) is a span of its own, which shows its step in the figure when clicked; the
// result line and all after it (the pause and its input) are spans that predict mode hides
// until the end. A run's start and end, and what a line typed after the end does, are the
// console's (console.js).
'use strict';

const WortelTerminal = (function () {
  // onChoose(step): a trace line clicked; onShown(): new text on the screen; onSubmit(text):
  // Enter pressed, with the field's text.
  function create({ screen, keyboard, line, onChoose, onShown, onSubmit }) {
    const encoder = new TextEncoder();
    const traces = [];         // the trace lines on the screen, step 1 first
    const results = [];        // what the program wrote from its result line on
    let resultWritten = false;
    let numberRead = false;    // the program has its number: its result line may come
    let input = [];            // bytes typed and not yet read
    let inputEnded = false;    // Ctrl-D on an empty line: the end of input
    let wakeReader = null;     // resumes a read that waits for input
    let pending = '';          // output not yet on the screen
    let pendingClass = '';
    let typedText = '';        // every line handed to the program in this run, with its line end

    // An empty screen and no input, for a fresh run. A read of the run before that still
    // waits is never woken.
    function reset() {
      input = [];
      inputEnded = false;
      wakeReader = null;
      pending = '';
      numberRead = false;
      screen.replaceChildren();
      traces.length = 0;
      results.length = 0;
      resultWritten = false;
      typedText = '';
      keyboard.hidden = false;
      line.disabled = false;
      line.value = '';
    }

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
      for (const text of pending.split(/(?<=\n)/)) {
        if (pendingClass === '' && numberRead && text.startsWith(' wortel = ')) resultWritten = true;
        if (resultWritten) {
          const result = document.createElement('span');
          result.textContent = text;
          results.push(result);
          piece.append(result);
        } else if (pendingClass === '' && text.startsWith(' xl xr ')) {
          const trace = document.createElement('span');
          trace.className = 'trace';
          trace.textContent = text;
          const step = traces.push(trace);
          trace.addEventListener('click', () => onChoose(step));
          piece.append(trace);
        } else {
          piece.append(text);
        }
      }
      onShown();
      screen.append(piece);
      pending = '';
      // The input follows the output while the person types there (not where a run was asked
      // for elsewhere: the check's verdict stays in view).
      if (!keyboard.hidden && document.activeElement === line) line.scrollIntoView({ block: 'nearest' });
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

    // A line entered, by the person or by a link: echoed and handed to the program with its
    // newline. It goes through the input field, which drops line breaks from whatever is put
    // into it, as from a paste. Returns the line as the program gets it.
    function enter(text) {
      line.value = text;
      const typed = line.value;
      line.value = '';
      typedText += typed + '\n';
      write(typed + '\n', 'typed');
      flush();
      input.push(...encoder.encode(typed + '\n'));
      handOver();
      return typed;
    }

    // Standard input, a byte a call: undefined while there is nothing to read yet, null at the
    // end of input.
    const stdin = () => (input.length ? input.shift() : inputEnded ? null : undefined);
    // Resolves once there is something to read (at once when there is).
    function inputReady() {
      if (input.length || inputEnded) return Promise.resolve();
      flush();
      return new Promise((resolve) => { wakeReader = resolve; });
    }

    keyboard.addEventListener('submit', (event) => {
      event.preventDefault();
      if (!line.disabled) onSubmit(line.value);
    });
    line.addEventListener('keydown', (event) => {
      if (event.ctrlKey && event.key === 'd' && line.value === '') {
        event.preventDefault();
        inputEnded = true;
        handOver();
      }
    });

    // What predict mode lets be seen (quiz.js): the trace lines of the first `steps` steps, and
    // the result (and the pause, and the input with it) once `complete`.
    function reveal({ steps, complete }, predicting) {
      traces.forEach((trace, i) => { trace.hidden = i >= steps; });
      for (const piece of results) piece.hidden = !complete;
      keyboard.hidden = predicting && numberRead && !complete;
    }
    // The trace line of the step shown, marked.
    const mark = (step) => traces.forEach((trace, i) => trace.classList.toggle('chosen', i + 1 === step));
    // The trace line the program printed at step k, without its line end.
    const traceLine = (k) => traces[k - 1]?.textContent.replace(/\n$/, '');

    return {
      reset, write, flush, byteWriter, enter, stdin, inputReady, reveal, mark, traceLine,
      // The program has read its number (its watcher says so): later lines are not its number.
      tookNumber() { numberRead = true; },
      get numberRead() { return numberRead; },
      // At the pause: the result has been written.
      get paused() { return resultWritten; },
      // Every line handed to the program in this run.
      get typed() { return typedText; },
    };
  }

  return { create };
}());
