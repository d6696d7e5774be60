// The page's figure: every step of the bisection, drawn from the floats the program itself
// computed (page_main.cpp hands them over as each trace line is written; nothing here
// bisects or reads the printed digits). Two plots and a table:
//   - f(x) = x^2 - wortelsq around the bracket of the chosen step: the bracket before the
//     step, its midpoint xm, the end that moved to xm and the one that stayed, the root;
//     the view follows the bracket, however narrow it gets;
//   - the bracket's width after every step, on a logarithmic scale, against eps;
//   - every step's xl, xr and width as %.9g, the text alternative to both.
// The steps can be gone through with the buttons, the slider or the arrow keys, and by
// clicking a trace line in the console. Plain SVG: two small charts with marks of their own
// (moved and stayed ends, midpoint, root) that series-plotting libraries fit poorly.
'use strict';

const WortelFigure = (function () {
  const svgNs = 'http://www.w3.org/2000/svg';
  const eps = 0.0000999999974737875;  // 0.0001 as the nearest float, as the program has it

  const { g9, ticks } = WortelNumbers;

  function element(name, attributes, parent, text) {
    const node = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (text !== undefined) node.textContent = text;
    if (parent) parent.append(node);
    return node;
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

  function create(root, { onSelect }) {
    const plot = root.querySelector('#bracket-plot');
    const widths = root.querySelector('#width-plot');
    const slider = root.querySelector('#step');
    const previous = root.querySelector('#previous');
    const next = root.querySelector('#next');
    const position = root.querySelector('#position');
    const caption = root.querySelector('#bracket-caption');
    const ending = root.querySelector('#ending');
    const rows = root.querySelector('#steps tbody');

    let wortelsq = NaN;
    let steps = [];       // steps[k] = {xl, xr, xm, fm}, k = 0 the start bracket
    let chosen = 0;       // the step shown; 0 before the first
    let following = true; // show each new step as it comes, until the person picks one
    let drawPending = false;

    function reset() {
      wortelsq = NaN;
      steps = [];
      chosen = 0;
      following = true;
      rows.replaceChildren();
      ending.textContent = '';
      root.hidden = true;
      redraw();
    }

    function read(value) {
      wortelsq = value;
      // The start bracket, as the program sets it: [0, wortelsq], raised to 1 below 1.
      steps = [{ xl: 0, xr: value < 1 ? 1 : value }];
      root.hidden = false;
      redraw();
    }

    function step(k, xl, xr, xm, fm) {
      steps[k] = { xl, xr, xm, fm };
      const row = document.createElement('tr');
      row.id = `step-${k}`;
      for (const text of [String(k), g9(xl), g9(xr), g9(xr - xl), movedEnd(k)]) {
        row.append(Object.assign(document.createElement('td'), { textContent: text }));
      }
      rows.append(row);
      if (following) chosen = k;
      redraw();
    }

    // Which end the step moved to its midpoint: the one that changed; on the stall neither
    // changes, since the rounded midpoint is one of the ends already.
    function movedEnd(k) {
      const before = steps[k - 1];
      const after = steps[k];
      if (!Object.is(before.xl, after.xl)) return 'xl';
      if (!Object.is(before.xr, after.xr)) return 'xr';
      return 'none: xm is an end';
    }

    function end(count, stalled, wortel, onzekerheid) {
      const last = steps[count];
      if (Number.isNaN(wortelsq)) {
        ending.textContent = 'wortelsq is not a number, so the bracket\'s width is not one either: ' +
          'the loop test fails at once, and there is no step at all.';
      } else if (wortelsq === Infinity) {
        ending.textContent = 'wortelsq is infinite: one step takes xl to infinity, after which the ' +
          'width inf - inf is not a number and the loop ends: 1 step.';
      } else if (stalled) {
        ending.textContent = `Above 1048576 the bracket cannot get as narrow as eps: after ${count} ` +
          `steps its ends ${g9(last.xl)} and ${g9(last.xr)} are neighbouring floats, ` +
          `${g9(last.xr - last.xl)} apart, the rounded midpoint is one of them, and the loop ends there.`;
      } else {
        ending.textContent = `After ${count} steps the bracket is ${g9(last.xr - last.xl)} wide, ` +
          `at most eps (${g9(eps)}): the loop ends. wortel = ${g9(wortel)}, ` +
          `onzekerheid = ${g9(onzekerheid)}.`;
      }
      redraw();
    }

    function choose(k) {
      if (steps.length < 2) return;
      chosen = Math.max(1, Math.min(k, steps.length - 1));
      following = chosen === steps.length - 1;
      redraw();
    }

    function redraw() {
      if (drawPending) return;
      drawPending = true;
      requestAnimationFrame(() => {
        drawPending = false;
        draw();
      });
    }

    function draw() {
      const count = steps.length - 1;
      slider.max = String(Math.max(count, 1));
      slider.value = String(chosen);
      slider.disabled = count < 1;
      previous.disabled = chosen <= 1;
      next.disabled = chosen >= count;
      position.textContent = count < 1 ? 'no step' : `step ${chosen} of ${count}`;
      for (const row of rows.children) row.classList.toggle('chosen', row.id === `step-${chosen}`);
      if (onSelect) onSelect(chosen, count);
      drawBracket();
      drawWidths();
    }

    // f(x) = x^2 - wortelsq around the bracket that the chosen step halved.
    function drawBracket() {
      const area = frame(plot, 640, 300, { left: 70, right: 20, top: 20, bottom: 42 });
      const now = steps[chosen];
      const before = steps[chosen > 0 ? chosen - 1 : 0];
      if (!now || !Number.isFinite(wortelsq) || !Number.isFinite(before.xr - before.xl)) {
        caption.textContent = steps.length ? 'Nothing to draw: the bracket is not finite.' : '';
        return;
      }
      const span = before.xr - before.xl;
      const lo = before.xl - span / 8;
      const hi = before.xr + span / 8;
      const f = (x) => x * x - wortelsq;
      const samples = Array.from({ length: 121 }, (_, i) => lo + (hi - lo) * i / 120);
      const values = samples.map(f);
      let ylo = Math.min(0, ...values);
      let yhi = Math.max(0, ...values);
      if (ylo === yhi) yhi = ylo + 1;
      const pad = (yhi - ylo) / 12;
      ylo -= pad;
      yhi += pad;
      const sx = (x) => area.left + (x - lo) / (hi - lo) * (area.right - area.left);
      const sy = (y) => area.bottom - (y - ylo) / (yhi - ylo) * (area.bottom - area.top);

      axes(plot, area, 'x',
        ticks(lo, hi, 5).map((t) => ({ at: sx(t.value), label: t.label })),
        ticks(ylo, yhi, 5).map((t) => ({ at: sy(t.value), label: t.label })));
      element('line', { class: 'zero', x1: area.left, x2: area.right, y1: sy(0), y2: sy(0) }, plot);

      // The bracket after the step, shaded; the curve; the root.
      element('rect', {
        class: 'kept', x: sx(now.xl), y: area.top,
        width: Math.max(sx(now.xr) - sx(now.xl), 1), height: area.bottom - area.top,
      }, plot);
      element('polyline', {
        class: 'curve', points: samples.map((x, i) => `${sx(x)},${sy(values[i])}`).join(' '),
      }, plot);
      if (wortelsq >= 0) {
        const root = Math.sqrt(wortelsq);
        if (root >= lo && root <= hi) {
          element('line', { class: 'root', x1: sx(root), x2: sx(root), y1: area.top, y2: area.bottom }, plot);
          element('text', { class: 'root-label', x: sx(root) + 4, y: area.top + 12 }, plot, 'root');
        }
      }

      // Both ends of the bracket before the step; the one that moved is drawn as an arrow to
      // the midpoint, the one that stayed as a plain line.
      const moved = chosen > 0 ? movedEnd(chosen) : 'none';
      for (const [name, x] of [['xl', before.xl], ['xr', before.xr]]) {
        const stays = moved !== name;
        element('line', {
          class: `end ${name} ${stays ? 'stayed' : 'moved'}`, x1: sx(x), x2: sx(x), y1: area.top, y2: area.bottom,
        }, plot);
        element('text', {
          class: `end-label ${name}`, x: sx(x), y: area.top - 6, 'text-anchor': 'middle',
        }, plot, stays ? `${name} stays` : `${name} moves`);
      }
      if (chosen > 0) {
        const y = sy(Math.max(ylo, Math.min(yhi, now.fm)));
        const from = moved === 'xl' ? before.xl : before.xr;
        if (moved !== 'none: xm is an end') {
          element('line', { class: 'arrow', x1: sx(from), x2: sx(now.xm), y1: y, y2: y, 'marker-end': 'url(#arrowhead)' }, plot);
        }
        element('circle', { class: 'midpoint', cx: sx(now.xm), cy: y, r: 5 }, plot);
        element('text', { class: 'midpoint-label', x: sx(now.xm) + 8, y: y - 8 }, plot,
          `xm, f(xm) ${now.fm > 0 ? '> 0' : now.fm < 0 ? '< 0' : '= 0'}`);
      }
      const defs = element('defs', {}, plot);
      const marker = element('marker', {
        id: 'arrowhead', viewBox: '0 0 10 10', refX: 9, refY: 5, markerWidth: 7, markerHeight: 7, orient: 'auto',
      }, defs);
      element('path', { d: 'M0,0 L10,5 L0,10 z', class: 'arrowhead' }, marker);

      caption.textContent = chosen > 0
        ? `Step ${chosen}: the bracket [${g9(before.xl)}, ${g9(before.xr)}] is halved at ` +
          `xm = ${g9(now.xm)}, where f(xm) = ${g9(now.fm)}; ` +
          (moved === 'xl' || moved === 'xr' ? `${moved} moves to xm, ` : 'xm is an end already, ') +
          `leaving [${g9(now.xl)}, ${g9(now.xr)}], ${g9(now.xr - now.xl)} wide. ` +
          `The view is ${g9(hi - lo)} wide.`
        : `The start bracket [${g9(before.xl)}, ${g9(before.xr)}].`;
    }

    // The width after every step, on a logarithmic scale, and eps.
    function drawWidths() {
      const area = frame(widths, 640, 220, { left: 70, right: 20, top: 14, bottom: 40 });
      const points = steps.map((s, k) => ({ k, w: s.xr - s.xl })).filter((p) => p.w > 0 && Number.isFinite(p.w));
      if (points.length === 0) return;
      const count = Math.max(steps.length - 1, 14);
      const logs = points.map((p) => Math.log10(p.w)).concat([Math.log10(eps)]);
      const top = Math.ceil(Math.max(...logs) + 0.2);
      const bottom = Math.floor(Math.min(...logs) - 0.2);
      const sx = (k) => area.left + k / count * (area.right - area.left);
      const sy = (l) => area.bottom - (l - bottom) / (top - bottom) * (area.bottom - area.top);

      // Every step (or every n-th) along, every decade (or every n-th) up.
      const every = Math.max(1, Math.ceil(count / 12));
      const decade = Math.max(1, Math.ceil((top - bottom) / 6));
      const along = [];
      const up = [];
      for (let k = 0; k <= count; k += every) along.push({ at: sx(k), label: String(k) });
      for (let l = bottom; l <= top; l += decade) up.push({ at: sy(l), label: `1e${l}` });
      axes(widths, area, 'step', along, up);

      element('line', { class: 'eps', x1: area.left, x2: area.right, y1: sy(Math.log10(eps)), y2: sy(Math.log10(eps)) }, widths);
      element('text', { class: 'eps-label', x: area.left + 6, y: sy(Math.log10(eps)) + 16 },
        widths, 'eps = 0.0001');
      element('polyline', {
        class: 'widths', points: points.map((p) => `${sx(p.k)},${sy(Math.log10(p.w))}`).join(' '),
      }, widths);
      for (const p of points) {
        element('circle', {
          class: p.k === chosen ? 'width chosen' : 'width', cx: sx(p.k), cy: sy(Math.log10(p.w)),
          r: p.k === chosen ? 6 : 3,
        }, widths);
      }
    }

    slider.addEventListener('input', () => choose(Number(slider.value)));
    previous.addEventListener('click', () => choose(chosen - 1));
    next.addEventListener('click', () => choose(chosen + 1));
    root.addEventListener('keydown', (event) => {
      if (event.target === slider) return;  // the slider has arrow keys of its own
      if (event.key === 'ArrowLeft') choose(chosen - 1);
      else if (event.key === 'ArrowRight') choose(chosen + 1);
      else return;
      event.preventDefault();
    });

    reset();
    return { reset, read, step, end, choose };
  }

  return { create };
}());
