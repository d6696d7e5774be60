// The figure of the wortel page read back as a person reads it, and its controls used as a
// person uses them. In Debian's Chromium or Firefox ESR, headless (site.mjs).
//
//   node figure_test.mjs chromium|firefox SITE_DIR STEPS_PROGRAM
//
// STEPS_PROGRAM is wortel_steps.js (steps.cpp): the program's own floats for every step of a
// line, and their texts as the C library prints them. Nothing that is checked comes from the
// page's code: each plot's marks are mapped back to numbers through its own axes (the tick
// marks and the numbers under them), and must stand where the program's floats put them,
// within a fraction of a pixel. The texts (caption, the sign test, table, the sentences on why
// the loop ended and where the true root lies) must hold the program's numbers as "%.9g"
// prints them. The true root is the test's own: the 64-bit square root, and a midpoint's error
// the plain difference from it, which for these inputs is good to far more than the three
// digits shown. Any error the page reports, and anything its Content-Security-Policy blocks,
// fails the test.
import { programRuns } from './runs.mjs';
import {
  launchBrowser, positionIs, screenIs as screenShown, serve, statusIs as statusShown, textOf,
  waitFor as waitUntilShown, watchedPage,
} from './site.mjs';

const [browserName, siteDir, stepsProgram] = process.argv.slice(2);
const prompt = ' geef de wortelsq  \n';
const tolerance = 0.05;  // pixels of the plots' own coordinates (640 across)

function fail(message) {
  throw new Error(message);
}

// One table drives the geometry, the texts and the buttons' states: the lines typed and the
// steps looked at. 2: step 1 moves xl, step 2 moves xr, 15 is the last. 0.25, below 1: the
// bracket [0, 1], whose first midpoint is the root itself (f(xm) = 0). -4: no root, f > 0
// everywhere. 1048576.125: the stall, whose last midpoint is an end. +infinity's one step
// and NaN's none leave nothing finite to draw. 307200.031: the true root lies outside
// wortel ± onzekerheid. 0: the root lies on the bracket's left end at every step, where the
// root line and the marks must still be drawn. `whole`: the same steps on the whole curve, the
// view of the start bracket.
const cases = [
  { line: '2', steps: [1, 2, 8, 15] },
  { line: '547', steps: ['last'] },
  { line: '0.25', steps: [1, 14] },
  { line: '0', steps: [1, 14] },
  { line: '-4', steps: [3] },
  { line: '1048576.125', steps: [1, 33, 'last'] },
  { line: 'inf', steps: [1] },
  { line: 'nan', steps: [0] },
  { line: '307200.031', steps: ['last'] },
  { line: '2', steps: [2, 15], whole: true },
  { line: '307200.031', steps: [20], whole: true },
];
// The sentences again in Dutch, for a step of each kind: xl moves, xr moves, the stall, the
// root on the bracket's end, one step, no step, no root, and the root outside.
const dutchCases = [
  { line: '2', steps: [1, 2] },
  { line: '0', steps: [3] },
  { line: '1048576.125', steps: ['last'] },
  { line: 'inf', steps: [1] },
  { line: 'nan', steps: [0] },
  { line: '-4', steps: [3] },
  { line: '307200.031', steps: ['last'] },
  { line: '547', steps: ['last'] },
];
const runs = new Map(programRuns(stepsProgram, [...new Set([...cases, ...dutchCases].map((c) => c.line))])
  .map((run) => [run.line, run]));


// An axis as a person reads it: each number under (or beside) a tick mark, at that mark's
// position, and the straight line through them; every tick must lie on that line.
function readAxis(marks, along, logarithmic) {
  const axes = marks.filter((m) => m.group === 'axes');
  const [p, q] = along === 'x' ? ['x1', 'x2'] : ['y1', 'y2'];
  const ticks = axes.filter((m) => m.tag === 'line' && m.attrs[p] === m.attrs[q] &&
    Math.hypot(m.attrs.x2 - m.attrs.x1, m.attrs.y2 - m.attrs.y1) < 10);
  const labels = axes.filter((m) => m.tag === 'text' && m.text.trim() !== '' && Number.isFinite(Number(m.text)));
  const pairs = ticks.map((tick) => {
    const at = Number(tick.attrs[p]);
    const label = labels.reduce((best, l) =>
      (Math.abs(l.attrs[along] - at) < Math.abs(best.attrs[along] - at) ? l : best));
    if (Math.abs(label.attrs[along] - at) > 10) fail(`the ${along} tick at ${at} has no number`);
    const value = Number(label.text);
    return { at, value: logarithmic ? Math.log10(value) : value, label: label.text };
  });
  if (pairs.length < 2) fail(`the ${along} axis has ${pairs.length} numbered ticks`);
  const [first, last] = [pairs[0], pairs[pairs.length - 1]];
  const perPixel = (last.value - first.value) / (last.at - first.at);
  const pixel = (v) => first.at + (v - first.value) / perPixel;
  for (const tick of pairs) {
    if (Math.abs(pixel(tick.value) - tick.at) > tolerance) {
      fail(`the ${along} axis: the tick "${tick.label}" at ${tick.at} is off the scale of the others`);
    }
  }
  return { pixel: (v) => pixel(logarithmic ? Math.log10(v) : v), value: (at) => first.value + (at - first.at) * perPixel };
}

// The plot area: where the two long axis lines run.
function plotArea(marks) {
  const lines = marks.filter((m) => m.group === 'axes' && m.tag === 'line');
  const across = lines.find((m) => m.attrs.y1 === m.attrs.y2 && m.attrs.x2 - m.attrs.x1 > 100);
  const up = lines.find((m) => m.attrs.x1 === m.attrs.x2 && m.attrs.y2 - m.attrs.y1 > 100);
  if (!across || !up) fail('a plot without its axes');
  return { left: Number(across.attrs.x1), right: Number(across.attrs.x2), top: Number(up.attrs.y1), bottom: Number(up.attrs.y2) };
}

