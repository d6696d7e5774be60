// The width plot: the bracket's width after every step and the distance of its midpoint from
// the true root, on a logarithmic scale, against eps; Heron's error at each of its steps beside
// them when Heron is shown. A distance of 0 (the midpoint is the root) has no place on it and is
// left out. In predict mode: the widths up to the last step answered for, on an axis as long as
// the steps reached so far (the number of steps is a question too).
'use strict';

const WortelWidthView = (function () {
  const { element, frame, axes } = WortelDraw;
  const { eps } = WortelRun;

  function create({ widths }) {
    let widthsDrawn = null; // the plot as drawn: what it was drawn for, and each step's marks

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

    // width: the plot's in CSS pixels.
    function draw(state, { table, seen, width }) {
      const t = state.texts;
      const { wortelsq, steps, heron, chosen } = state;
      // Only the chosen step's marks change from one step to the next (Play, Next): the plot
      // is built again only when what it shows does (a run's steps are a new array, and so is
      // its Heron's run, which counts only where it is drawn).
      const withHeron = state.heronShown();
      const layout = [t, width, steps, steps.length, seen.steps, seen.complete, seen.reachable, withHeron && heron];
      if (widthsDrawn && layout.every((value, i) => value === widthsDrawn.layout[i])) {
        markWidths(chosen);
        return;
      }
      widthsDrawn = { layout, marks: [], chosen: null };
      const area = frame(widths, width, Math.min(Math.max(Math.round(width * 220 / 640), 200), 300),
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

    return { draw };
  }

  return { create };
}());
