// The page's console for wortel. It runs the program's own main, compiled to WebAssembly
// (wortel.js, module.js), on the C library's standard streams, and only carries characters
// (terminal.js). Every run is a fresh instance of the module, as every start of the console
// program is a fresh process. The module hands the numbers of every step to the figure
// (figure.js); the console links each trace line to its step there, so that clicking one
// shows that step. The address links to what is on screen (address.js); the page's texts are
// in its language (language.js).
//
// The first screen (the heading, the console with the program's prompt, the input and its
// hint) needs none of the figure: its scripts come once the first prompt is on the screen,
// and no run reads its number before they are in.
//
// In predict mode the figure asks before it shows each step, and the console shows no trace
// line of a step not yet answered for, nor the result before the last: '#2@predict' opens 2
// in it. The switch is remembered; a link says its own mode.
'use strict';

(function () {
  const $ = (id) => document.getElementById(id);
  const status = $('status');
  const readNote = $('read-note');
  const hint = $('hint');
  const copied = $('copied');
  const languageSwitch = $('language');
  const predictSwitch = $('predict');
  const { fragmentFor } = WortelLinks;
  const texts = WortelTexts.texts;
  // A link types its number at once: what its run needs is wanted from the first frame on.
  // Otherwise the module comes after the first paint (module.js), and the figure after the
  // first prompt.
  const opened = WortelLinks.linkFrom(location.hash);
  const soon = opened.text !== '' ? WortelModule.nextFrame() : WortelModule.painted;
  WortelModule.compile(soon);
  // The page's texts, in its language. Until they are in, its markup says what it shows, in
  // English: an English page needs them only as soon as the module.
  const language = WortelTexts.language();
  const textsIn = (language === document.documentElement.lang ? soon : Promise.resolve())
    .then(() => WortelTexts.load(language));

  let linkTyping = null;     // the line that a link types when the program asks for input
  let linkStep = 0;          // the step that a link shows once every step is taken; 0: the last
  let byLink = false;        // the number came by a link (or an example), not typed by the person
  let nextRun = null;        // a number typed at the pause: the next run types it once this one ends
  let exitStatus = null;     // the last run's exit status, once it ended
  let readExplained = null;  // what the program read of it: {explanation, value} (reading.js)
  let predicting = WortelTexts.recall('wortel-predict') === 'on';
  let figure = null;         // the figure, once its scripts are in

  const terminal = WortelTerminal.create({
    screen: $('screen'), keyboard: $('keyboard'), line: $('line'),
    onChoose: (step) => figure.choose(step),
    onShown: () => {
      hideUnanswered();
      showHint();
    },
    // After the end, a line typed is the number of a new run.
    onSubmit: (text) => {
      if (exitStatus === null) enter(text);
      else if (text.trim() !== '') start({ text, step: 0, predict: predicting, typed: true });
    },
  });
  const address = WortelAddress.create({ copyLink: $('copy-link'), copied, texts, onOpen: (link) => start(link) });

  // In predict mode: the trace lines of the steps answered for, and the result (and the pause,
  // and the input with it) once every step is. Before the figure is there, the program has
  // not read its number, and there is nothing to hide.
  function hideUnanswered() {
    if (figure) terminal.reveal(figure.seen(), predicting);
  }

  // The figure, made once its scripts are in, asked for once `after()` has come: by the first
  // run once its prompt has been drawn, or by a link at once. Then the other language's texts,
  // for the switch.
  let figureMade = null;
  function makeFigure(after) {
    figureMade ??= after().then(() => Promise.all([WortelModule.loadLater(), textsIn])).then(() => {
      figure = WortelFigure.create($('figure'), {
        texts,
        onReveal: () => hideUnanswered(),
        line: () => address.text,
        trace: terminal.traceLine,
        onSelect: (step, count) => {
          terminal.mark(step);
          if (terminal.numberRead) address.show({ step: step >= 1 && step < count ? step : 0 });
        },
      });
      figure.setPredicting(predicting);
      WortelTexts.load(WortelTexts.other()).catch(() => {});
    });
    return figureMade;
  }

  // A line entered, by the person or by a link (terminal.js). Until the program has its
  // number, the last line entered is what the address links to; a number typed at the pause
  // ends this run, as in a terminal, and starts the next with it.
  function enter(text) {
    const typed = terminal.enter(text);
    if (!terminal.numberRead) address.show({ text: typed });
    if (terminal.paused && typed.trim() !== '') nextRun = typed;
  }

  $('console').addEventListener('click', () => $('line').focus());
  // Not a link to a fragment: the page's fragment is the line typed.
  $('to-figure').addEventListener('click', (event) => {
    event.stopPropagation();
    $('figure-title').scrollIntoView({ block: 'start' });
    $('step').focus({ preventScroll: true });
  });

  // The run's exit status, or that the module could not be had (a host without wortel.wasm,
  // a broken download): the console would otherwise stay empty and say nothing.
  let unloaded = false;
  function showStatus() {
    const t = texts();
    if (t) status.textContent = unloaded ? t.notLoaded : exitStatus === null ? '' : t.exitStatus(exitStatus);
  }
  function finished(code) {
    terminal.flush();
    // No number: the program said so on standard error and ended with status 1.
    if (!terminal.numberRead && code === 1 && terminal.typed.trim() !== '') explainRead(terminal.typed, 0, null);
    if (nextRun !== null) {
      start({ text: nextRun, step: 0, predict: predicting, typed: true });
      return;
    }
    // The input stays: a number typed there starts the next run.
    exitStatus = code;
    showStatus();
    showHint();
    $('line').focus();
  }

  // What to do at the console now, in words: type the number, Enter at the pause, or the next
  // number once the run has ended.
  function showHint() {
    const phase = exitStatus !== null ? 'hintEnded' : terminal.paused ? 'hintPause' : 'hintNumber';
    hint.hidden = unloaded || (phase === 'hintNumber' && terminal.numberRead);
    if (texts()) hint.textContent = texts()[phase];
    // The way to the figure, once there is one (a narrow screen shows it: style.css).
    $('figure-jump').hidden = !terminal.numberRead;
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
    WortelTexts.relabel(languageSwitch);
    for (const [id, names] of [['columns', t.columns], ['heron-columns', t.heronColumns]]) {
      $(id).replaceChildren(...names.map((name) =>
        Object.assign(document.createElement('th'), { scope: 'col', textContent: name })));
    }
    copied.textContent = '';
    showStatus();
    showHint();
    showRead();
    $('glossary-list').replaceChildren(...t.glossary.flatMap(([term, says]) => [
      Object.assign(document.createElement('dt'), { textContent: term }),
      Object.assign(document.createElement('dd'), { textContent: says }),
    ]));
    showExamples();
    figure?.relabel();
  }
  textsIn.then(showLanguage);
  languageSwitch.addEventListener('click', () => WortelTexts.pick().then(showLanguage));

  // The examples, in the page itself so that they are painted with it: each a link that types
  // its number, in the mode of the moment, with a line in the page's language.
  const examples = [...$('example-list').querySelectorAll('li')].map((item) => {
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
    const lines = new Map(texts()?.examples);
    for (const { number, link, says } of examples) {
      link.href = fragmentFor({ text: number, step: 0, predict: predicting });
      if (lines.size) says.textContent = lines.get(number);
    }
  }

  function setPredicting(on) {
    predicting = on;
    predictSwitch.setAttribute('aria-pressed', String(on));
    address.show({ predict: on });
    showExamples();
    figure?.setPredicting(on);
  }
  predictSwitch.addEventListener('click', () => {
    setPredicting(!predicting);
    WortelTexts.remember('wortel-predict', predicting ? 'on' : 'off');
  });

  // A fresh run; with a link, the line it types and the step it shows. "Start again" and a
  // new fragment may come while a run is still going. A run only ever waits in a read, for
  // the reader that the terminal forgets, so one replaced there is never woken; one replaced
  // while its module still compiles, or while the figure's scripts come, must not go on: its
  // prompt would land on the screen of the run that took its place.
  let runs = 0;
  let instance = null;       // the module of the run of the moment
  function start(link) {
    const run = ++runs;
    const current = () => run === runs;
    terminal.reset();
    linkTyping = link.text !== '' ? link.text : null;
    byLink = linkTyping !== null && !link.typed;
    nextRun = null;
    linkStep = linkTyping === null ? 0 : link.step;
    figure?.reset();
    // A link says its mode; a fresh start keeps the one of the moment.
    setPredicting(linkTyping === null ? predicting : link.predict === true);
    address.show({ text: linkTyping === null ? '' : link.text, step: linkStep, predict: predicting });
    exitStatus = null;
    readExplained = null;
    showRead();
    unloaded = false;
    showHint();
    status.textContent = '';
    copied.textContent = '';
    // A run asked for by the check of a learner's output leaves the focus in its panel.
    if (!link.fromCheck) $('line').focus();
    const failed = () => {
      if (!current()) return;
      unloaded = true;
      $('line').disabled = true;
      showStatus();
      showHint();
    };
    // A fresh instance of the module (module.js), on the terminal's streams.
    WortelModule.instance({
      stdin: terminal.stdin,
      stdout: terminal.byteWriter(''),
      stderr: terminal.byteWriter('error'),
      figure: {
        read: (wortelsq) => {
          terminal.tookNumber();
          figure.read(wortelsq);
          // How much of the text the read took is the program's own reader's answer, asked
          // while main runs.
          explainRead(terminal.typed, WortelModule.readUsed(instance, terminal.typed), wortelsq);
        },
        step: (...step) => figure.step(...step),
        end: (...ending) => {
          figure.end(...ending);
          // A link shows its step (the last unless it names one); a number the person typed
          // opens at step 1, to be walked through.
          if (linkStep > 0) figure.choose(linkStep);
          else if (!byLink) figure.choose(1);
          if (link.compared) figure.compare(linkStep, link.compared);
        },
      },
      // Called by every read: resolves once there is something to read, and the figure is
      // there to take the number.
      inputReady: () => {
        if (linkTyping !== null) {
          const text = linkTyping;
          linkTyping = null;
          enter(text);
        }
        if (figure) return terminal.inputReady();
        terminal.flush();
        // A run replaced meanwhile, or one whose figure could not be had, reads nothing more.
        const never = () => new Promise(() => {});
        return makeFigure(WortelModule.nextFrame).then(() => (current() ? terminal.inputReady() : never()), () => {
          failed();
          return never();
        });
      },
    }, current).then((wortel) => {
      if (!current()) return;
      instance = wortel;
      WortelModule.main(wortel).then(finished);
    }).catch(failed);
  }

  $('again').addEventListener('click', () => start({ text: '', step: 0, predict: predicting }));
  // The check of a learner's output (check_view.js): their number at the step where their
  // numbers first differ, with their bracket there beside the program's.
  document.addEventListener('wortel-compare', ({ detail }) =>
    start({ text: detail.text, step: detail.step, predict: false, compared: detail.bracket, fromCheck: true }));
  if (opened.text !== '') makeFigure(() => Promise.resolve());
  start(opened);
}());