function near(at, expected, what) {
  if (!(Math.abs(Number(at) - expected) <= tolerance)) fail(`${what}: at ${at}, not at ${expected}`);
}
const having = (marks, tag, ...classes) =>
  marks.filter((m) => m.tag === tag && classes.every((c) => m.classes.includes(c)));
function only(marks, tag, ...classes) {
  const found = having(marks, tag, ...classes);
  if (found.length !== 1) fail(`${found.length} ${tag}.${classes.join('.')} marks, not one`);
  return found[0];
}
const points = (polyline) => polyline.attrs.points.trim().split(/\s+/).map((p) => p.split(',').map(Number));

// Which end the step moved to its midpoint: the one whose float changed (none on the stall,
// where the rounded midpoint is an end already).
function movedEnd(before, after) {
  if (!Object.is(before.xl, after.xl)) return 'xl';
  if (!Object.is(before.xr, after.xr)) return 'xr';
  return null;
}

// f(x) = x^2 - wortelsq around the bracket that step k halved.
function checkBracketPlot(run, k, marks, where, whole, language = 'en') {
  const drawn = ['end', 'midpoint', 'kept', 'curve', 'root', 'arrow', 'zero', 'fl-point']
    .filter((c) => marks.some((m) => m.classes.includes(c)));
  const before = k === 1 ? run.start : run.steps[k - 2];
  if (k === 0 || !Number.isFinite(run.wortelsq) || !Number.isFinite(before.width)) {
    if (drawn.length) fail(`${where}: nothing finite to draw, yet it draws ${drawn.join(', ')}`);
    return;
  }
  const after = run.steps[k - 1];
  const area = plotArea(marks);
  const x = readAxis(marks, 'x', false);
  const y = readAxis(marks, 'y', false);
  const [lo, hi] = [x.value(area.left), x.value(area.right)];
  const moved = movedEnd(before, after);
  // The view: the bracket before the step, or the whole start bracket, an eighth wider each side.
  const view = whole ? run.start : before;
  const margin = view.width / 8;
  if (!(Math.abs(lo - (view.xl - margin)) <= margin * 1e-3 && Math.abs(hi - (view.xr + margin)) <= margin * 1e-3)) {
    fail(`${where}: the view is [${lo}, ${hi}], not [${view.xlText}, ${view.xrText}] and an eighth`);
  }

  for (const name of ['xl', 'xr']) {
    const what = `${where}, ${name} before the step (${before[`${name}Text`]})`;
    const end = only(marks, 'line', 'end', name);
    near(end.attrs.x1, x.pixel(before[name]), what);
    near(end.attrs.x2, x.pixel(before[name]), what);
    const state = name === moved ? 'moved' : 'stayed';
    if (!end.classes.includes(state)) fail(`${what}: drawn as ${end.classes.join(' ')}, but it ${state}`);
    const label = only(marks, 'text', 'end-label', name);
    const says = `${name} ${phrases[language][name === moved ? 'moves' : 'stays']}`;
    if (label.text !== says) fail(`${what}: labelled "${label.text}", not "${says}"`);
    near(label.attrs.x, x.pixel(before[name]), `${what}, its label`);
  }
  const arrows = having(marks, 'line', 'arrow');
  if (moved === null) {
    if (arrows.length) fail(`${where}: no end moved, yet there is an arrow`);
  } else {
    const arrow = only(marks, 'line', 'arrow');
    near(arrow.attrs.x1, x.pixel(before[moved]), `${where}: the arrow's start, at ${moved}`);
    near(arrow.attrs.x2, x.pixel(after.xm), `${where}: the arrow's end, at xm`);
    near(arrow.attrs.y1, y.pixel(after.fm), `${where}: the arrow, at f(xm)`);
    near(arrow.attrs.y2, y.pixel(after.fm), `${where}: the arrow, at f(xm)`);
  }
  const midpoint = only(marks, 'circle', 'midpoint');
  near(midpoint.attrs.cx, x.pixel(after.xm), `${where}: the midpoint xm = ${after.xmText}`);
  near(midpoint.attrs.cy, y.pixel(after.fm), `${where}: the midpoint's f(xm) = ${after.fmText}`);
  const sign = (v) => (v > 0 ? '> 0' : v < 0 ? '< 0' : '= 0');
  const midpointLabel = only(marks, 'text', 'midpoint-label').text;
  if (midpointLabel !== `xm, f(xm) ${sign(after.fm)}`) fail(`${where}: f(xm) = ${after.fmText} labelled "${midpointLabel}"`);
  // The sign test's other value: f at the left end the step started from, a square's centre.
  const fl = only(marks, 'rect', 'fl-point');
  near(Number(fl.attrs.x) + Number(fl.attrs.width) / 2, x.pixel(before.xl), `${where}: f(xl)'s mark at xl = ${before.xlText}`);
  near(Number(fl.attrs.y) + Number(fl.attrs.height) / 2, y.pixel(after.fl), `${where}: f(xl) = ${after.flText}`);
  const flLabel = only(marks, 'text', 'fl-label').text;
  if (flLabel !== `f(xl) ${sign(after.fl)}`) fail(`${where}: f(xl) = ${after.flText} labelled "${flLabel}"`);

  const kept = only(marks, 'rect', 'kept');
  near(kept.attrs.x, x.pixel(after.xl), `${where}: the kept bracket's left end, xl = ${after.xlText}`);
  if (x.pixel(after.xr) - x.pixel(after.xl) >= 1) {
    near(Number(kept.attrs.x) + Number(kept.attrs.width), x.pixel(after.xr),
      `${where}: the kept bracket's right end, xr = ${after.xrText}`);
  }
  const root = Math.sqrt(run.wortelsq);
  const roots = having(marks, 'line', 'root');
  if (root >= lo && root <= hi) {
    const line = only(marks, 'line', 'root');
    near(line.attrs.x1, x.pixel(root), `${where}: the root ${root}`);
    near(line.attrs.x2, x.pixel(root), `${where}: the root ${root}`);
  } else if (roots.length) {
    fail(`${where}: a root line, but the root ${root} is not in the view [${lo}, ${hi}]`);
  }
  const zero = only(marks, 'line', 'zero');
  near(zero.attrs.y1, y.pixel(0), `${where}: the zero line`);
  near(zero.attrs.y2, y.pixel(0), `${where}: the zero line`);
  const curve = points(only(marks, 'polyline', 'curve'));
  near(curve[0][0], area.left, `${where}: the curve's start`);
  near(curve[curve.length - 1][0], area.right, `${where}: the curve's end`);
  for (const [px, py] of curve) {
    const at = x.value(px);
    near(py, y.pixel(at * at - run.wortelsq), `${where}: the curve at x = ${at}`);
  }
  return { view: hi - lo };
}

