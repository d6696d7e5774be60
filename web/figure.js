// The page's figure: every step of the bisection, drawn from the floats the program itself
// computed (page_main.cpp hands them over as each trace line is written; nothing here bisects
// or reads the printed digits). This file only wires: the run's state (run.js) takes every
// change, the controls and the keys make them, and each view draws from the state and the
// page's texts:
//   - bracket_view.js: f(x) = x^2 - wortelsq around the bracket of the chosen step;
//   - width_view.js: the bracket's width after every step, on a logarithmic scale, against eps;
//   - table_view.js: every step's numbers (lesson.js), the text alternative to both, and the CSV;
//   - code_view.js: the loop in C with what its lines hold at the step;
//   - ending_view.js, heron_view.js: how the run ended, and Heron's rule beside it;
//   - quiz_view.js: predict mode's questions (quiz.js), which come before each step's outcome.
// The steps can be gone through with the buttons, the slider or the arrow keys, by clicking a
// trace line in the console, or played at a chosen pace.
'use strict';

const WortelFigure = (function () {
  const { rows: tableRows } = WortelLesson;

  // Play's paces, in steps a second.
  const paces = [1, 2, 4];

  // root: the section of the plots and their controls; the table has a section of its own,
  // #table-section, as wide as the page.
  // onSelect(step, count): the step shown; onReveal(): what may be seen has changed (the
  // console hides the trace lines and the result not yet answered for).
  // trace(k): the trace line the program printed at step k; line(): the line typed.
  function create(root, { onSelect, onReveal, texts, line, trace }) {
    const $ = (id) => document.getElementById(id);
    const slider = $('step');
    const previous = $('previous');
    const next = $('next');
    const play = $('play');
    const playNote = $('play-note');
    const pace = $('pace');
    const whole = $('whole');
    const heronSwitch = $('heron');
    const position = $('position');
    const tableSection = $('table-section');
    const download = $('download');
    const countAnswer = $('count-answer');
    const panel = $('quiz');
    const answerButtons = { xl: $('answer-xl'), xr: $('answer-xr'), none: $('answer-none') };

    const state = WortelRun.create(texts());
    // The figure is made once its scripts and the views' are in (console.js), and until a run
    // has a number it is hidden: the views are made at the first drawing of a run.
    let views = null;
    function made() {
      views ??= {
        table: WortelTableView.create({ rows: tableSection.querySelector('#steps tbody') }),
        ending: WortelEndingView.create({ ending: $('ending'), truthText: $('truth') }),
        bracket: WortelBracketView.create({
          plot: $('bracket-plot'), caption: $('bracket-caption'), why: $('why'), legend: $('bracket-legend'), trace,
        }),
        code: WortelCodeView.create({ code: $('code'), trace }),
        widths: WortelWidthView.create({ widths: $('width-plot') }),
        heron: WortelHeronView.create({
          heronText: $('heron-sentence'), heronSteps: $('heron-steps'), heronBody: $('heron-table').querySelector('tbody'),
        }),
        questions: WortelQuizView.create({
          root, panel, question: $('question'), countForm: $('count-form'), countAnswer, answers: $('answers'),
          answerButtons, verdictText: $('verdict'), scoreText: $('score'), countSummary: $('count-summary'),
        }),
      };
      return views;
    }

    let plotWidth = 640;  // the plots' width in CSS pixels, once their box has been laid out
    let drawPending = false;
    let timer = 0;        // Play's, while the state plays
    let heronAsked = false; // Heron just switched on: its comparison is brought into view once drawn

    // After every change of the state: Play's timer follows it, and the figure is drawn anew
    // in the next frame (one drawing for any number of changes).
    function changed() {
      // The button says at once what pressing it does now: Play or Pause (a label that
      // changes, not a pressed state, which a screen reader would read as "Pause, pressed").
      play.textContent = state.playing ? state.texts.pause : state.texts.play;
      if (state.playing && !timer) {
        timer = setInterval(() => {
          state.tick();
          changed();
        }, 1000 / Number(pace.value));
      } else if (!state.playing && timer) {
        clearInterval(timer);
        timer = 0;
      }
      if (drawPending) return;
      drawPending = true;
      requestAnimationFrame(() => {
        drawPending = false;
        draw();
      });
    }

    // The steps' controls, then every view, in the page's language of the moment.
    function draw() {
      const t = state.texts;
      const { chosen, steps, predicting } = state;
      const count = steps.length - 1;
      const seen = state.seen();
      slider.max = String(Math.max(seen.reachable, 1));
      slider.value = String(chosen);
      slider.disabled = seen.reachable < 1;
      previous.disabled = chosen <= 1;
      // Next stops at the question; a keyboard user who pressed it goes on to the answers.
      const atQuestion = chosen >= seen.reachable;
      if (atQuestion && predicting && document.activeElement === next && seen.question === chosen) {
        answerButtons.xl.focus();
      }
      next.disabled = atQuestion;
      // At a question Play has nothing to play: the next step comes with the answer.
      const asked = predicting && seen.question === chosen && chosen > 0;
      play.disabled = seen.reachable < 1 || !state.result || asked;
      playNote.hidden = !asked;
      playNote.textContent = asked ? t.playAtQuestion : '';
      download.disabled = !seen.complete || count < 1;
      position.textContent = predicting && !seen.complete ? t.positionAsked(chosen) : t.position(chosen, count);
      if (onSelect) onSelect(chosen, count);
      if (steps.length === 0 && !views) return;
      const rows = tableRows(state.wortelsq, steps);
      const shown = { table: rows, seen, asked, width: plotWidth, pace: Number(pace.value) };
      // The questions last: they may move the focus to what the others drew.
      for (const view of Object.values(made())) view.draw(state, shown);
      state.revealing = false;
      if (heronAsked && state.heronShown()) $('heron-sentence').scrollIntoView({ block: 'nearest' });
      heronAsked = false;
    }

    // The console's calls: a run's start, its number, each step and its end.
    function reset() {
      state.reset();
      countAnswer.value = '';
      root.hidden = true;
      tableSection.hidden = true;
      changed();
    }
    function read(value) {
      state.read(value);
      root.hidden = false;
      tableSection.hidden = false;
      changed();
    }
    function step(...numbers) {
      state.step(...numbers);
      changed();
    }
    function end(...ending) {
      state.end(...ending);
      changed();
    }
    function choose(k) {
      state.choose(k);
      changed();
    }
    // The learner's bracket at a step, from the check of their output, beside the program's.
    function compare(k, bracket) {
      state.compare(k, bracket);
      changed();
    }
    function setPredicting(on) {
      state.setPredicting(on);
      countAnswer.value = '';
      // Turned on by the person at a run that has ended: the first question takes the focus,
      // so that the digits typed next go to it.
      if (on && state.seen().question === 'count') made().questions.focusAfterDraw(countAnswer);
      changed();
      if (onReveal) onReveal();
    }
    // The choices for Play's pace, and every text, in the page's language.
    function relabel() {
      const t = texts();
      state.relabel(t);
      const selected = pace.value || '2';
      pace.replaceChildren(...paces.map((n) => Object.assign(document.createElement('option'), {
        value: String(n), textContent: t.perSecond(n), selected: String(n) === selected,
      })));
      changed();
    }

    // The learner's answers: the count (a number, or null to skip), then an end at each step.
    // The form goes away with the count's question: the focus goes to the next question's
    // answers; the last answer ends the questions, and their buttons go: it stays in the panel.
    function answerCount(text) {
      if (state.answerCount(text)) made().questions.focusAfterDraw(state.chosen > 0 ? answerButtons.xl : panel);
      changed();
      if (onReveal) onReveal();
    }
    function answer(end) {
      if (!state.answer(end)) return;
      if (state.seen().complete) made().questions.focusAfterDraw(panel);
      changed();
      if (onReveal) onReveal();
    }

    slider.addEventListener('input', () => choose(Number(slider.value)));
    previous.addEventListener('click', () => choose(state.chosen - 1));
    next.addEventListener('click', () => choose(state.chosen + 1));
    play.addEventListener('click', () => {
      if (state.playing) state.pause();
      else state.play();
      changed();
    });
    // A new pace takes effect at once: the timer is made anew.
    pace.addEventListener('change', () => {
      clearInterval(timer);
      timer = 0;
      changed();
    });
    // The switches say at once that they are pressed.
    for (const [button, toggle] of [[whole, state.toggleWhole], [heronSwitch, state.toggleHeron]]) {
      button.addEventListener('click', () => {
        const on = toggle();
        button.setAttribute('aria-pressed', String(on));
        heronAsked = on && button === heronSwitch;
        changed();
      });
    }
    download.addEventListener('click', () => WortelTableView.download(state, line()));
    $('count-form').addEventListener('submit', (event) => {
      event.preventDefault();
      answerCount(countAnswer.value);
    });
    $('count-skip').addEventListener('click', () => answerCount(null));
    for (const [end, button] of Object.entries(answerButtons)) button.addEventListener('click', () => answer(end));
    // A key pressed in the figure is the person taking over: it stops Play (except on Play's
    // own button and its pace, and Tab, which only moves the focus). The arrow keys, Home and
    // End step through the figure; the slider and the pace have arrow keys of their own.
    // In predict mode L, R and N answer the question (but in the field for the number of
    // steps, where they are typed).
    const answerKeys = { l: 'xl', r: 'xr', n: 'none' };
    function answerKey(event) {
      const key = event.key.toLowerCase();
      if (!state.predicting || !(key in answerKeys) || event.target === countAnswer || event.ctrlKey || event.metaKey ||
          event.altKey) {
        return false;
      }
      answer(answerKeys[key]);
      event.preventDefault();
      return true;
    }
    // Also where nothing has the focus (the page itself).
    document.addEventListener('keydown', (event) => {
      if (event.target === document.body) answerKey(event);
    });
    root.addEventListener('keydown', (event) => {
      if (state.playing && event.target !== play && event.target !== pace && event.key !== 'Tab') {
        state.pause();
        changed();
      }
      if (answerKey(event)) return;
      if (event.target === slider || event.target === pace) return;
      if (event.key === 'ArrowLeft') choose(state.chosen - 1);
      else if (event.key === 'ArrowRight') choose(state.chosen + 1);
      else if (event.key === 'Home') choose(1);
      else if (event.key === 'End') choose(state.steps.length - 1);
      else return;
      event.preventDefault();
    });

    // Drawn anew for a new width (a phone turned, a window resized), in the same frame: the
    // observer reports the width after layout and before the paint.
    new ResizeObserver((entries) => {
      const width = Math.round(entries[entries.length - 1].contentRect.width);
      if (width > 0 && width !== plotWidth) {
        plotWidth = width;
        if (state.steps.length) draw();
      }
    }).observe($('bracket-plot'));

    // Printing shows the tables of every step (Heron's, where it is shown), even when they are
    // folded away on the screen.
    const folded = [$('every-step'), $('heron-steps')];
    let openBeforePrint = [];
    window.addEventListener('beforeprint', () => {
      openBeforePrint = folded.map((details) => details.open);
      for (const details of folded) details.open = true;
    });
    window.addEventListener('afterprint', () => {
      folded.forEach((details, i) => { details.open = openBeforePrint[i]; });
    });

    relabel();
    reset();
    // seen(): what the console may show, the trace lines of the first `steps` steps, and the
    // result once complete.
    return { reset, read, step, end, choose, compare, relabel, setPredicting, seen: state.seen };
  }

  return { create };
}());
