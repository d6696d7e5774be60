// Every text of the page that is not the program's, in English here and in Dutch in texts_nl.js,
// key for key. The program's own output (Dutch, with an English closing prompt) is the same in
// both. Numbers reach a sentence as texts already. A classic script that the page loads when it
// is shown in English (language.js, whose table it joins); node's test runner loads the same
// file as a CommonJS module, with both languages.
'use strict';

const WortelTextsEn = (function () {
  const productText = { '-': '< 0', '0': '= 0', '+': '> 0', nan: 'nan' };

  const en = {
    title: 'wortel: square root by bisection',
    heading: 'wortel: square root by bisection on 32-bit floats',
    input: 'Input to wortel: type a number, then Enter',
    again: 'Start again',
    copyLink: 'Copy link',
    linkCopied: 'Link copied.',
    theLink: (link) => `The link: ${link}`,
    exitStatus: (code) => `wortel ended with exit status ${code}.`,
    notLoaded: 'The program could not be loaded (wortel.wasm): reload the page.',
    // What the program read of the typed line (reading.js).
    readLeft: (s) => `The program read ${s.read} and left "${s.left}" on the line: the pause at the end ` +
      'takes those characters instead of waiting for Enter.',
    readComma: (s) => `The program read ${s.read} and left "${s.left}" on the line: C reads a decimal ` +
      `point, not a comma: type ${s.decimal}.`,
    readHex: (s) => `${s.read} starts with 0x: C reads it as a hexadecimal number, ${s.value}.`,
    readInfinite: (s) => `${s.read} is beyond the range of a float (about 3.4e38): the program reads ` +
      'it as infinity.',
    readZero: (s) => `${s.read} is closer to 0 than to the smallest float (1.4e-45): the program reads ` +
      'it as 0.',
    readNone: 'No number could be read: type digits, such as 2 or 0.25 (with a decimal point), and ' +
      'press Enter.',
    language: 'Nederlands',
    figureTitle: 'The bisection, step by step',
    previous: 'Previous step',
    next: 'Next step',
    step: 'Step',
    play: 'Play',
    pause: 'Pause',
    speed: 'Speed',
    perSecond: (n) => (n === 1 ? '1 step a second' : `${n} steps a second`),
    whole: 'Whole curve',
    position: (k, count) => (count < 1 ? 'no step' : `step ${k} of ${count}`),
    stays: (end) => `${end} stays`,
    moves: (end) => `${end} moves`,
    root: 'root',
    x: 'x',
    stepAxis: 'step',
    widthSeries: 'width',
    errorSeries: '|wortel − √wortelsq|',
    widthPlot: 'The width of the bracket after every step and the error of its midpoint, on a logarithmic scale, with eps',
    widthCaption: 'The bracket\'s width after every step, the distance of its midpoint from the true root ' +
      '(logarithmic), and eps.',
    notFinite: 'Nothing to draw: the bracket is not finite.',
    startBracket: (xl, xr) => `The start bracket [${xl}, ${xr}].`,
    caption: (s) => `Step ${s.k}: the bracket [${s.xl}, ${s.xr}] is halved at xm = ${s.xm}, ` +
      `where f(xm) = ${s.fm}; ` +
      (s.moved === 'none' ? 'xm is an end already, ' : `${s.moved} moves to xm, `) +
      `leaving [${s.nextXl}, ${s.nextXr}], ${s.width} wide. The view is ${s.view} wide.`,
    wholeView: (k) => `The whole start bracket, with the bracket of step ${k} marked.`,
    why: (s) => {
      const values = `f(xl) = ${s.fl} and f(xm) = ${s.fm}`;
      const reason = {
        '-': `${values} have opposite signs: fl·fm < 0, so the root lies between xl and xm, ` +
          'and xr moves to xm.',
        '0': `${values}: fl·fm = 0, and the test fl·fm ≤ 0 holds, so the root counts as lying ` +
          'between xl and xm (it is xm or xl itself), and xr moves to xm.',
        '+': `${values} have the same sign: fl·fm > 0, so the root lies between xm and xr, ` +
          'and xl moves to xm.',
        nan: `${values}: fl·fm is not a number, the test fl·fm ≤ 0 fails, and xl moves to xm.`,
      }[s.sign];
      return s.moved === 'none'
        ? `${reason} But xm is that end already: the ends are neighbouring floats, nothing moves, ` +
          'and the loop ends.'
        : reason;
    },
    noneMoved: 'none: xm is an end',
    productSign: (sign) => productText[sign],
    summary: 'Every step, to nine significant digits',
    columns: ['step', 'xl', 'xr', 'xr − xl', 'xm', 'f(xl)', 'f(xm)', 'fl·fm', 'moved', 'new xl', 'new xr',
      'wortel', 'wortel − √wortelsq'],
    tableNote: 'Each row is one step as it is computed: xl and xr are the bracket the step halves, ' +
      'f(xl) = xl² − wortelsq is f at its left end, and new xl and new xr the bracket it leaves, as ' +
      'the trace line prints it. The floats are shown to nine significant digits (%.9g), enough to ' +
      'tell every float from its neighbours; the CSV file has the shortest decimal that reads back ' +
      'as each float. wortel is the midpoint of the bracket as the program would print it after that ' +
      'step. The true root √wortelsq is the 64-bit square root, within 1.2e-16 of itself; the ' +
      'error is worked out as (wortel² − wortelsq) / (wortel + √wortelsq), which keeps far more ' +
      'than the three digits shown.',
    download: 'Download the steps (CSV)',
    endNaN: 'wortelsq is not a number, so the bracket\'s width is not one either: ' +
      'the loop test fails at once, and there is no step at all.',
    endInfinite: 'wortelsq is infinite: one step takes xl to infinity, after which the ' +
      'width inf - inf is not a number and the loop ends: 1 step.',
    endStalled: (s) => `Above 1048576 the bracket cannot get as narrow as eps: after ${s.count} ` +
      `steps its ends ${s.xl} and ${s.xr} are neighbouring floats, ${s.width} apart, the rounded ` +
      'midpoint is one of them, and the loop ends there.',
    endNarrow: (s) => `After ${s.count} steps the bracket is ${s.width} wide, at most eps ` +
      `(${s.eps}): the loop ends. wortel = ${s.wortel}, onzekerheid = ${s.onzekerheid}.`,
    truthNegative: 'No true root to compare with: no real number squares to a negative ' +
      'wortelsq. f(x) > 0 everywhere, so every step moves xl, and the bracket closes in on its ' +
      'right end.',
    truthInside: (s) => `The true root √wortelsq = ${s.root} lies within wortel ± onzekerheid: ` +
      `it is ${s.distance} from wortel, and onzekerheid is ${s.onzekerheid}.`,
    truthOutside: (s) => `The true root √wortelsq = ${s.root} does not lie within ` +
      `wortel ± onzekerheid: it is ${s.distance} from wortel, ${s.times} times onzekerheid ` +
      `(${s.onzekerheid}), ${s.beyond} beyond it. It does lie in the last bracket ` +
      `[${s.xl}, ${s.xr}], but that bracket's midpoint ${s.midpoint} is not a float: wortel is ` +
      `that midpoint rounded to a float, ${s.rounding} away from it, and onzekerheid, half the ` +
      'width, does not allow for that rounding.',
    noScript: 'wortel runs in the page and needs JavaScript.',
    // Predict mode: the page asks before it shows each step.
    predict: 'Predict',
    predictTitle: 'Predict each step',
    positionAsked: (k) => (k === 0 ? 'before the first step' : `step ${k}`),
    countQuestion: (s) => `Before the first step: how many steps will the loop take until the ` +
      `bracket [${s.xl}, ${s.xr}], ${s.w0} wide, is at most eps = ${s.eps} wide?`,
    countLabel: 'Steps',
    answerCount: 'Answer',
    skipCount: 'Skip',
    countGiven: (n) => `You said ${n} steps.`,
    countSkipped: 'You skipped the number of steps.',
    countNotANumber: 'Type a whole number of steps, or Skip.',
    countNoted: (n) => (n === null ? 'You skipped the number of steps.'
      : `Your answer, ${n} ${n === 1 ? 'step' : 'steps'}, is noted: the count comes after the last step.`),
    playAtQuestion: 'Play waits: answer the question first.',
    stepQuestion: (s) => `Step ${s.k}: f(xl) = ${s.fl} and f(xm) = ${s.fm}. Which end moves to ` +
      `xm = ${s.xm}?`,
    questionCaption: (s) => `Step ${s.k}: the bracket [${s.xl}, ${s.xr}] is halved at xm = ${s.xm}, ` +
      `where f(xl) = ${s.fl} and f(xm) = ${s.fm}. Which end moves to xm?`,
    goOn: (k) => `Step ${k} is shown. Go on to step ${k + 1} for the next question (Next step).`,
    backTo: (k) => `Step ${k} is answered. The question is at step ${k + 1}.`,
    answerXl: 'xl moves (L)',
    answerXr: 'xr moves (R)',
    answerNone: 'neither: xm is an end (N)',
    answerName: (end) => ({ xl: 'xl moves', xr: 'xr moves', none: 'neither moves' }[end]),
    verdict: (s) => (s.right ? `Right: ${s.correct}. ` : `Not right: you said ${s.answer}, but ${s.correct}. `) +
      s.why,
    score: (right, of) => `${right} of ${of} right`,
    stall: (s) => `xl = ${s.xl} and xr = ${s.xr} are neighbouring floats: no float lies between ` +
      `them, and they are ${s.spacing} (2^${s.power}) apart, more than eps. Their midpoint ` +
      `${s.midpoint} is not a float; rounded to one it is ${s.xm}, an end already, so the bracket ` +
      'stays as it was. The program\'s loop ends here; the plain loop, while (xr - xl > eps), ' +
      'would print this same trace line for ever.',
    countSummary: (s) => `${s.given} The estimate ⌈log2(w₀ / eps)⌉ with w₀ = max(wortelsq, 1) = ` +
      `${s.w0}: ⌈log2(${s.w0} / ${s.eps})⌉ = ⌈${s.log2}⌉ = ${s.estimate}. The program took ` +
      `${s.count}.`,
    countNoEstimate: (s) => `${s.given} wortelsq is not a number, so w₀ = max(wortelsq, 1) is not ` +
      `one either: there is no estimate, and the loop takes no step. The program took ${s.count}.`,
    countInfinite: (s) => `${s.given} wortelsq is infinite, so w₀ and the estimate ⌈log2(w₀ / eps)⌉ ` +
      `are infinite too; but one step makes the width inf - inf, not a number, and the loop ends. ` +
      `The program took ${s.count}.`,
    countExact: 'The estimate is the count.',
    countStalled: (s) => `The estimate assumes the bracket halves until it is at most eps wide. ` +
      `Above 1048576 it cannot get that narrow: its ends became neighbouring floats, ${s.xl} and ` +
      `${s.xr}, ${s.width} apart, and the loop ended on the step that could not narrow it.`,
    countRounded: (s) => `The midpoints are rounded to floats, so the bracket does not halve ` +
      `exactly: after ${s.after} steps it is ${s.width} wide, where exact halving would leave ` +
      `${s.halved}, ` + (s.more ? 'and that is still wider than eps: one step more.'
        : 'and that is at most eps already: one step fewer.'),
    // The loop in C beside the figure, and Heron's rule beside the bisection.
    codeTitle: 'The loop in C, at the step shown',
    codeCaption: 'The bisection as a learner writes it in C, with the program\'s names; beside each ' +
      'line what it holds at the step shown, and the branch that ran marked. The casts are the ' +
      'precision rule: each right-hand side in 64 bits, rounded once to a float where it is stored. ' +
      'The program\'s own solver is in src/bisection.hpp; a test compiles this very text and runs ' +
      'it over 65932 inputs: it prints what the program prints, float for float.',
    codeLabel: 'The loop in C, with the values of the step shown',
    codeTest: (k, width) => `step ${k}: xr - xl = ${width} > eps`,
    codeIf: (product, sign, holds) => `fl·fm = ${product}` + (holds ? ' <= 0: true'
      : sign === 'nan' ? ', not <= 0: false, so else' : ' > 0: false, so else'),
    codePrint: (trace) => `prints "${trace}"`,
    codeStalled: 'stalled = 1: the loop ends',
    codeEnds: (width, narrow) => (narrow ? `xr - xl = ${width} <= eps: the loop ends`
      : `xr - xl = ${width}, not > eps: the loop ends`),
    heron: 'Compare with Heron',
    heronSeries: '|x − √wortelsq|, Heron',
    heronTitle: 'Heron\'s steps',
    heronColumns: ['step', 'x', 'wortelsq / x', 'x − √wortelsq'],
    heronNote: 'Heron\'s rule, Newton\'s method for x² − wortelsq: x ← (x + wortelsq / x) / 2, each ' +
      'new x worked out in 64 bits and rounded once to a float, as the program stores its floats, ' +
      'from the bisection\'s start width max(wortelsq, 1), until x comes back (to itself, or to the ' +
      'value before it), is 0 or not a number, or after 200 steps. For x > 0, x and wortelsq / x ' +
      '(the 64-bit quotient) lie either side of the root, and the next x is their mean. Near a ' +
      'simple root every step about doubles the correct digits; the bisection adds one bit a step.',
    heronSentence: (s) => {
      const bisection = `the bisection took ${s.count} steps to wortel = ${s.wortel} ± ${s.onzekerheid}, ` +
        `${s.bisectionError} from it`;
      switch (s.kind) {
        case 'none':
          return 'wortelsq is not a number, and so is Heron\'s start max(wortelsq, 1): neither ' +
            'method takes a step.';
        case 'infinite':
          return 'wortelsq is infinite: Heron\'s first step is (inf + inf / inf) / 2, and inf / inf ' +
            `is not a number: after 1 step x is not a number either; the bisection's loop ends after ${s.count} step too.`;
        case 'negative':
          return 'No real root: Heron\'s x does not settle but wanders, now left of 0, now right ' +
            '(Newton\'s method on a curve that never crosses 0), ' + {
            cap: `until the cap of ${s.cap} steps, at x = ${s.x}`,
            nan: `until x is not a number, after ${s.steps} steps`,
            zero: `until x is 0, after ${s.steps} steps, where the next step would divide by 0`,
            settled: `until it came back to ${s.x}, after ${s.steps} steps`,
          }[s.ending] + `; the bisection closes in on 1 in ${s.count} steps.`;
        case 'double':
          return `At the double root of x² (wortelsq = 0) Heron's x only halves at every step, one ` +
            `bit a step as the bisection: ${s.steps} steps from 1 down through the subnormal floats ` +
            `to 0, where the next step would be 0 / 0; ${bisection}.`;
        default:
          return `Heron took ${s.steps} steps to x = ${s.x}, ${s.heronError} from the true root (` +
            (s.isNearest ? 'the float nearest it' : `the float nearest it is ${s.nearest}`) +
            `); ${bisection}.`;
      }
    },
    // The check of a learner's own output (check.js, check_view.js).
    checkTitle: 'Check your own program’s output',
    checkIntro: 'Run your own program, type a number, press Enter at the pause, and paste everything it ' +
      'printed here, or open the file it wrote (your_program > out.txt). The page compares it with ' +
      'wortel’s own output and names the typical mistake that prints it, as wortel-grade does.',
    checkNumber: 'The number you typed',
    checkOutput: 'What your program printed',
    checkFile: 'Or open a text file',
    checkSubmit: 'Check',
    checkLoading: 'Loading the check…',
    checkNotLoaded: 'The check could not be loaded (wortel_check.wasm): reload the page.',
    checkEmpty: 'Paste what your program printed first.',
    checkNoNumber: 'Type the number you gave your program.',
    checkSetAsideTitle: 'Read as a terminal shows it:',
    checkSetAside: {
      crlf: 'Windows line ends (\\r\\n) read as \\n.',
      echo: 'The number the terminal echoed on its own line left out.',
      enter: 'The line end after the pause’s prompt left out: it is the Enter you pressed.',
      finalLineEnd: 'A line end added after the last line, which a copy leaves out.',
      padded: 'Your console filled every line with blanks: the blanks at the ends of lines are not checked.',
      trimmed: 'No line ends in a blank, where wortel ends its prompt, equation and result lines with ' +
        'blanks: a terminal’s copy drops them, so they are not checked, and “Yours” shows none. A file that ' +
        'your program wrote (your_program > out.txt) keeps them: if this is one, your program leaves them out.',
    },
    checkVerdict: {
      exact: 'Exact: your program printed the same as wortel.',
      mistake: 'Your numbers are those of a typical mistake:',
      unknown: 'Your numbers differ from wortel’s, and no mistake of the catalogue prints them.',
      texts: 'Your numbers are right, but the texts differ.',
      cut: 'As far as it goes, your output has wortel’s numbers.',
    },
    // The judge's words on where a cut-off output ends and what it lacks, as a sentence.
    checkCut: (s) => `${s[0].toUpperCase()}${s.slice(1)}. If your program printed more, paste or open all of it; the ` +
      'lines here are judged as they stand.',
    checkTextsTitle: 'The texts:',
    // A finding's part of the program, and its step: "decision, step 3".
    checkAtStep: (k) => `step ${k}`,
    checkWhere: ({ part, step }) => (step > 0 ? `${part}, step ${step}` : part),
    checkEnding: (s) => `Above 1048576, how the loop ends is left open: yours, ${s}.`,
    checkFirst: (n) => `Line ${n} is the first that differs (marked ▶).`,
    checkSame: 'Every line is the same.',
    checkColumns: ['Line', 'wortel', 'Yours'],
    checkLinesTitle: 'The two outputs, line by line',
    checkNoLine: '(no line)',
    checkStep: (k) => `Your numbers first leave wortel’s at step ${k}: the figure shows that step, with ` +
      'your bracket beside wortel’s.',
    checkToFigure: (k) => `Step ${k}, drawn ↑`,
    inputsTitle: 'Inputs to try',
    inputsIntro: 'On each of these, the mistakes listed print something else than wortel: check your program ' +
      'on all of them.',
    exerciseLink: 'The exercise, to print and hand out',
    yours: (name) => `your ${name}`,
    legendProgram: (k) => `wortel’s bracket after step ${k} (shaded)`,
    legendLearner: (k) => `your program’s bracket after step ${k} (dashed)`,
    learnerCaption: (s) => `Your program printed xl = ${s.xl}, xr = ${s.xr} after step ${s.k}, where wortel ` +
      `prints ${s.programXl}, ${s.programXr}.`,
    examplesTitle: 'Examples worth trying',
    // What to do at the console now: the program waits for its number, at its pause, or has ended.
    hintNumber: 'Type a number and press Enter.',
    hintPause: 'Press Enter to end the run, or type the next number and press Enter.',
    hintEnded: 'Type another number and press Enter, or Start again.',
    toFigure: 'The steps, drawn ↓',
    glossaryTitle: 'The words on the screen',
    glossary: [
      ['geef de wortelsq', '“give the square”: the program asks for the number whose square root it finds ' +
        '(wortel: root; sq: squared).'],
      ['we lossen op: x^2 - … =0', '“we solve”: the equation it is about to solve.'],
      ['xl xr', 'the bracket’s left and right ends, after each step.'],
      ['wortel', 'the root: the midpoint of the last bracket.'],
      ['onzekerheid', 'the uncertainty: half the width of the last bracket.'],
      ['type enter to continue', 'the pause: Enter ends the program.'],
      ['eps = 9.99999975e-05', '0.0001 as a float: no float is exactly 0.0001, and the nearest one is ' +
        '9.99999975e-05 (to nine digits). The loop stops once the bracket is at most this wide.'],
    ],
    examples: [
      ['2', 'an ordinary run: 15 steps to 1.414215 ± 0.000031.'],
      ['0.25', 'the first midpoint, 0.5, is the exact root: f(xm) = 0, and xr stays there.'],
      ['547', 'the true root lies just outside wortel ± onzekerheid.'],
      ['1048576', 'the last input whose bracket gets as narrow as eps: 34 steps.'],
      ['1048576.125', 'the next float: the ends become neighbouring floats, and the bracket stalls.'],
      ['-4', 'no real root: f > 0 everywhere, and the bracket closes in on 1.'],
      ['0', 'the root lies on the bracket\'s left end at every step.'],
    ],
  };
  return en;
}());

if (typeof module === 'object') {
  module.exports = require('./language.js');
  Object.assign(module.exports.table, { en: WortelTextsEn, nl: require('./texts_nl.js') });
} else {
  WortelTexts.table.en = WortelTextsEn;
}