// A step's midpoint (wortel after it) minus the true root; NaN where there is none.
const trueError = (run, step) => (run.wortelsq >= 0 && Number.isFinite(run.wortelsq)
  ? step.wortel - Math.sqrt(run.wortelsq) : NaN);

// The width after every step, on a logarithmic scale, the chosen step marked, and eps; the
// midpoint's distance from the true root after every step, where it is not 0.
function checkWidthPlot(run, k, marks, where) {
  const widths = [run.start, ...run.steps].map((s, step) => ({ step, width: s ? s.width : NaN }))
    .filter((p) => p.width > 0 && Number.isFinite(p.width));
  const plotted = marks.filter((m) => m.group !== 'legend');
  const circles = having(plotted, 'circle', 'width');
  if (widths.length === 0) {
    if (circles.length) fail(`${where}: no finite width, yet ${circles.length} are drawn`);
    return;
  }
  const x = readAxis(marks, 'x', false);
  const y = readAxis(marks, 'y', true);
  if (circles.length !== widths.length) fail(`${where}: ${circles.length} widths drawn, not ${widths.length}`);
  widths.forEach(({ step, width }, i) => {
    near(circles[i].attrs.cx, x.pixel(step), `${where}: the width after step ${step}`);
    near(circles[i].attrs.cy, y.pixel(width), `${where}: the width ${width} after step ${step}`);
  });
  const line = points(only(marks, 'polyline', 'widths'));
  if (line.length !== widths.length) fail(`${where}: the widths' line has ${line.length} points`);
  const chosen = only(marks, 'circle', 'width', 'chosen');
  near(chosen.attrs.cx, x.pixel(k), `${where}: the chosen step's mark`);
  const errors = run.steps.map((s, i) => ({ step: i + 1, error: Math.abs(trueError(run, s)) }))
    .filter((p) => p.error > 0 && Number.isFinite(p.error));
  const squares = having(plotted, 'rect', 'error');
  if (squares.length !== errors.length) fail(`${where}: ${squares.length} errors drawn, not ${errors.length}`);
  errors.forEach(({ step, error }, i) => {
    const square = squares[i].attrs;
    near(Number(square.x) + Number(square.width) / 2, x.pixel(step), `${where}: the error after step ${step}`);
    near(Number(square.y) + Number(square.height) / 2, y.pixel(error), `${where}: the error ${error} after step ${step}`);
  });
  if (errors.some((p) => p.step === k)) {
    const mark = only(plotted, 'rect', 'error', 'chosen');
    near(Number(mark.attrs.x) + Number(mark.attrs.width) / 2, x.pixel(k), `${where}: the chosen step's error`);
  }
  const eps = only(marks, 'line', 'eps');
  near(eps.attrs.y1, y.pixel(run.eps), `${where}: eps (${run.epsText})`);
  near(eps.attrs.y2, y.pixel(run.eps), `${where}: eps (${run.epsText})`);
}

