// What the figure's views share: SVG elements, the width of a text, ticks that fit their axis
// and the axes themselves for the two plots, and the rule for the live regions. Plain SVG: two
// small charts with marks of their own (moved and stayed ends, midpoint, root) that
// series-plotting libraries fit poorly.
//
// The plots are drawn in CSS pixels for the width their box has, a phone's or a desktop's, so
// that every text keeps the page's 12 px: ticks and labels are fitted to that width rather
// than a drawing scaled down to it.
'use strict';

const WortelDraw = (function () {
  const svgNs = 'http://www.w3.org/2000/svg';
  const { ticks } = WortelNumbers;

  function element(name, attributes, parent, text) {
    const node = document.createElementNS(svgNs, name);
    for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
    if (text !== undefined) node.textContent = text;
    if (parent) parent.append(node);
    return node;
  }

  // A digit of 12 px sans-serif is about 6.7 px wide.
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

  // A text that a screen reader announces: rewritten only when it changes (a step change
  // that leaves it must not announce it again).
  function say(node, text) {
    if (node.textContent !== text) node.textContent = text;
  }

  return { element, textWidth, spacedTicks, anchorWithin, frame, axes, say };
}());
