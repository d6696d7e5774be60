// The page's figure: every step of the bisection, drawn from the floats the program itself
// computed (page_main.cpp hands them over as each trace line is written; nothing here
// bisects or reads the printed digits). Two plots and a table:
//   - f(x) = x^2 - wortelsq around the bracket of the chosen step: the bracket before the
//     step, f at its left end and at its midpoint xm with their signs, the end that moved to
//     xm and the one that stayed, the root; the view follows the bracket, however narrow it
//     gets, or shows the whole start bracket with the step's bracket marked on it;
//   - the bracket's width after every step, on a logarithmic scale, against eps, and the
//     distance of its midpoint from the true root;
//   - every step's numbers (lesson.js) as %.9g, the text alternative to both, and as a CSV file.
// The steps can be gone through with the buttons, the slider or the arrow keys, by clicking a
// trace line in the console, or played at a chosen pace. In predict mode (quiz.js) the figure
// asks first: how many steps the loop will take, then at each step which end moves, and it
// shows a step's outcome (its end marked, its row, its width, the next trace line) only once
// the learner has answered. Plain SVG: two small charts with
// marks of their own (moved and stayed ends, midpoint, root) that series-plotting libraries
// fit poorly.
'use strict';

const WortelFigure = (function () {
  const svgNs = 'http://www.w3.org/2000/svg';
  const eps = 0.0000999999974737875;  // 0.0001 as the nearest float, as the program has it

  const { g9, g3, ticks } = WortelNumbers;
  const { rows: tableRows, truth, truthSentence, csv, fileName } = WortelLesson;
  const quiz = WortelQuiz;
  // WortelHeron (heron.js) and WortelCode (code.js) come once the page has been painted, before
  // the first run (console.js): only a run uses them.

  function element(name, attributes, parent, text) {
    const node = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (text !== undefined) node.textContent = text;
    if (parent) parent.append(node);
    return node;
  }

  // The plots are drawn in CSS pixels for the width their box has, a phone's or a desktop's,
  // so that every text keeps the page's 12 px: ticks and labels are fitted to that width
  // rather than a drawing scaled down to it. A digit of 12 px sans-serif is about 6.7 px wide.
  const glyph = 7;
  const textWidth = (text) => String(text).length * glyph;

  // Round ticks over [lo, hi], an axis `length` pixels long: as many as 5, fewer where their
  // labels would run into each other, and never fewer than two (the scale must be readable).
  function spacedTicks(lo, hi, length) {
    let fitting = ticks(lo, hi, 2);
    for (let count = 5; count > 2; count -= 1) {
      const found = ticks(lo, hi, count);
      if (found.length < 2) continue;
      const gap = (found[1].value - found[0].value) / (hi - lo) * length;
      if (gap >= Math.max(...found.map((t) => textWidth(t.label))) + 10) {
        fitting = found;
        break;
      }
    }
    return fitting;
  }

  // A text's anchor: leaning to the side asked for, unless that runs it past the plot's edge.
  function anchorWithin(x, text, lean, width) {
    if (lean === 'start' && x + textWidth(text) > width) return 'end';
    if (lean === 'end' && x - textWidth(text) < 0) return 'start';
    return lean;
  }

  // A plot area: maps data to SVG coordinates inside margins.
  function frame(svg, width, height, margin) {
    svg.replaceChildren();
    svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
    return { left: margin.left, right: width - margin.right, top: margin.top, bottom: height - margin.bottom };
  }

  // The two axes of a plot area, with ticks at the given positions ({at, label}) and the
  // name of the horizontal one.
  function axes(svg, area, name, along, up) {
    const group = element('g', { class: 'axes' }, svg);
    for (const t of along) {
      element('line', { x1: t.at, x2: t.at, y1: area.bottom, y2: area.bottom + 5 }, group);
      element('text', { x: t.at, y: area.bottom + 18, 'text-anchor': 'middle' }, group, t.label);
    }
    for (const t of up) {
      element('line', { x1: area.left - 5, x2: area.left, y1: t.at, y2: t.at }, group);
      element('text', { x: area.left - 8, y: t.at + 4, 'text-anchor': 'end' }, group, t.label);
    }
    element('line', { x1: area.left, x2: area.right, y1: area.bottom, y2: area.bottom }, group);
    element('line', { x1: area.left, x2: area.left, y1: area.top, y2: area.bottom }, group);
    element('text', { x: area.right, y: area.bottom + 35, 'text-anchor': 'end' }, group, name);
  }

  // "> 0", "< 0" or "= 0" for a value's sign, as the sign labels show it.
  function signOf(value) {
    return value > 0 ? '> 0' : value < 0 ? '< 0' : value === 0 ? '= 0' : 'nan';
  }

  // Play's paces, in steps a second.
  const paces = [1, 2, 4];

  // root: the section of the plots and their controls; the table has a section of its own,
  // #table-section, as wide as the page.
  // onSelect(step, count): the step shown; onReveal(): what may be seen has changed (the
  // console hides the trace lines and the result not yet answered for).
  // trace(k): the trace line the program printed at step k.
  function create(root, { onSelect, onReveal, texts, line, trace }) {
    const plot = root.querySelector('#bracket-plot');
    const widths = root.querySelector('#width-plot');
    const slider = root.querySelector('#step');
    const previous = root.querySelector('#previous');
    const next = root.querySelector('#next');
    const play = root.querySelector('#play');
    const pace = root.querySelector('#pace');
    const whole = root.querySelector('#whole');
    const position = root.querySelector('#position');
    const caption = root.querySelector('#bracket-caption');
    const why = root.querySelector('#why');
    const ending = root.querySelector('#ending');
    const truthText = root.querySelector('#truth');
    const tableSection = document.getElementById('table-section');
    const rows = tableSection.querySelector('#steps tbody');
    const download = tableSection.querySelector('#download');
    const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
    const panel = root.querySelector('#quiz');
    const question = root.querySelector('#question');
    const countForm = root.querySelector('#count-form');
    const countAnswer = root.querySelector('#count-answer');
    const countSkip = root.querySelector('#count-skip');
    const answerButtons = { xl: root.querySelector('#answer-xl'), xr: root.querySelector('#answer-xr'),
      none: root.querySelector('#answer-none') };
    const verdictText = root.querySelector('#verdict');
    const scoreText = root.querySelector('#score');
    const countSummary = root.querySelector('#count-summary');
    const code = root.querySelector('#code');
    const heronSwitch = root.querySelector('#heron');
    const heronText = root.querySelector('#heron-sentence');
    const heronSteps = tableSection.querySelector('#heron-steps');
    const heronBody = tableSection.querySelector('#heron-table tbody');

    let wortelsq = NaN;
    let steps = [];       // steps[k] = {xl, xr, xm, fl, fm, wortel}, k = 0 the start bracket
    let result = null;    // how the loop ended: {count, stalled, wortel, onzekerheid}
    let chosen = 0;       // the step shown; 0 before the first
    let drawnStep = 0;    // the step drawn last, to slide the moved end only on a step change
    let following = true; // show each new step as it comes, until the person picks one
    let playing = 0;      // the timer of Play, 0 when paused
    let drawPending = false;
    let tableBuilt = null; // the texts and the number of steps the table's rows were built for
    let predicting = false;
    let counted = false;   // the question on the number of steps answered or skipped
    let countGiven = null; // the number of steps the learner said; null: skipped
    let countInvalid = false;
    let answers = [];      // the learner's answer at each step: 'xl', 'xr' or 'none'
    let revealing = false; // the step shown was answered just now: its moved end slides in
    let focusNext = null;  // what takes the focus once drawn: the next question's field or answers
    let plotWidth = 640;   // the plots' width in CSS pixels, once their box has been laid out
    let widthsDrawn = null; // the width plot as drawn: what it was drawn for, and each step's marks
    let heron = null;      // Heron's rule on the same number, once the bisection has ended
    let heronBuilt = null; // the texts Heron's rows were built in

    // A new round of questions on the run: from the number of steps again.
    function restartQuiz() {
      counted = false;
      countGiven = null;
      countInvalid = false;
      answers = [];
      countAnswer.value = '';
      following = !predicting;
      chosen = predicting ? 0 : Math.max(steps.length - 1, 0);
    }

    function reset() {
      pause();
      wortelsq = NaN;
      steps = [];
      result = null;
      drawnStep = 0;
      tableBuilt = null;
      heron = null;
      heronBuilt = null;
      restartQuiz();
      chosen = 0;
      root.hidden = true;
      tableSection.hidden = true;
      redraw();
    }

    function read(value) {
      wortelsq = value;
      // The start bracket, as the program sets it: [0, wortelsq], raised to 1 below 1.
      steps = [{ xl: 0, xr: value < 1 ? 1 : value }];
      root.hidden = false;
      tableSection.hidden = false;
      redraw();
    }

    function step(k, xl, xr, xm, fm, fl, wortel) {
      steps[k] = { xl, xr, xm, fl, fm, wortel };
      if (following) chosen = k;
      redraw();
    }

    function end(count, stalled, wortel, onzekerheid) {
      result = { count, stalled, wortel, onzekerheid };
      heron = WortelHeron.run(wortelsq);
      redraw();
    }

    // The person's choice of a step: it stops Play.
    function choose(k) {
      pause();
      show(k);
    }

    // What may be seen now (quiz.js): outside predict mode, everything.
    function view() {
      return quiz.shown({
        predicting, counted, answered: answers.length, count: Math.max(steps.length - 1, 0), ended: result !== null,
      });
    }

    function show(k) {
      const { reachable } = view();
      if (reachable < 1) return;
      chosen = Math.max(1, Math.min(k, reachable));
      following = !predicting && chosen === steps.length - 1;
      redraw();
    }

    // Predict mode on or off: on, the questions start again from the number of steps; off,
    // everything is shown at the last step, as outside it.
    function setPredicting(on) {
      pause();
      predicting = on;
      restartQuiz();
      redraw();
      if (onReveal) onReveal();
    }

    // The learner's answer to the question on the number of steps: a number, or null to skip.
    function answerCount(text) {
      if (!predicting || view().question !== 'count') return;
      const given = text === null ? null : quiz.parseCount(text);
      countInvalid = text !== null && given === null;
      if (!countInvalid) {
        counted = true;
        countGiven = given;
        chosen = view().reachable;
      }
      // The form goes away with the question: the focus goes to the next question's answers.
      if (!countInvalid) focusNext = chosen > 0 ? answerButtons.xl : panel;
      redraw();
      if (onReveal) onReveal();
    }

    // The learner's answer at the step asked about: 'xl', 'xr' or 'none'. It reveals the step.
    function answer(end) {
      if (!predicting || view().question !== chosen || chosen < 1) return;
      answers.push(end);
      revealing = true;
      // The last answer ends the questions, and their buttons go: the focus stays in the panel.
      if (view().complete) focusNext = panel;
      redraw();
      if (onReveal) onReveal();
    }

    // Play: from the step shown (from the first when the last is shown) to the last, at the
    // chosen pace, then stops. Under reduced motion the steps still change at that pace, as the
    // person asked, but nothing slides between them.
    // In predict mode it stops at the question: the last step that may be seen.
    function playFrom() {
      const { reachable } = view();
      if (reachable < 1 || !result) return;
      if (chosen >= reachable) show(1);
      playing = setInterval(() => {
        show(chosen + 1);
        if (chosen >= view().reachable) pause();
      }, 1000 / Number(pace.value));
      showPlay();
    }
    function pause() {
      if (!playing) return;
      clearInterval(playing);
      playing = 0;
      showPlay();
    }
    // The button says at once what pressing it does now: Play or Pause (a label that changes,
    // not a pressed state, which a screen reader would read as "Pause, pressed").
    function showPlay() {
      play.textContent = playing ? texts().pause : texts().play;
    }

    function redraw() {
      if (drawPending) return;
      drawPending = true;
      requestAnimationFrame(() => {
        drawPending = false;
        draw();
      });
    }

    // Every text and both plots, in the page's language of the moment.
    function draw() {
      const t = texts();
      const count = steps.length - 1;
      const seen = view();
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
      play.disabled = seen.reachable < 1 || !result;
      showPlay();
      download.disabled = !seen.complete || count < 1;
      position.textContent = predicting && !seen.complete ? t.positionAsked(chosen) : t.position(chosen, count);
      const table = tableRows(wortelsq, steps);
      drawTable(t, table, seen);
      drawEnding(t, seen);
      if (onSelect) onSelect(chosen, count);
      const asked = predicting && seen.question === chosen && chosen > 0;
      drawBracket(t, table, asked);
      drawCode(t, table, seen, asked);
      drawWidths(t, table, seen);
      drawHeron(t, seen);
      drawQuiz(t, table, seen);
      drawnStep = chosen;
      revealing = false;
    }

    // A text that a screen reader announces: rewritten only when it changes.
    function say(node, text) {
      if (node.textContent !== text) node.textContent = text;
    }

    // The questions, the verdict on the last answer, the score, and at the end the number of
    // steps against the estimate.
    function drawQuiz(t, table, seen) {
      panel.hidden = !predicting || steps.length === 0;
      if (panel.hidden) return;
      const start = steps[0];
      // The question on the number of steps takes the focus when it opens from outside the
      // figure (the number just typed in the console, or an example picked).
      if (seen.question === 'count' && !root.contains(document.activeElement)) focusNext = countAnswer;
      countForm.hidden = seen.question !== 'count';
      root.querySelector('#answers').hidden = seen.question === 'count' || seen.complete;
      const open = seen.question === chosen && chosen > 0;
      for (const button of Object.values(answerButtons)) button.setAttribute('aria-disabled', String(!open));
      if (seen.question === 'count') {
        say(question, t.countQuestion({ xl: g9(start.xl), xr: g9(start.xr), w0: g9(start.xr - start.xl), eps: g9(eps) }));
      } else if (open) {
        const now = steps[chosen];
        say(question, t.stepQuestion({ k: chosen, fl: g9(now.fl), fm: g9(now.fm), xm: g9(now.xm) }));
      } else if (!seen.complete && chosen > 0) {
        say(question, t.goOn(chosen));
      } else {
        say(question, '');
      }
      say(verdictText, countInvalid ? t.countNotANumber
        : chosen >= 1 && chosen <= answers.length ? quiz.verdictSentence(t, steps, table, chosen, answers[chosen - 1]) : '');
      const { right, of } = quiz.score(table, answers);
      say(scoreText, of > 0 ? t.score(right, of) : '');
      say(countSummary, seen.complete ? quiz.countSentence(t, wortelsq, eps, steps, result, countGiven) : '');
      if (focusNext) focusNext.focus();
      focusNext = null;
    }

    // In predict mode the rows not yet answered for are there, hidden.
    function drawTable(t, table, seen) {
      if (tableBuilt?.t !== t || tableBuilt.count !== table.length) buildTable(t, table);
      [...rows.children].forEach((tr, i) => {
        tr.classList.toggle('chosen', tr.id === `step-${chosen}`);
        tr.hidden = i >= seen.steps;
      });
    }
    function buildTable(t, table) {
      tableBuilt = { t, count: table.length };
      rows.replaceChildren(...table.map((row) => {
        const tr = document.createElement('tr');
        tr.id = `step-${row.step}`;
        for (const text of [String(row.step), g9(row.xl), g9(row.xr), g9(row.width), g9(row.xm),
          g9(row.fl), g9(row.fm), t.productSign(row.sign), row.moved === 'none' ? t.noneMoved : row.moved,
          g9(row.wortel), Number.isNaN(row.error) ? '' : g3(row.error)]) {
          tr.append(Object.assign(document.createElement('td'), { textContent: text }));
        }
        return tr;
      }));
    }

    function drawEnding(t, seen) {
      // Rewritten only when they change: both are live regions, and a step change leaves them.
      if (!result || !seen.complete) {
        say(ending, '');
        say(truthText, '');
        return;
      }
      const last = steps[result.count];
      if (Number.isNaN(wortelsq)) {
        say(ending, t.endNaN);
      } else if (wortelsq === Infinity) {
        say(ending, t.endInfinite);
      } else if (result.stalled) {
        say(ending, t.endStalled({
          count: result.count, xl: g9(last.xl), xr: g9(last.xr), width: g9(last.xr - last.xl),
        }));
      } else {
        say(ending, t.endNarrow({
          count: result.count, width: g9(last.xr - last.xl), eps: g9(eps),
          wortel: g9(result.wortel), onzekerheid: g9(result.onzekerheid),
        }));
      }
      say(truthText, truthSentence(t, truth(wortelsq, last, result.wortel, result.onzekerheid)));
    }

    // f(x) = x^2 - wortelsq around the bracket that the chosen step halved, or over the whole
    // start bracket. At a question (asked) nothing shows the step's outcome: both ends are
    // drawn alike, with no arrow, no bracket left and no sentence on why.
    function drawBracket(t, table, asked) {
      const width = plotWidth;
      const framed = frame(plot, width, Math.min(Math.max(Math.round(width * 300 / 640), 240), 400),
        { left: 70, right: 20, top: 20, bottom: 42 });
      const now = steps[chosen];
      const before = steps[chosen > 0 ? chosen - 1 : 0];
      why.textContent = '';
      if (!now || !Number.isFinite(wortelsq) || !Number.isFinite(before.xr - before.xl)) {
        caption.textContent = steps.length ? t.notFinite : '';
        return;
      }
      const view = whole.getAttribute('aria-pressed') === 'true' ? steps[0] : before;
      const span = view.xr - view.xl;
      const lo = view.xl - span / 8;
      const hi = view.xr + span / 8;
      const f = (x) => x * x - wortelsq;
      const samples = Array.from({ length: 121 }, (_, i) => lo + (hi - lo) * i / 120);
      const values = samples.map(f);
      let ylo = Math.min(0, ...values);
      let yhi = Math.max(0, ...values);
      if (ylo === yhi) yhi = ylo + 1;
      const pad = (yhi - ylo) / 12;
      ylo -= pad;
      yhi += pad;
      // The left margin as wide as the widest number up the axis needs.
      const upTicks = ticks(ylo, yhi, 5);
      const area = { ...framed, left: Math.max(framed.left, 14 + Math.max(0, ...upTicks.map((tick) => textWidth(tick.label)))) };
      const sx = (x) => area.left + (x - lo) / (hi - lo) * (area.right - area.left);
      const sy = (y) => area.bottom - (y - ylo) / (yhi - ylo) * (area.bottom - area.top);
      const clamped = (y) => sy(Math.max(ylo, Math.min(yhi, y)));

      axes(plot, area, t.x,
        spacedTicks(lo, hi, area.right - area.left).map((tick) => ({ at: sx(tick.value), label: tick.label })),
        upTicks.map((tick) => ({ at: sy(tick.value), label: tick.label })));
      element('line', { class: 'zero', x1: area.left, x2: area.right, y1: sy(0), y2: sy(0) }, plot);

      // The bracket after the step, shaded (at least a few units wide, to be seen on the
      // whole curve); the curve; the root.
      if (!asked) {
        element('rect', {
          class: 'kept', x: sx(now.xl), y: area.top,
          width: Math.max(sx(now.xr) - sx(now.xl), 1), height: area.bottom - area.top,
        }, plot);
      }
      element('polyline', {
        class: 'curve', points: samples.map((x, i) => `${sx(x)},${sy(values[i])}`).join(' '),
      }, plot);
      if (wortelsq >= 0) {
        const rootAt = Math.sqrt(wortelsq);
        if (rootAt >= lo && rootAt <= hi) {
          element('line', { class: 'root', x1: sx(rootAt), x2: sx(rootAt), y1: area.top, y2: area.bottom }, plot);
          element('text', {
            class: 'root-label', x: sx(rootAt) + 4, y: area.top + 12,
            'text-anchor': anchorWithin(sx(rootAt) + 4, t.root, 'start', width),
          }, plot, t.root);
        }
      }

      // Both ends of the bracket before the step; the one that moved is drawn as an arrow to
      // the midpoint, the one that stayed as a plain line.
      const row = chosen > 0 ? table[chosen - 1] : null;
      const moved = row && !asked ? row.moved : 'none';
      for (const [name, x] of [['xl', before.xl], ['xr', before.xr]]) {
        const stays = moved !== name;
        const state = asked ? 'asked' : stays ? 'stayed' : 'moved';
        element('line', {
          class: `end ${name} ${state}`, x1: sx(x), x2: sx(x), y1: area.top, y2: area.bottom,
        }, plot);
        // Each label leans away from the other end (on the whole curve the two ends may be a
        // pixel apart), unless that runs it off a narrow plot.
        const label = asked ? name : stays ? t.stays(name) : t.moves(name);
        element('text', {
          class: `end-label ${name}`, x: sx(x), y: area.top - 6,
          'text-anchor': anchorWithin(sx(x), label, name === 'xl' ? 'end' : 'start', width),
        }, plot, label);
      }
      if (row) {
        // The sign test: f at the left end and at the midpoint, each with its sign.
        const ly = clamped(now.fl);
        element('rect', { class: 'fl-point', x: sx(before.xl) - 5, y: ly - 5, width: 10, height: 10 }, plot);
        element('text', { class: 'fl-label', x: sx(before.xl) + 8, y: ly + 16 }, plot, `f(xl) ${signOf(now.fl)}`);
        const y = clamped(now.fm);
        const from = moved === 'xl' ? before.xl : before.xr;
        if (moved !== 'none') {
          element('line', { class: 'arrow', x1: sx(from), x2: sx(now.xm), y1: y, y2: y, 'marker-end': 'url(#arrowhead)' }, plot);
          // Stepping to the next step slides the moved end to xm, unless the person asked for
          // reduced motion.
          if ((chosen === drawnStep + 1 || revealing) && !reducedMotion.matches && Math.abs(sx(from) - sx(now.xm)) < 2000) {
            const slide = element('line', {
              class: `slide ${moved}`, x1: sx(now.xm), x2: sx(now.xm), y1: area.top, y2: area.bottom,
            }, plot);
            // It slides, then fades: the bracket left is the shaded band.
            slide.animate([
              { transform: `translateX(${sx(from) - sx(now.xm)}px)`, opacity: 1 },
              { transform: 'none', opacity: 1, offset: 0.7 },
              { transform: 'none', opacity: 0 },
            ], { duration: Math.min(500, 900 / Number(pace.value)), easing: 'ease-out', fill: 'forwards' });
          }
        }
        element('circle', { class: 'midpoint', cx: sx(now.xm), cy: y, r: 5 }, plot);
        const midpointLabel = `xm, f(xm) ${signOf(now.fm)}`;
        const leans = anchorWithin(sx(now.xm) + 8, midpointLabel, 'start', width);
        element('text', {
          class: 'midpoint-label', x: sx(now.xm) + (leans === 'start' ? 8 : -8), y: y - 8, 'text-anchor': leans,
        }, plot, midpointLabel);
        if (!asked) why.textContent = t.why({ fl: g9(now.fl), fm: g9(now.fm), sign: row.sign, moved });
      }
      const defs = element('defs', {}, plot);
      const marker = element('marker', {
        id: 'arrowhead', viewBox: '0 0 10 10', refX: 9, refY: 5, markerWidth: 7, markerHeight: 7, orient: 'auto',
      }, defs);
      element('path', { d: 'M0,0 L10,5 L0,10 z', class: 'arrowhead' }, marker);

      caption.textContent = row && asked
        ? t.questionCaption({ k: chosen, xl: g9(before.xl), xr: g9(before.xr), xm: g9(now.xm), fl: g9(now.fl), fm: g9(now.fm) })
        : row ? t.caption({
          k: chosen, xl: g9(before.xl), xr: g9(before.xr), xm: g9(now.xm), fm: g9(now.fm), moved,
          nextXl: g9(now.xl), nextXr: g9(now.xr), width: g9(now.xr - now.xl), view: g9(hi - lo),
        })
        : t.startBracket(g9(before.xl), g9(before.xr));
    }

    // Heron's rule is shown beside the bisection once the bisection's run is seen whole: in
    // predict mode its sentence would give away the number of steps.
    function heronShown(seen) {
      return heronSwitch.getAttribute('aria-pressed') === 'true' && heron !== null && seen.complete;
    }

    // The loop in C with what its lines hold at the chosen step: a note beside each (as a C
    // comment, in one column), the branch that ran and the line that ended the loop marked, by
    // a sign in the margin as well as by colour.
    function drawCode(t, table, seen, asked) {
      if (steps.length === 0) {
        code.replaceChildren();
        return;
      }
      const annotated = WortelCode.annotate(t, {
        wortelsq, eps, steps, rows: table, result, k: chosen, asked, complete: seen.complete,
        trace: chosen > 0 && trace ? trace(chosen) : undefined,
      });
      const column = Math.max(...annotated.map((l) => l.text.length)) + 2;
      const signs = { ran: '▸', ends: '■' };
      code.replaceChildren(...annotated.flatMap(({ text, note, mark }) => {
        const node = document.createElement('span');
        node.className = mark ? `line ${mark}` : 'line';
        const sign = Object.assign(document.createElement('span'), { className: 'sign', textContent: `${signs[mark] ?? ' '} ` });
        sign.setAttribute('aria-hidden', 'true');
        node.append(sign);
        node.append(Object.assign(document.createElement('span'), { className: 'source', textContent: text }));
        if (note) {
          node.append(Object.assign(document.createElement('span'), {
            className: 'note', textContent: `${' '.repeat(column - text.length)}// ${note}`,
          }));
        }
        return [node, '\n'];
      }));
    }

    // Heron's sentence and its steps' table, in the page's language.
    function drawHeron(t, seen) {
      const shown = heronShown(seen);
      heronText.hidden = !shown;
      heronSteps.hidden = !shown;
      if (!shown) {
        say(heronText, '');
        return;
      }
      say(heronText, WortelHeron.sentence(t, WortelHeron.compare(wortelsq, heron, result)));
      if (heronBuilt === t) return;
      heronBuilt = t;
      heronBody.replaceChildren(...WortelHeron.rows(wortelsq, heron).map((row) => {
        const tr = document.createElement('tr');
        for (const text of [String(row.step), g9(row.x), g9(row.quotient), Number.isNaN(row.error) ? '' : g3(row.error)]) {
          tr.append(Object.assign(document.createElement('td'), { textContent: text }));
        }
        return tr;
      }));
    }

    // The width after every step and the distance of the bracket's midpoint from the true
    // root, on a logarithmic scale, and eps. A distance of 0 (the midpoint is the root) has no
    // place on it and is left out.
    // In predict mode: the widths up to the last step answered for, on an axis as long as
    // the steps reached so far (the number of steps is a question too).
    function drawWidths(t, table, seen) {
      // Only the chosen step's marks change from one step to the next (Play, Next): the plot
      // is built again only when what it shows does (a run's steps are a new array).
      const withHeron = heronShown(seen);
      const layout = [t, plotWidth, steps, steps.length, seen.steps, seen.complete, seen.reachable, withHeron, heron];
      if (widthsDrawn && layout.every((value, i) => value === widthsDrawn.layout[i])) {
        markWidths(chosen);
        return;
      }
      widthsDrawn = { layout, marks: [], chosen: null };
      const area = frame(widths, plotWidth, Math.min(Math.max(Math.round(plotWidth * 220 / 640), 200), 300),
        { left: 70, right: 20, top: 14, bottom: 40 });
      // What the logarithmic scale can place: a width or distance of 0, or not finite, has no place.
      const placed = (series) => series.filter((p) => p.w > 0 && Number.isFinite(p.w));
      const points = placed(steps.slice(0, seen.steps + 1).map((s, k) => ({ k, w: s.xr - s.xl })));
      if (points.length === 0) return;
      const distances = (rows) => placed(rows.map((row) => ({ k: row.step, w: Math.abs(row.error) })));
      const errors = distances(table.slice(0, seen.steps));
      // Heron's error at its every x, the start included, on the same scale.
      const herons = withHeron ? distances(WortelHeron.rows(wortelsq, heron)) : [];
      const count = Math.max(seen.complete ? steps.length - 1 : seen.reachable, 14, ...herons.map((p) => p.k));
      const logs = points.concat(errors, herons).map((p) => Math.log10(p.w)).concat([Math.log10(eps)]);
      const top = Math.ceil(Math.max(...logs) + 0.2);
      const bottom = Math.floor(Math.min(...logs) - 0.2);
      const sx = (k) => area.left + k / count * (area.right - area.left);
      const sy = (l) => area.bottom - (l - bottom) / (top - bottom) * (area.bottom - area.top);
      const polyline = (className, series) => element('polyline', {
        class: className, points: series.map((p) => `${sx(p.k)},${sy(Math.log10(p.w))}`).join(' '),
      }, widths);

      // Every step (or every n-th: at most 12, and 26 pixels apart) along, every decade (or
      // every n-th) up.
      const every = Math.max(1, Math.ceil(count / 12), Math.ceil(26 / ((area.right - area.left) / count)));
      const decade = Math.max(1, Math.ceil((top - bottom) / 6));
      const along = [];
      const up = [];
      for (let k = 0; k <= count; k += every) along.push({ at: sx(k), label: String(k) });
      for (let l = bottom; l <= top; l += decade) up.push({ at: sy(l), label: `1e${l}` });
      axes(widths, area, t.stepAxis, along, up);

      element('line', { class: 'eps', x1: area.left, x2: area.right, y1: sy(Math.log10(eps)), y2: sy(Math.log10(eps)) }, widths);
      element('text', { class: 'eps-label', x: area.left + 6, y: sy(Math.log10(eps)) + 16 },
        widths, 'eps = 0.0001');
      polyline('widths', points);
      const { marks } = widthsDrawn;
      for (const p of points) {
        (marks[p.k] ??= {}).width = element('circle', { cx: sx(p.k), cy: sy(Math.log10(p.w)) }, widths);
      }
      polyline('errors', errors);
      for (const p of errors) {
        (marks[p.k] ??= {}).error = { x: sx(p.k), y: sy(Math.log10(p.w)), node: element('rect', {}, widths) };
      }
      for (const step of marks.keys()) markWidth(step, false);
      // Heron's as triangles on a solid line.
      const triangle = (x, y) => `M${x},${y - 4}l4.5,7.5h-9z`;
      if (herons.length) {
        polyline('herons', herons);
        element('path', { class: 'heron', d: herons.map((p) => triangle(sx(p.k), sy(Math.log10(p.w)))).join(' ') }, widths);
      }
      // The legend, top right: each series' mark and name.
      const legend = element('g', { class: 'legend' }, widths);
      const series = [['width', t.widthSeries], ['error', t.errorSeries]].concat(withHeron ? [['heron', t.heronSeries]] : []);
      for (const [i, [mark, name]] of series.entries()) {
        const y = area.top + 8 + i * 16;
        if (mark === 'width') element('circle', { class: 'width', cx: area.right - 8, cy: y, r: 3 }, legend);
        else if (mark === 'error') element('rect', { class: 'error', x: area.right - 11, y: y - 3, width: 6, height: 6 }, legend);
        else element('path', { class: 'heron', d: triangle(area.right - 8, y + 1) }, legend);
        element('text', { x: area.right - 18, y: y + 4, 'text-anchor': 'end' }, legend, name);
      }
      markWidths(chosen);
    }

    // A step's width and error as drawn: larger for the chosen step.
    function markWidth(step, chosenOne) {
      const { width, error } = widthsDrawn.marks[step] ?? {};
      if (width) {
        width.setAttribute('class', chosenOne ? 'width chosen' : 'width');
        width.setAttribute('r', chosenOne ? 6 : 3);
      }
      if (error) {
        const size = chosenOne ? 10 : 6;
        for (const [name, value] of [['x', error.x - size / 2], ['y', error.y - size / 2], ['width', size], ['height', size]]) {
          error.node.setAttribute(name, value);
        }
        error.node.setAttribute('class', chosenOne ? 'error chosen' : 'error');
      }
    }
    // The chosen step marked, the one marked before as the others.
    function markWidths(k) {
      if (widthsDrawn.chosen === k) return;
      if (widthsDrawn.chosen !== null) markWidth(widthsDrawn.chosen, false);
      markWidth(k, true);
      widthsDrawn.chosen = k;
    }

    function downloadSteps() {
      const heronRows = heronShown(view()) ? WortelHeron.rows(wortelsq, heron) : null;
      const blob = new Blob([csv(tableRows(wortelsq, steps), heronRows)], { type: 'text/csv' });
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = fileName(line());
      link.hidden = true;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    // The choices for Play's pace, in the page's language.
    function relabel() {
      const t = texts();
      const selected = pace.value || '2';
      pace.replaceChildren(...paces.map((n) => Object.assign(document.createElement('option'), {
        value: String(n), textContent: t.perSecond(n), selected: String(n) === selected,
      })));
      redraw();
    }

    slider.addEventListener('input', () => choose(Number(slider.value)));
    previous.addEventListener('click', () => choose(chosen - 1));
    next.addEventListener('click', () => choose(chosen + 1));
    play.addEventListener('click', () => (playing ? pause() : playFrom()));
    pace.addEventListener('change', () => {
      if (playing) {
        pause();
        playFrom();
      }
    });
    for (const button of [whole, heronSwitch]) {
      button.addEventListener('click', () => {
        button.setAttribute('aria-pressed', String(button.getAttribute('aria-pressed') !== 'true'));
        redraw();
      });
    }
    download.addEventListener('click', downloadSteps);
    countForm.addEventListener('submit', (event) => {
      event.preventDefault();
      answerCount(countAnswer.value);
    });
    countSkip.addEventListener('click', () => answerCount(null));
    for (const [end, button] of Object.entries(answerButtons)) button.addEventListener('click', () => answer(end));
    // A key pressed in the figure is the person taking over: it stops Play (except on Play's
    // own button and its pace, and Tab, which only moves the focus). The arrow keys, Home and
    // End step through the figure; the slider and the pace have arrow keys of their own.
    // In predict mode L, R and N answer the question (but in the field for the number of
    // steps, where they are typed).
    const answerKeys = { l: 'xl', r: 'xr', n: 'none' };
    function answerKey(event) {
      const key = event.key.toLowerCase();
      if (!predicting || !(key in answerKeys) || event.target === countAnswer || event.ctrlKey || event.metaKey ||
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
      if (event.target !== play && event.target !== pace && event.key !== 'Tab') pause();
      if (answerKey(event)) return;
      if (event.target === slider || event.target === pace) return;
      if (event.key === 'ArrowLeft') choose(chosen - 1);
      else if (event.key === 'ArrowRight') choose(chosen + 1);
      else if (event.key === 'Home') choose(1);
      else if (event.key === 'End') choose(steps.length - 1);
      else return;
      event.preventDefault();
    });

    // Drawn anew for a new width (a phone turned, a window resized), in the same frame: the
    // observer reports the width after layout and before the paint.
    new ResizeObserver((entries) => {
      const width = Math.round(entries[entries.length - 1].contentRect.width);
      if (width > 0 && width !== plotWidth) {
        plotWidth = width;
        if (steps.length) draw();
      }
    }).observe(plot);

    relabel();
    reset();
    // seen(): what the console may show, the trace lines of the first `steps` steps, and the
    // result once complete.
    return { reset, read, step, end, choose, relabel, setPredicting, seen: view };
  }

  return { create };
}());