// The sentences as they must read in each language, with the program's numbers.
const phrases = {
  en: {
    notFinite: 'Nothing to draw: the bracket is not finite.',
    moves: 'moves',
    stays: 'stays',
    caption: (k, before, after, moved) => `Step ${k}: the bracket [${before.xlText}, ${before.xrText}] is halved at ` +
      `xm = ${after.xmText}, where f(xm) = ${after.fmText}; ` +
      (moved ? `${moved} moves to xm, ` : 'xm is an end already, ') +
      `leaving [${after.xlText}, ${after.xrText}], ${after.widthText} wide. The view is `,
    view: /^(\S+) wide\.$/,
    why: (after, sign, moves) => [`f(xl) = ${after.flText} and f(xm) = ${after.fmText}`,
      sign === 'nan' ? 'fl·fm is not a number' : `fl·fm ${sign}`, `${moves} moves to xm.`],
    nothingMoves: 'nothing moves',
    endNaN: 'wortelsq is not a number, so the bracket\'s width is not one either: the loop test ' +
      'fails at once, and there is no step at all.',
    endInfinite: 'wortelsq is infinite: one step takes xl to infinity, after which the width inf - inf ' +
      'is not a number and the loop ends: 1 step.',
    endStalled: (run, last) => `Above 1048576 the bracket cannot get as narrow as eps: after ${run.end.count} steps ` +
      `its ends ${last.xlText} and ${last.xrText} are neighbouring floats, ${last.widthText} ` +
      'apart, the rounded midpoint is one of them, and the loop ends there.',
    endNarrow: (run, last) => `After ${run.end.count} steps the bracket is ${last.widthText} wide, at most eps ` +
      `(${run.epsText}): the loop ends. wortel = ${run.end.wortelText}, onzekerheid = ` +
      `${run.end.onzekerheidText}.`,
    negative: 'No true root to compare with',
    inside: /^The true root √wortelsq = (\S+) lies within wortel ± onzekerheid: it is (\S+) from wortel, and onzekerheid is (\S+)\.$/,
    outside: /^The true root √wortelsq = (\S+) does not lie within wortel ± onzekerheid: it is (\S+) from wortel, (\S+) times onzekerheid \((\S+)\), (\S+) beyond it\. It does lie in the last bracket \[(\S+), (\S+)\], but that bracket's midpoint (\S+) is not a float: wortel is that midpoint rounded to a float, (\S+) away from it, /,
    position: (k, count) => (k === 0 ? 'no step' : `step ${k} of ${count}`),
  },
  nl: {
    notFinite: 'Niets te tekenen: het interval is niet eindig.',
    moves: 'schuift',
    stays: 'blijft',
    caption: (k, before, after, moved) => `Stap ${k}: het interval [${before.xlText}, ${before.xrText}] wordt ` +
      `gehalveerd in xm = ${after.xmText}, waar f(xm) = ${after.fmText}; ` +
      (moved ? `${moved} schuift naar xm, ` : 'xm is al een eindpunt, ') +
      `zodat [${after.xlText}, ${after.xrText}] overblijft, ${after.widthText} breed. Het beeld is `,
    view: /^(\S+) breed\.$/,
    why: (after, sign, moves) => [`f(xl) = ${after.flText} en f(xm) = ${after.fmText}`,
      sign === 'nan' ? 'fl·fm is geen getal' : `fl·fm ${sign}`, `${moves} schuift naar xm.`],
    nothingMoves: 'er schuift niets',
    endNaN: 'wortelsq is geen getal, dus de breedte van het interval ook niet: de lustest faalt meteen, ' +
      'en er is geen enkele stap.',
    endInfinite: 'wortelsq is oneindig: één stap brengt xl naar oneindig, waarna de breedte inf - inf geen ' +
      'getal is en de lus stopt: 1 stap.',
    endStalled: (run, last) => `Boven 1048576 kan het interval niet zo smal worden als eps: na ${run.end.count} ` +
      `stappen zijn de eindpunten ${last.xlText} en ${last.xrText} naburige floats, ${last.widthText} uit ` +
      'elkaar, het afgeronde midden is een van beide, en daar stopt de lus.',
    endNarrow: (run, last) => `Na ${run.end.count} stappen is het interval ${last.widthText} breed, hoogstens eps ` +
      `(${run.epsText}): de lus stopt. wortel = ${run.end.wortelText}, onzekerheid = ${run.end.onzekerheidText}.`,
    negative: 'Geen echte wortel om mee te vergelijken',
    inside: /^De echte wortel √wortelsq = (\S+) ligt binnen wortel ± onzekerheid: hij ligt (\S+) van wortel, en onzekerheid is (\S+)\.$/,
    outside: /^De echte wortel √wortelsq = (\S+) ligt niet binnen wortel ± onzekerheid: hij ligt (\S+) van wortel, (\S+) keer onzekerheid \((\S+)\), (\S+) erbuiten\. Hij ligt wel in het laatste interval \[(\S+), (\S+)\], maar het midden daarvan, (\S+), is geen float: wortel is dat midden afgerond op een float, (\S+) ervandaan, /,
    position: (k, count) => (k === 0 ? 'geen stap' : `stap ${k} van ${count}`),
  },
};

function checkCaption(run, k, caption, view, where, language = 'en') {
  const say = phrases[language];
  if (view === undefined) {  // nothing finite was drawn
    const expected = say.notFinite;
    if (caption !== expected) fail(`${where}: the caption says "${caption}", not "${expected}"`);
    return;
  }
  const before = k === 1 ? run.start : run.steps[k - 2];
  const after = run.steps[k - 1];
  const moved = movedEnd(before, after);
  const expected = say.caption(k, before, after, moved);
  const shownView = caption.startsWith(expected) && say.view.exec(caption.slice(expected.length));
  if (!shownView) fail(`${where}: the caption says\n  "${caption}", not\n  "${expected}... wide."`);
  if (!(Math.abs(Number(shownView[1]) - view) <= view * 1e-6)) {
    fail(`${where}: the caption's view is ${shownView[1]} wide, the axis ${view}`);
  }
}

function expectedEnding(run, language = 'en') {
  const say = phrases[language];
  const last = run.steps[run.steps.length - 1];
  if (Number.isNaN(run.wortelsq)) return say.endNaN;
  if (run.wortelsq === Infinity) return say.endInfinite;
  return run.end.stalled ? say.endStalled(run, last) : say.endNarrow(run, last);
}

// The table's rows: every column but the last as it must read, and the error (3 digits)
// to check apart.
const productSign = (fl, fm) => {
  const product = fl * fm;
  return Number.isNaN(product) ? 'nan' : product < 0 ? '< 0' : product > 0 ? '> 0' : '= 0';
};
// Each row is one step as it is computed: the bracket it halved and its width, xm, f(xl) and
// f(xm), the sign test, the end that moved, the bracket it left, wortel.
function expectedRows(run) {
  return run.steps.map((after, i) => {
    const before = i === 0 ? run.start : run.steps[i - 1];
    return [String(i + 1), before.xlText, before.xrText, before.widthText, after.xmText, after.flText,
      after.fmText, productSign(after.fl, after.fm), movedEnd(before, after) ?? 'none: xm is an end', after.xlText,
      after.xrText, after.wortelText];
  });
}
function checkErrorText(text, error, where) {
  if (Number.isNaN(error)) {
    if (text !== '') fail(`${where}: an error "${text}" where there is no root`);
  } else if (!/^-?[0-9.]+(e[-+][0-9]{2})?$/.test(text) || text.split('e')[0].replace(/[^0-9]/g, '').replace(/^0+/, '').length > 3 ||
      !(Math.abs(Number(text) - error) <= Math.abs(error) * 0.005)) {
    fail(`${where}: the error reads "${text}", not ${error} to three digits`);
  }
}

