// The page's console for wortel. It runs the program's own main, compiled to WebAssembly
// (wortel.js), on the C library's standard streams, and only carries characters: what the
// person types goes to standard input when Enter is pressed, the way a terminal hands over
// a line, and what the program writes shows on the screen. Every run is a fresh instance
// of the module, as every start of the console program is a fresh process. The module
// hands the numbers of every step to the figure (figure.js); the console links each trace
// line to its step there, so that clicking one shows that step.
//
// The address links to what is on screen: its fragment is the line that was typed for the
// number, and the step shown when it is not the last one: '#2@8' is 2 at step 8, '#2' is 2
// at its last step. Opening such an address types that line, as a person would, once the
// program asks for its number, and shows that step once the program has taken every step.
//
// In predict mode the figure asks before it shows each step, and the console shows no trace
// line of a step not yet answered for, nor the result before the last: '#2@predict' opens 2
// in it. The switch is remembered; a link says its own mode.
//
// The page's own texts (texts.js) are in the browser's language if the page has it, Dutch or
// English, until the person picks the other one, which the page remembers. The program's
// texts are its own in both, and a link opens the same run in either.
'use strict';

(function () {
  const screen = document.getElementById('screen');
  const keyboard = document.getElementById('keyboard');
  const line = document.getElementById('line');
  const status = document.getElementById('status');
  const readNote = document.getElementById('read-note');
  const hint = document.getElementById('hint');
  const again = document.getElementById('again');
  const copyLink = document.getElementById('copy-link');
  const copied = document.getElementById('copied');
  const languageSwitch = document.getElementById('language');
  const predictSwitch = document.getElementById('predict');
  const exampleList = document.getElementById('example-list');
  const encoder = new TextEncoder();
  const traces = [];         // the trace lines on the screen, step 1 first
  const results = [];        // what the program wrote from its result line on
  let resultWritten = false;

  let input = [];            // bytes typed and not yet read
  let inputEnded = false;    // Ctrl-D on an empty line: the end of input
  let wakeReader = null;     // resumes a read that waits for input
  let pending = '';          // output not yet on the screen
  let pendingClass = '';
  let numberRead = false;    // the program has its number: later lines are not part of the link
  let linkTyping = null;     // the line that a link types when the program asks for input
  let linkStep = 0;          // the step that a link shows once every step is taken; 0: the last
  let byLink = false;        // the number came by a link (or an example), not typed by the person
  let nextRun = null;        // a number typed at the pause: the next run types it once this one ends
  let shown = { text: '', step: 0, predict: false };  // what the address links to; step 0: the last step
  let addressTimer = 0;
  let exitStatus = null;     // the last run's exit status, once it ended
  let typedText = '';        // every line handed to the program in this run, with its line end
  let readExplained = null;  // what the program read of it: {explanation, value} (reading.js)

  // The page's language and predict mode: remembered where the browser lets the page keep
  // anything (not every browser does for a file opened from disk; then the browser's languages
  // decide each time, and predict mode starts off).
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
  let language = WortelTexts.choose(navigator.languages || [navigator.language], recall('wortel-language'));
  const texts = () => WortelTexts.table[language];
  let predicting = recall('wortel-predict') === 'on';

  // In predict mode: the trace lines of the steps answered for, and the result (and the pause,
  // and the input with it) once every step is.
  function hideUnanswered() {
    const seen = figure.seen();
    traces.forEach((trace, i) => { trace.hidden = i >= seen.steps; });
    for (const piece of results) piece.hidden = !seen.complete;
    keyboard.hidden = predicting && numberRead && !seen.complete;
  }

  const figure = WortelFigure.create(document.getElementById('figure'), {
    texts,
    onReveal: () => hideUnanswered(),
    line: () => shown.text,
    trace: (step) => traces[step - 1]?.textContent.replace(/\n$/, ''),
    onSelect: (step, count) => {
      traces.forEach((trace, i) => trace.classList.toggle('chosen', i + 1 === step));
      if (numberRead) {
        shown.step = step >= 1 && step < count ? step : 0;
        showAddress();
      }
    },
  });

  const { fragmentFor, linkFrom } = WortelLinks;
  function linkNow() {
    return location.href.replace(/#.*$/s, '') + fragmentFor(shown);
  }

  // The address follows the page, at most ten times a second: browsers refuse a page that
  // replaces its address hundreds of times in a few seconds (holding an arrow key on the
  // slider would), and nobody reads the address faster.
  function showAddress() {
    if (addressTimer) return;
    addressTimer = setTimeout(() => {
      addressTimer = 0;
      const fragment = fragmentFor(shown);
      if (fragment !== location.hash) {
        history.replaceState(history.state, '', fragment || location.pathname + location.search);
      }
    }, 100);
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
    // Each trace line (the program's " xl xr " lines, one per step, in order) in a span of
    // its own that selects its step in the figure; the result line and all after it in spans
    // that predict mode hides until the end.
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
        trace.addEventListener('click', () => figure.choose(step));
        piece.append(trace);
      } else {
        piece.append(text);
      }
    }
    hideUnanswered();
    showHint();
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

  // A line entered, by the person or by a link: echoed, as a terminal does, and handed to
  // the program with its newline. It goes through the input field, which drops line breaks
  // from whatever is put into it, as from a paste. Until the program has its number, the
  // last line entered is what the address links to.
  function enter(text) {
    line.value = text;
    const typed = line.value;
    line.value = '';
    if (!numberRead) {
      shown = { ...shown, text: typed };
      showAddress();
    }
    typedText += typed + '\n';
    // A number typed at the pause ends this run, as in a terminal, and starts the next with it.
    if (resultWritten && typed.trim() !== '') nextRun = typed;
    write(typed + '\n', 'typed');
    flush();
    input.push(...encoder.encode(typed + '\n'));
    handOver();
  }

  keyboard.addEventListener('submit', (event) => {
    event.preventDefault();
    if (line.disabled) return;
    // After the end, a line typed is the number of a new run.
    if (exitStatus !== null) {
      if (line.value.trim() !== '') start({ text: line.value, step: 0, predict: predicting, typed: true });
      return;
    }
    enter(line.value);
  });
  line.addEventListener('keydown', (event) => {
    if (event.ctrlKey && event.key === 'd' && line.value === '') {
      event.preventDefault();
      inputEnded = true;
      handOver();
    }
  });
  document.getElementById('console').addEventListener('click', () => line.focus());
  // Not a link to a fragment: the page's fragment is the line typed.
  document.getElementById('to-figure').addEventListener('click', (event) => {
    event.stopPropagation();
    document.getElementById('figure-title').scrollIntoView({ block: 'start' });
    document.getElementById('step').focus({ preventScroll: true });
  });

  // The run's exit status, or that the module could not be had (a host without wortel.wasm,
  // a broken download): the console would otherwise stay empty and say nothing.
  let unloaded = false;
  function showStatus() {
    status.textContent = unloaded ? texts().notLoaded : exitStatus === null ? '' : texts().exitStatus(exitStatus);
  }
  function finished(code) {
    flush();
    // No number: the program said so on standard error and ended with status 1.
    if (!numberRead && code === 1 && typedText.trim() !== '') explainRead(typedText, 0, null);
    if (nextRun !== null) {
      start({ text: nextRun, step: 0, predict: predicting, typed: true });
      return;
    }
    // The input stays: a number typed there starts the next run.
    exitStatus = code;
    showStatus();
    showHint();
    line.focus();
  }

  // What to do at the console now, in words: type the number, Enter at the pause, or the next
  // number once the run has ended.
  function showHint() {
    const phase = exitStatus !== null ? 'hintEnded' : resultWritten ? 'hintPause' : 'hintNumber';
    hint.hidden = unloaded || (phase === 'hintNumber' && numberRead);
    hint.textContent = texts()[phase];
    // The way to the figure, once there is one (a narrow screen shows it: style.css).
    document.getElementById('figure-jump').hidden = !numberRead;
  }

  // What the program read of the line typed, where that was not simply the number: the read
  // explained beside the console, in the page's language (reading.js).
  function showRead() {
    const said = readExplained ? WortelReading.sentences(texts(), readExplained.explanation, readExplained.value) : [];
    readNote.hidden = said.length === 0;
    readNote.textContent = said.join(' ');
  }
  function explainRead(text, used, value) {
    readExplained = { explanation: WortelReading.explain(text, used, value), value };
    showRead();
  }

  // Every text of the page in its language (the figure's with the figure).
  function showLanguage() {
    const t = texts();
    document.documentElement.lang = language;
    document.title = t.title;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = t[node.dataset.text];
    for (const node of document.querySelectorAll('[data-label]')) {
      node.setAttribute('aria-label', t[node.dataset.label]);
    }
    for (const [id, names] of [['columns', t.columns], ['heron-columns', t.heronColumns]]) {
      document.getElementById(id).replaceChildren(...names.map((name) =>
        Object.assign(document.createElement('th'), { scope: 'col', textContent: name })));
    }
    const other = WortelTexts.languages.find((name) => name !== language);
    languageSwitch.textContent = t.language;
    languageSwitch.lang = other;
    copied.textContent = '';
    showStatus();
    showHint();
    showRead();
    document.getElementById('glossary-list').replaceChildren(...t.glossary.flatMap(([term, says]) => [
      Object.assign(document.createElement('dt'), { textContent: term }),
      Object.assign(document.createElement('dd'), { textContent: says }),
    ]));
    showExamples();
    figure.relabel();
  }
  languageSwitch.addEventListener('click', () => {
    language = WortelTexts.languages.find((name) => name !== language);
    remember('wortel-language', language);
    showLanguage();
  });

  // The examples, in the page itself so that they are painted with it: each a link that types
  // its number, in the mode of the moment, with a line in the page's language.
  const examples = [...exampleList.querySelectorAll('li')].map((item) => {
    const link = item.querySelector('a');
    const number = link.textContent;
    // The link's own run, even where the address holds that fragment already.
    link.addEventListener('click', (event) => {
      event.preventDefault();
      start({ text: number, step: 0, predict: predicting });
    });
    return { number, link, says: item.querySelector('span') };
  });
  function showExamples() {
    const lines = new Map(texts().examples);
    for (const { number, link, says } of examples) {
      link.href = fragmentFor({ text: number, step: 0, predict: predicting });
      says.textContent = lines.get(number);
    }
  }

  function setPredicting(on) {
    predicting = on;
    predictSwitch.setAttribute('aria-pressed', String(on));
    shown.predict = on;
    showAddress();
    showExamples();
    figure.setPredicting(on);
  }
  predictSwitch.addEventListener('click', () => {
    setPredicting(!predicting);
    remember('wortel-predict', predicting ? 'on' : 'off');
  });
  showLanguage();

  // Printing shows the tables of every step (Heron's, where it is shown), even when they are
  // folded away on the screen.
  const folded = ['every-step', 'heron-steps'].map((id) => document.getElementById(id));
  let openBeforePrint = [];
  window.addEventListener('beforeprint', () => {
    openBeforePrint = folded.map((details) => details.open);
    for (const details of folded) details.open = true;
  });
  window.addEventListener('afterprint', () => {
    folded.forEach((details, i) => { details.open = openBeforePrint[i]; });
  });

  // A fresh run; with a link, the line it types and the step it shows. "Start again" and a
  // new fragment may come while a run is still going. A run only ever waits in a read, for
  // the reader that start() forgets, so one replaced there is never woken; one replaced
  // while its module still compiles must not start: its prompt would land on the screen of
  // the run that took its place.
  let runs = 0;
  let instance = null;       // the module of the run of the moment
  function start(link) {
    const run = ++runs;
    const current = () => run === runs;
    input = [];
    inputEnded = false;
    wakeReader = null;
    pending = '';
    numberRead = false;
    linkTyping = link.text !== '' ? link.text : null;
    byLink = linkTyping !== null && !link.typed;
    nextRun = null;
    linkStep = linkTyping === null ? 0 : link.step;
    screen.replaceChildren();
    traces.length = 0;
    results.length = 0;
    resultWritten = false;
    keyboard.hidden = false;
    figure.reset();
    // A link says its mode; a fresh start keeps the one of the moment.
    setPredicting(linkTyping === null ? predicting : link.predict === true);
    shown = { text: linkTyping === null ? '' : link.text, step: linkStep, predict: predicting };
    exitStatus = null;
    typedText = '';
    readExplained = null;
    showRead();
    unloaded = false;
    showHint();
    status.textContent = '';
    copied.textContent = '';
    line.disabled = false;
    line.value = '';
    // A run asked for by the check of a learner's output leaves the focus in its panel.
    if (!link.fromCheck) line.focus();
    showAddress();
    // A fresh instance of the module (module.js), on the console's streams.
    WortelModule.instance({
      stdin: () => (input.length ? input.shift() : inputEnded ? null : undefined),
      stdout: byteWriter(''),
      stderr: byteWriter('error'),
      figure: {
        read: (wortelsq) => {
          numberRead = true;
          figure.read(wortelsq);
          // How much of the text the read took is the program's own reader's answer, asked
          // while main runs.
          explainRead(typedText, WortelModule.readUsed(instance, typedText), wortelsq);
        },
        step: figure.step,
        end: (...ending) => {
          figure.end(...ending);
          // A link shows its step (the last unless it names one); a number the person typed
          // opens at step 1, to be walked through.
          if (linkStep > 0) figure.choose(linkStep);
          else if (!byLink) figure.choose(1);
          if (link.compared) figure.compare(linkStep, link.compared);
        },
      },
      // Called by every read: resolves at once when there is something to read.
      inputReady: () => {
        if (linkTyping !== null) {
          const text = linkTyping;
          linkTyping = null;
          enter(text);
        }
        if (input.length || inputEnded) return Promise.resolve();
        flush();
        return new Promise((resolve) => { wakeReader = resolve; });
      },
    }, current).then((wortel) => {
      if (!current()) return;
      instance = wortel;
      WortelModule.main(wortel).then(finished);
    }).catch(() => {
      if (!current()) return;
      unloaded = true;
      line.disabled = true;
      showStatus();
      showHint();
    });
  }

  again.addEventListener('click', () => start({ text: '', step: 0, predict: predicting }));
  copyLink.addEventListener('click', async () => {
    const link = linkNow();
    try {
      await navigator.clipboard.writeText(link);
      copied.textContent = texts().linkCopied;
    } catch {
      // No clipboard for this page (some browsers give none to pages opened from a file):
      // the link to copy by hand.
      copied.textContent = texts().theLink(link);
    }
  });
  // A new fragment typed into the address bar of the open page opens it, as a fresh page does.
  // The fragment is the event's own: the page may have replaced its address with what it
  // showed before (showAddress) between the change and this event.
  window.addEventListener('hashchange', (event) => start(linkFrom(new URL(event.newURL).hash)));
  // The check of a learner's output (check_view.js): their number at the step where their
  // numbers first differ, with their bracket there beside the program's.
  document.addEventListener('wortel-compare', ({ detail }) =>
    start({ text: detail.text, step: detail.step, predict: false, compared: detail.bracket, fromCheck: true }));
  start(linkFrom(location.hash));
}());
