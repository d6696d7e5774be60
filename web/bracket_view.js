// The bracket plot: f(x) = x^2 - wortelsq around the bracket that the chosen step halved (or
// over the whole start bracket, with the step's bracket marked on it): the bracket before the
// step, f at its left end and at its midpoint xm with their signs, the end that moved to xm as
// an arrow and the one that stayed, the bracket left shaded, the root; the caption in words
// and the sentence on why that end moved. At a question of predict mode (asked) nothing shows
// the step's outcome: both ends are drawn alike, with no arrow, no bracket left and no
// sentence on why.
'use strict';

const WortelBracketView = (function () {
  const { g9, ticks } = WortelNumbers;
  const { element, textWidth, spacedTicks, anchorWithin, frame, axes } = WortelDraw;

  // "> 0", "< 0" or "= 0" for a value's sign, as the sign labels show it.
  function signOf(value) {
    return value > 0 ? '> 0' : value < 0 ? '< 0' : value === 0 ? '= 0' : 'nan';
  }

  // A label's box, as drawn at (x, y) with its anchor: 12 px text reaches about 11 px above
  // its baseline and 3 below.
  function boxOf(x, y, text, anchor) {
    const width = textWidth(text);
    const left = anchor === 'end' ? x - width : anchor === 'middle' ? x - width / 2 : x;
    return { left, right: left + width, top: y - 11, bottom: y + 3 };
  }
  const overlap = (a, b) => a.left < b.right + 2 && b.left < a.right + 2 && a.top < b.bottom + 1 && b.top < a.bottom + 1;

  // The learner's bracket after the step, from the check of their output (state.compared),
  // beside the program's: dashed, at the plot's edge where it lies outside the view, each end
  // labelled inside the plot (never over the axes' numbers), at the lowest height where the
  // label meets none drawn before (`labels`, their boxes). Returns the caption's sentence on
  // it, or ''.
  function drawCompared(plot, state, { area, sx, lo, hi, within }, labels, programTrace) {
    const compared = state.compared;
    if (!compared || compared.step !== state.chosen) return '';
    const t = state.texts;
    const at = (x) => sx(Number.isNaN(x) ? lo : Math.max(lo, Math.min(hi, x)));
    const left = at(compared.xl);
    const right = at(compared.xr);
    element('rect', {
      class: 'learner-kept', x: Math.min(left, right), y: area.top,
      width: Math.max(Math.abs(right - left), 1), height: area.bottom - area.top,
    }, plot);
    for (const [name, x] of [['xl', left], ['xr', right]]) {
      element('line', { class: `learner ${name}`, x1: x, x2: x, y1: area.top, y2: area.bottom }, plot);
      const label = t.yours(name);
      const anchor = within(x, label, name === 'xl' ? 'end' : 'start');
      const labelX = x + (anchor === 'start' ? 4 : -4);
      let y = area.bottom - 6;
      while (y > area.top + 14 && labels.some((box) => overlap(box, boxOf(labelX, y, label, anchor)))) y -= 14;
      labels.push(boxOf(labelX, y, label, anchor));
      element('text', { class: `learner-label ${name}`, x: labelX, y, 'text-anchor': anchor }, plot, label);
    }
    const [programXl, programXr] = (programTrace(state.chosen) ?? '').trim().split(/ +/).slice(2);
    return ' ' + t.learnerCaption({ k: state.chosen, xl: compared.printed[0], xr: compared.printed[1], programXl, programXr });
  }

  function create({ plot, caption, why, legend, trace }) {
    const reducedMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
    // The step drawn last, to slide the moved end only on a step change (of the same run).
    let drawnStep = 0;
    let drawnSteps = null;

    // width: the plot's in CSS pixels; pace: Play's, in steps a second (a slide takes less).
    function draw(state, { table, asked, width, pace }) {
      const t = state.texts;
      const { wortelsq, steps, chosen } = state;
      const drawnBefore = drawnSteps === steps ? drawnStep : 0;
      drawnStep = chosen;
      drawnSteps = steps;
      const framed = frame(plot, width, Math.min(Math.max(Math.round(width * 300 / 640), 240), 400),
        { left: 70, right: 20, top: 20, bottom: 42 });
      const now = steps[chosen];
      const before = steps[chosen > 0 ? chosen - 1 : 0];
      why.textContent = '';
      legend.hidden = true;
      if (!now || !Number.isFinite(wortelsq) || !Number.isFinite(before.xr - before.xl)) {
        caption.textContent = steps.length ? t.notFinite : '';
        return;
      }
      const view = state.wholeCurve ? steps[0] : before;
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
      // Every label with its box, so that a label placed later meets none of them; each leans
      // the way asked unless that runs it off the plot or over the numbers up its axis.
      const labels = [];
      const label = (attributes, text) => {
        labels.push(boxOf(attributes.x, attributes.y, text, attributes['text-anchor'] ?? 'start'));
        return element('text', attributes, plot, text);
      };
      const within = (x, text, lean) => anchorWithin(x - area.left, text, lean, width - area.left);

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
      // Not at a question: where the root lies would tell which end moves.
      if (wortelsq >= 0 && !asked) {
        const rootAt = Math.sqrt(wortelsq);
        if (rootAt >= lo && rootAt <= hi) {
          element('line', { class: 'root', x1: sx(rootAt), x2: sx(rootAt), y1: area.top, y2: area.bottom }, plot);
          label({
            class: 'root-label', x: sx(rootAt) + 4, y: area.top + 12,
            'text-anchor': within(sx(rootAt) + 4, t.root, 'start'),
          }, t.root);
        }
      }

      // Both ends of the bracket before the step; the one that moved is drawn as an arrow to
      // the midpoint, the one that stayed as a plain line.
      const row = chosen > 0 ? table[chosen - 1] : null;
      const moved = row && !asked ? row.moved : 'none';
      for (const [name, x] of [['xl', before.xl], ['xr', before.xr]]) {
        const stays = moved !== name;
        const ending = asked ? 'asked' : stays ? 'stayed' : 'moved';
        element('line', {
          class: `end ${name} ${ending}`, x1: sx(x), x2: sx(x), y1: area.top, y2: area.bottom,
        }, plot);
        // Each label leans away from the other end (on the whole curve the two ends may be a
        // pixel apart), unless that runs it off a narrow plot.
        const text = asked ? name : stays ? t.stays(name) : t.moves(name);
        label({
          class: `end-label ${name}`, x: sx(x), y: area.top - 6,
          'text-anchor': within(sx(x), text, name === 'xl' ? 'end' : 'start'),
        }, text);
      }
      if (row) {
        // The sign test: f at the left end and at the midpoint, each with its sign.
        const ly = clamped(now.fl);
        element('rect', { class: 'fl-point', x: sx(before.xl) - 5, y: ly - 5, width: 10, height: 10 }, plot);
        label({ class: 'fl-label', x: sx(before.xl) + 8, y: ly + 16 }, `f(xl) ${signOf(now.fl)}`);
        const y = clamped(now.fm);
        const from = moved === 'xl' ? before.xl : before.xr;
        if (moved !== 'none') {
          element('line', { class: 'arrow', x1: sx(from), x2: sx(now.xm), y1: y, y2: y, 'marker-end': 'url(#arrowhead)' }, plot);
          // Stepping to the next step slides the moved end to xm, unless the person asked for
          // reduced motion.
          if ((chosen === drawnBefore + 1 || state.revealing) && !reducedMotion.matches && Math.abs(sx(from) - sx(now.xm)) < 2000) {
            const slide = element('line', {
              class: `slide ${moved}`, x1: sx(now.xm), x2: sx(now.xm), y1: area.top, y2: area.bottom,
            }, plot);
            // It slides, then fades: the bracket left is the shaded band.
            slide.animate([
              { transform: `translateX(${sx(from) - sx(now.xm)}px)`, opacity: 1 },
              { transform: 'none', opacity: 1, offset: 0.7 },
              { transform: 'none', opacity: 0 },
            ], { duration: Math.min(500, 900 / pace), easing: 'ease-out', fill: 'forwards' });
          }
        }
        element('circle', { class: 'midpoint', cx: sx(now.xm), cy: y, r: 5 }, plot);
        const midpointLabel = `xm, f(xm) ${signOf(now.fm)}`;
        const leans = within(sx(now.xm) + 8, midpointLabel, 'start');
        label({
          class: 'midpoint-label', x: sx(now.xm) + (leans === 'start' ? 8 : -8), y: y - 8, 'text-anchor': leans,
        }, midpointLabel);
        if (!asked) why.textContent = t.why({ fl: g9(now.fl), fm: g9(now.fm), sign: row.sign, moved });
      }
      const defs = element('defs', {}, plot);
      const marker = element('marker', {
        id: 'arrowhead', viewBox: '0 0 10 10', refX: 9, refY: 5, markerWidth: 7, markerHeight: 7, orient: 'auto',
      }, defs);
      element('path', { d: 'M0,0 L10,5 L0,10 z', class: 'arrowhead' }, marker);

      const compared = asked ? '' : drawCompared(plot, state, { area, sx, lo, hi, within }, labels, trace);
      // The two brackets named, where the learner's is drawn beside the program's.
      legend.hidden = compared === '';
      if (compared) {
        const entry = (kind, text) => Object.assign(document.createElement('span'), { className: `entry ${kind}`, textContent: text });
        legend.replaceChildren(entry('program', t.legendProgram(chosen)), ' ', entry('learner', t.legendLearner(chosen)));
      }
      caption.textContent = (row && asked
        ? t.questionCaption({ k: chosen, xl: g9(before.xl), xr: g9(before.xr), xm: g9(now.xm), fl: g9(now.fl), fm: g9(now.fm) })
        : row ? t.caption({
          k: chosen, xl: g9(before.xl), xr: g9(before.xr), xm: g9(now.xm), fm: g9(now.fm), moved,
          nextXl: g9(now.xl), nextXr: g9(now.xr), width: g9(now.xr - now.xl), view: g9(hi - lo),
        })
        : t.startBracket(g9(before.xl), g9(before.xr))) + compared;
    }

    return { draw };
  }

  return { create };
}());