// Why the step moved the end it did: f at both points and the sign of their product.
function checkWhy(run, k, why, where, language = 'en') {
  if (k === 0 || !Number.isFinite(run.wortelsq)) {
    if (why !== '') fail(`${where}: nothing drawn, yet the sign test says "${why}"`);
    return;
  }
  const after = run.steps[k - 1];
  const moves = after.fl * after.fm <= 0 ? 'xr' : 'xl';
  const sign = productSign(after.fl, after.fm);
  const parts = phrases[language].why(after, sign, moves);
  if (parts.some((part) => !why.includes(part))) fail(`${where}: the sign test says "${why}"`);
  const stalled = movedEnd(k === 1 ? run.start : run.steps[k - 2], after) === null;
  if (stalled !== why.includes(phrases[language].nothingMoves)) fail(`${where}: the sign test says "${why}"`);
}

// Where the true root lies against wortel ± onzekerheid, as the last sentence says it.
function checkTruth(run, truth, language = 'en') {
  const say = phrases[language];
  const where = `${run.line}, the true root`;
  if (!Number.isFinite(run.wortelsq)) {
    if (truth !== '') fail(`${where}: "${truth}" where there is no root to compare`);
    return;
  }
  if (run.wortelsq < 0) {
    if (!truth.startsWith(say.negative)) fail(`${where}: "${truth}"`);
    return;
  }
  const root = Math.sqrt(run.wortelsq);
  const distance = Math.abs(run.end.wortel - root);
  const about = (text, value, what) => {
    if (!(Math.abs(Number(text) - value) <= Math.abs(value) * 0.005)) fail(`${where}: ${what} "${text}", not ${value}`);
  };
  const inside = say.inside.exec(truth);
  const outside = say.outside.exec(truth);
  const found = distance <= run.end.onzekerheid ? inside : outside;
  if (!found) fail(`${where}: ${distance} from wortel, onzekerheid ${run.end.onzekerheid}, yet "${truth}"`);
  about(found[1], root, 'the root');
  about(found[2], distance, 'the distance');
  if (found === inside) {
    if (found[3] !== run.end.onzekerheidText) fail(`${where}: onzekerheid "${found[3]}"`);
    return;
  }
  const last = run.steps[run.steps.length - 1];
  const midpoint = (last.xl + last.xr) / 2;
  about(found[3], distance / run.end.onzekerheid, 'times onzekerheid');
  if (found[4] !== run.end.onzekerheidText) fail(`${where}: onzekerheid "${found[4]}"`);
  about(found[5], distance - run.end.onzekerheid, 'beyond onzekerheid');
  if (found[6] !== last.xlText || found[7] !== last.xrText) fail(`${where}: the last bracket [${found[6]}, ${found[7]}]`);
  if (Number(found[8]) !== midpoint) fail(`${where}: the last midpoint "${found[8]}", not ${midpoint}`);
  about(found[9], Math.abs(run.end.wortel - midpoint), 'the rounding');
}

const site = await serve(siteDir);
const browser = await launchBrowser(browserName);
const errors = [];
let page;
try {
  page = await watchedPage(browser, errors);
  const text = (selector) => textOf(page, selector);
  const waitFor = (what, check, ...args) => waitUntilShown(page, what, check, ...args);
  const position = (expected, what) => positionIs(page, expected, what);
  const statusIs = (status, what) => statusShown(page, status, what);
  const screenIs = (expected, what) => screenShown(page, expected, what);

  // Everything the figure shows, once the page has drawn what it has (it draws at the next
  // animation frame).
  const readFigure = () => page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const marks = (id) => [...document.getElementById(id).querySelectorAll('*')].map((node) => ({
      tag: node.tagName.toLowerCase(),
      classes: (node.getAttribute('class') ?? '').split(' ').filter(Boolean),
      group: node.parentNode.getAttribute('class') ?? '',
      attrs: Object.fromEntries([...node.attributes].map((a) => [a.name, a.value])),
      text: node.textContent,
    }));
    const byId = (id) => document.getElementById(id);
    return {
      bracket: marks('bracket-plot'),
      widths: marks('width-plot'),
      caption: byId('bracket-caption').textContent,
      why: byId('why').textContent,
      ending: byId('ending').textContent,
      truth: byId('truth').textContent,
      rows: [...document.querySelectorAll('#steps tbody tr')].map((tr) => [...tr.cells].map((td) => td.textContent)),
      chosenRows: [...document.querySelectorAll('#steps tbody tr.chosen')].map((tr) => tr.cells[0].textContent),
      chosenTraces: [...document.querySelectorAll('#screen .trace')].flatMap((t, i) => (t.classList.contains('chosen') ? [i + 1] : [])),
      previous: byId('previous').disabled,
      next: byId('next').disabled,
      slider: [byId('step').value, byId('step').max],
    };
  });

  // The slider's thumb (about 16 pixels wide in both browsers), at `step` of `count`, dragged
  // past either end of the slider: by the mouse, or by a finger on a touch screen.
  async function drag(step, count, toRight, touch = false) {
    const box = await (await page.$('#step')).boundingBox();
    const thumb = box.x + 8 + (step - 1) / (count - 1) * (box.width - 16);
    const to = toRight ? box.x + box.width + 20 : box.x - 20;
    const middle = box.y + box.height / 2;
    const along = (i) => thumb + (to - thumb) * i / 5;
    if (touch) {
      await page.touchscreen.touchStart(thumb, middle);
      for (let i = 1; i <= 5; i += 1) await page.touchscreen.touchMove(along(i), middle);
      await page.touchscreen.touchEnd();
    } else {
      await page.mouse.move(thumb, middle);
      await page.mouse.down();
      for (let i = 1; i <= 5; i += 1) await page.mouse.move(along(i), middle);
      await page.mouse.up();
    }
  }

  // On a phone's screen: every text of the figure at least the page's 12 px, every control
  // at least 24 by 24 px (44 high for a finger, where the screen is a touch screen), and no
  // sideways scroll of the page as a whole.
  async function checkPhone(width, where) {
    const sizes = await page.evaluate(() => {
      const scale = (svg) => svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
      return {
        texts: [...document.querySelectorAll('#figure svg text')].filter((t) => t.textContent !== '')
          .map((t) => [t.textContent, parseFloat(getComputedStyle(t).fontSize) * scale(t.ownerSVGElement)]),
        controls: [...document.querySelectorAll('button, select, #step, #count-answer, summary')]
          .filter((node) => node.checkVisibility())
          .map((node) => [node.id || node.tagName, node.getBoundingClientRect().width, node.getBoundingClientRect().height]),
        touch: matchMedia('(pointer: coarse)').matches,
        // Tick labels along an axis closer than a space (6 px) to each other, and texts cut
        // off at a plot's edge.
        crowded: [...document.querySelectorAll('#figure svg')].flatMap((svg) => {
          // Along and up an axis alike: the numbers under it are centred, those beside it end there.
          const labels = [...svg.querySelectorAll('.axes text')]
            .map((t) => [t.textContent, t.getBoundingClientRect(), t.getAttribute('text-anchor')]);
          return labels.flatMap(([a, r, along], i) => labels.slice(i + 1)
            .filter(([, q, other]) => other === along && r.left < q.right + 6 && q.left < r.right + 6 && r.top < q.bottom - 0.5 && q.top < r.bottom - 0.5)
            .map(([b]) => `${a} on ${b}`));
        }),
        clipped: [...document.querySelectorAll('#figure svg')].flatMap((svg) => {
          const edge = svg.getBoundingClientRect();
          return [...svg.querySelectorAll('text')].filter((t) => {
            const r = t.getBoundingClientRect();
            return r.width > 0 && (r.left < edge.left - 1 || r.right > edge.right + 1);
          }).map((t) => t.textContent);
        }),
        scroll: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      };
    });
    const small = sizes.texts.filter(([, size]) => !(size >= 11.99));
    if (small.length) fail(`${where}, ${width} px: texts smaller than 12 px: ${JSON.stringify(small)}`);
    const tall = sizes.touch ? 44 : 24;
    const tiny = sizes.controls.filter(([id, w, h]) => w < 24 || h < (id === 'SUMMARY' ? 24 : tall) - 0.01);
    if (tiny.length) fail(`${where}, ${width} px: controls too small for a finger: ${JSON.stringify(tiny)}`);
    if (sizes.scroll > 0) fail(`${where}, ${width} px: the page scrolls sideways by ${sizes.scroll} px`);
    if (sizes.crowded.length || sizes.clipped.length) {
      fail(`${where}, ${width} px: labels run into each other (${sizes.crowded}) or off the plot (${sizes.clipped})`);
    }
  }

  // The geometry and the texts of every step in the table, each opened by its link: at a
  // desktop's width, then at two phones' (in Chromium as a phone: touch, device scale 3; in
  // Firefox ESR at the same width).
  const phones = [null, { width: 360, height: 740 }, { width: 414, height: 860 }];
  for (const phone of phones) {
  if (phone) {
    await page.setViewport(browserName === 'chromium'
      ? { ...phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true } : phone);
  }
  const size = phone ? `${phone.width} px wide` : 'a desktop';
  await page.goto(site.url);
  await screenIs(prompt, 'at the start');
  for (const { line, steps, whole = false } of cases) {
    const run = runs.get(line);
    const count = run.steps.length;
    if (whole !== (await page.$eval('#whole', (b) => b.getAttribute('aria-pressed') === 'true'))) await page.click('#whole');
    for (const wanted of steps) {
      const k = wanted === 'last' ? count : wanted;
      const where = `${line}, step ${k} of ${count}, ${size}`;
      await page.evaluate((hash) => { location.hash = hash; }, `${encodeURIComponent(line)}@${k}`);
      await waitFor(`${where}: the figure`, (p) => document.getElementById('position').textContent === p &&
        document.getElementById('ending').textContent !== '', k === 0 ? 'no step' : `step ${k} of ${count}`);
      const shown = await readFigure();
      const view = checkBracketPlot(run, k, shown.bracket, where, whole)?.view;
      checkWidthPlot(run, k, shown.widths, where);
      checkCaption(run, k, shown.caption, view, where);
      checkWhy(run, k, shown.why, where);
      if (shown.ending !== expectedEnding(run)) fail(`${where}: the figure ends with\n  "${shown.ending}", not\n  "${expectedEnding(run)}"`);
      checkTruth(run, shown.truth);
      const rows = expectedRows(run);
      rows.forEach((row, i) => {
        if (JSON.stringify(shown.rows[i].slice(0, -1)) !== JSON.stringify(row)) fail(`${line}: table row ${i + 1} is ${JSON.stringify(shown.rows[i])}, not ${JSON.stringify(row)}`);
        checkErrorText(shown.rows[i].at(-1), trueError(run, run.steps[i]), `${line}: table row ${i + 1}`);
      });
      if (shown.rows.length !== rows.length) fail(`${line}: ${shown.rows.length} rows, not ${rows.length}`);
      // A learner's check by hand: each row's f(xl) is xl² − wortelsq of the xl in that row, as
      // the program works it out (in 64 bits, rounded once to a float); and the heading says
      // what the digits are: no float's cell has more than nine significant digits.
      if (['2', '547'].includes(line) && k === count) {
        run.steps.forEach((after, i) => {
          const before = i === 0 ? run.start : run.steps[i - 1];
          if (shown.rows[i][1] !== before.xlText || !Object.is(Math.fround(before.xl * before.xl - run.wortelsq), after.fl)) {
            fail(`${line}: row ${i + 1}'s f(xl) ${shown.rows[i][5]} is not xl² − wortelsq for its xl ${shown.rows[i][1]}`);
          }
        });
        if (!/nine significant digits/.test(await text('#every-step summary'))) fail(`${line}: the table's heading is "${await text('#every-step summary')}"`);
        const long = shown.rows.flat().filter((cell) => /^-?[0-9.]+(e[-+][0-9]+)?$/.test(cell) &&
          cell.split('e')[0].replace(/[^0-9]/g, '').replace(/^0+/, '').length > 9);
        if (long.length) fail(`${line}: cells with more than nine significant digits: ${long}`);
      }
      const marked = k === 0 ? [] : [k];
      if (JSON.stringify(shown.chosenRows) !== JSON.stringify(marked.map(String)) ||
          JSON.stringify(shown.chosenTraces) !== JSON.stringify(marked)) {
        fail(`${where}: rows ${shown.chosenRows} and trace lines ${shown.chosenTraces} marked`);
      }
      // The buttons: no step before the first, none after the last.
      if (shown.previous !== (k <= 1) || shown.next !== (k >= count)) {
        fail(`${where}: Previous ${shown.previous ? 'disabled' : 'enabled'}, Next ${shown.next ? 'disabled' : 'enabled'}`);
      }
      if (k > 0 && JSON.stringify(shown.slider) !== JSON.stringify([String(k), String(count)])) {
        fail(`${where}: the slider stands at ${shown.slider.join(' of ')}`);
      }
      if (phone && !whole) await checkPhone(phone.width, where);
    }
  }
  if (phone) {
    // A tap on Next, and the slider's thumb dragged to its right end, by a finger in Chromium
    // (by the mouse in Firefox ESR, which puppeteer cannot touch there).
    await page.evaluate(() => { location.hash = '2@5'; });
    await position('step 5 of 15', `${size}: 2 at step 5`);
    const touch = browserName === 'chromium';
    // In view first: a finger touches what the screen shows.
    await page.$eval('#step', (slider) => slider.scrollIntoView({ block: 'center' }));
    const next = await (await page.$('#next')).boundingBox();
    if (touch) await page.touchscreen.tap(next.x + next.width / 2, next.y + next.height / 2);
    else await page.click('#next');
    await position('step 6 of 15', `${size}: a tap on Next`);
    await drag(6, 15, true, touch);
    await position('step 15 of 15', `${size}: the slider dragged to its right end`);
    // The table's thirteen columns scroll sideways inside its box, the step column staying put.
    const table = await page.evaluate(async () => {
      document.getElementById('every-step').open = true;
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const box = document.querySelector('#table-section .table');
      box.scrollLeft = box.scrollWidth;
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const cell = document.querySelector('#steps tbody tr td');
      return {
        scrolls: box.scrollWidth > box.clientWidth, scrolled: box.scrollLeft,
        step: cell.getBoundingClientRect().left - box.getBoundingClientRect().left,
        page: document.documentElement.scrollWidth - document.documentElement.clientWidth,
      };
    });
    if (!table.scrolls || !(table.scrolled > 0) || Math.abs(table.step) > 1 || table.page > 0) {
      fail(`${size}: the table ${JSON.stringify(table)}`);
    }
    await page.close();
    page = await watchedPage(browser, errors);
  }
  }

  // The sentences in Dutch, each against its step as in English.
  await page.goto(site.url);
  await screenIs(prompt, 'at the start, for Dutch');
  await page.click('#language');
  if ((await page.$eval('#whole', (b) => b.getAttribute('aria-pressed'))) === 'true') await page.click('#whole');
  for (const { line, steps } of dutchCases) {
    const run = runs.get(line);
    const count = run.steps.length;
    for (const wanted of steps) {
      const k = wanted === 'last' ? count : wanted;
      const where = `${line} in Dutch, step ${k} of ${count}`;
      await page.evaluate((hash) => { location.hash = hash; }, `${encodeURIComponent(line)}@${k}`);
      await waitFor(`${where}: the figure`, (p) => document.getElementById('position').textContent === p &&
        document.getElementById('ending').textContent !== '', phrases.nl.position(k, count));
      const shown = await readFigure();
      const view = checkBracketPlot(run, k, shown.bracket, where, false, 'nl')?.view;
      checkCaption(run, k, shown.caption, view, where, 'nl');
      checkWhy(run, k, shown.why, where, 'nl');
      if (shown.ending !== expectedEnding(run, 'nl')) fail(`${where}: the figure ends with\n  "${shown.ending}", not\n  "${expectedEnding(run, 'nl')}"`);
      checkTruth(run, shown.truth, 'nl');
    }
  }
  await page.click('#language');

  // The controls, on a page opened afresh: 2 typed, then through its 15 steps every way.
  await page.close();
  page = await watchedPage(browser, errors);
  await page.goto(site.url);
  await screenIs(prompt, 'at the start');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  // A number typed opens at its first step; End goes to the last.
  await position('step 1 of 15', 'after 2');
  await page.focus('#next');
  await page.keyboard.press('End');
  await position('step 15 of 15', 'End on the figure');
  await page.click('#previous');
  await position('step 14 of 15', '"Previous step"');
  await page.click('#next');
  await position('step 15 of 15', '"Next step"');
  await page.focus('#step');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  await position('step 13 of 15', 'ArrowLeft twice on the slider');
  await page.keyboard.press('ArrowRight');
  await position('step 14 of 15', 'ArrowRight on the slider');
  // The arrow keys anywhere in the figure but the slider: here on its buttons.
  await page.focus('#previous');
  await page.keyboard.press('ArrowLeft');
  await position('step 13 of 15', 'ArrowLeft on the figure');
  await page.focus('#next');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowRight');
  await position('step 15 of 15', 'ArrowRight twice on the figure');
  await (await page.$$('#screen .trace'))[4].click();
  await position('step 5 of 15', 'a click on trace line 5');
  // Moving through a run marks its width plot's chosen step anew, and that step only.
  checkWidthPlot(runs.get('2'), 5, (await readFigure()).widths, '2, step 5 after steps 15 to 13 and back');
  // The slider dragged by its thumb to either end.
  await drag(5, 15, true);
  await position('step 15 of 15', 'the slider dragged to its right end');
  await drag(15, 15, false);
  await position('step 1 of 15', 'the slider dragged to its left end');
  const first = await readFigure();
  checkWidthPlot(runs.get('2'), 1, first.widths, '2, step 1 by the slider');
  if (!first.previous || first.next) fail('at step 1 Previous must be disabled and Next enabled');

  // Enter at the pause ends the run.
  await page.focus('#line');
  await page.keyboard.press('Enter');
  await statusIs(0, 'Enter at the pause');

  // Ctrl-D, a terminal's end of input: at the prompt there is no number; at the pause the
  // run ends without waiting.
  const ctrlD = async () => {
    await page.focus('#line');
    await page.keyboard.down('Control');
    await page.keyboard.press('d');
    await page.keyboard.up('Control');
  };
  await page.click('#again');
  await screenIs(prompt, 'after "Start again"');
  await ctrlD();
  await statusIs(1, 'Ctrl-D at the prompt');
  await screenIs(`${prompt}wortel: no number read\n`, 'Ctrl-D at the prompt');
  // Standard error is shown apart from standard output, as a terminal colours it.
  const errorText = await page.$$eval('#screen .error', (pieces) => pieces.map((p) => p.textContent).join(''));
  if (errorText !== 'wortel: no number read\n') fail(`standard error shown as "${errorText}"`);
  await page.click('#again');
  await screenIs(prompt, 'after "Start again"');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await position('step 1 of 15', 'after 2');
  await ctrlD();
  await statusIs(0, 'Ctrl-D at the pause');

  // "Start again" in the middle of a run, at its pause, and twice in a row while the new run
  // is still starting (both clicks before the page draws again: a run compiles in a few
  // milliseconds here): one fresh run, and nothing of the run it replaced.
  await page.click('#again');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await position('step 1 of 15', 'after 2');
  await page.click('#again');
  await position('no step', '"Start again" at the pause of 2');
  await page.keyboard.type('2');
  await page.keyboard.press('Enter');
  await position('step 1 of 15', 'after 2 once more');
  await page.$eval('#again', (again) => { again.click(); again.click(); });
  await screenIs(prompt, '"Start again" twice at the pause of 2');
  await new Promise((resolve) => setTimeout(resolve, 500));
  const fresh = await readFigure();
  if ((await text('#screen')) !== prompt || fresh.rows.length !== 0 || (await text('#status')) !== '') {
    fail(`after "Start again" at the pause: the screen shows ${JSON.stringify(await text('#screen'))}, ` +
      `${fresh.rows.length} rows, status "${await text('#status')}"`);
  }
  await page.keyboard.type('9');
  await page.keyboard.press('Enter');
  await position('step 1 of 17', 'after 9');
  const nine = (await text('#screen')).split('\n');
  if (nine[1] !== '9' || nine[2] !== ' we lossen op: x^2 - 9.000000 =0  ') fail(`after 9: ${nine.slice(0, 3)}`);
  await page.keyboard.press('Enter');
  await statusIs(0, 'Enter at the pause of 9');

  // Nothing cut off from a small phone to a desktop: the code's notes fit beside their lines or
  // go under them, and the console's longest line (5000000's result) fits its box, its size
  // fitted. On a phone a button leads from the console to the figure, and in predict mode the
  // step controls and the question are on one screen.
  for (const width of [320, 390, 1024, 1366]) {
    await page.setViewport({ width, height: 760 });
    await page.goto(`${site.url}#5000000@33`);
    await position('step 33 of 35', `${width} px: 5000000 at step 33`);
    const fits = await page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const outside = (box, nodes) => [...nodes].filter((node) => {
        const r = node.getBoundingClientRect();
        return r.width > 0 && (r.left < box.left - 1 || r.right > box.right + 1);
      }).map((node) => node.textContent.slice(0, 30));
      const code = document.querySelector('.code');
      const console = document.getElementById('console');
      return {
        code: outside(code.getBoundingClientRect(), code.querySelectorAll('.source, .note')),
        codeScrolls: code.scrollWidth > code.clientWidth + 1,
        console: console.scrollWidth > console.clientWidth + 1,
        jump: document.getElementById('to-figure').checkVisibility(),
      };
    });
    if (fits.code.length || fits.codeScrolls) fail(`${width} px: the code's text outside its box: ${fits.code}`);
    if (fits.console) fail(`${width} px: the console's lines run out of its box`);
    if (fits.jump !== (width <= 960)) fail(`${width} px: the way to the figure ${fits.jump ? 'shown' : 'not shown'}`);
    if (fits.jump) {
      await page.click('#to-figure');
      await waitFor(`${width} px: the figure brought into view`, () => {
        const top = document.getElementById('figure-title').getBoundingClientRect().top;
        return top >= -1 && top < innerHeight / 2;
      });
    }
  }
  await page.setViewport({ width: 390, height: 760 });
  await page.goto(`${site.url}#2@predict`);
  await waitFor('390 px, predict mode: the question on the count', () => !document.getElementById('count-form').hidden);
  await page.click('#count-skip');
  await waitFor('390 px, predict mode: step 1 asked', () => document.getElementById('question').textContent.startsWith('Step 1:'));
  const reach = await page.evaluate(() => document.getElementById('answers').getBoundingClientRect().bottom -
    document.getElementById('next').getBoundingClientRect().top);
  if (!(reach <= 760)) fail(`390 px, predict mode: the step controls and the answers ${reach} px apart`);

  if (errors.length) fail(`the page reported errors:\n${errors.join('\n')}`);
  console.log(`figure test in ${browserName}: ok (${cases.length} lines, ${site.url})`);
} finally {
  await browser.close();
  site.close();
}
