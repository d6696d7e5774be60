// Every text of the page that is not the program's, in English and in Dutch. The program's own
// output (Dutch, with an English closing prompt) is the same in both. Numbers reach a sentence
// as texts already. A classic script, as the page loads all of its scripts; node's test
// runner loads the same file as a CommonJS module.
'use strict';

const WortelTexts = (function () {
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
    summary: 'Every step as exact decimals',
    columns: ['step', 'xl', 'xr', 'width', 'xm', 'f(xl)', 'f(xm)', 'fl·fm', 'moved', 'wortel',
      'wortel − √wortelsq'],
    tableNote: 'wortel is the midpoint of the bracket as the program would print it after that ' +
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
    examplesTitle: 'Examples worth trying',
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

  const nl = {
    title: 'wortel: worteltrekken door bisectie',
    heading: 'wortel: vierkantswortel door bisectie met 32-bit floats',
    input: 'Invoer voor wortel: typ een getal, dan Enter',
    again: 'Opnieuw beginnen',
    copyLink: 'Link kopiëren',
    linkCopied: 'Link gekopieerd.',
    theLink: (link) => `De link: ${link}`,
    exitStatus: (code) => `wortel is gestopt met exitstatus ${code}.`,
    notLoaded: 'Het programma kon niet worden geladen (wortel.wasm): laad de pagina opnieuw.',
    language: 'English',
    figureTitle: 'De bisectie, stap voor stap',
    previous: 'Vorige stap',
    next: 'Volgende stap',
    step: 'Stap',
    play: 'Afspelen',
    pause: 'Pauzeren',
    speed: 'Tempo',
    perSecond: (n) => (n === 1 ? '1 stap per seconde' : `${n} stappen per seconde`),
    whole: 'Hele kromme',
    position: (k, count) => (count < 1 ? 'geen stap' : `stap ${k} van ${count}`),
    stays: (end) => `${end} blijft`,
    moves: (end) => `${end} schuift`,
    root: 'nulpunt',
    x: 'x',
    stepAxis: 'stap',
    widthSeries: 'breedte',
    errorSeries: '|wortel − √wortelsq|',
    widthPlot: 'De breedte van het interval na elke stap en de fout van het midden, op een ' +
      'logaritmische schaal, met eps',
    widthCaption: 'De breedte van het interval na elke stap, de afstand van het midden tot de ' +
      'echte wortel (logaritmisch), en eps.',
    notFinite: 'Niets te tekenen: het interval is niet eindig.',
    startBracket: (xl, xr) => `Het beginninterval [${xl}, ${xr}].`,
    caption: (s) => `Stap ${s.k}: het interval [${s.xl}, ${s.xr}] wordt gehalveerd in ` +
      `xm = ${s.xm}, waar f(xm) = ${s.fm}; ` +
      (s.moved === 'none' ? 'xm is al een eindpunt, ' : `${s.moved} schuift naar xm, `) +
      `zodat [${s.nextXl}, ${s.nextXr}] overblijft, ${s.width} breed. Het beeld is ${s.view} breed.`,
    wholeView: (k) => `Het hele beginninterval, met het interval van stap ${k} gemarkeerd.`,
    why: (s) => {
      const values = `f(xl) = ${s.fl} en f(xm) = ${s.fm}`;
      const reason = {
        '-': `${values} hebben een tegengesteld teken: fl·fm < 0, dus de wortel ligt tussen xl ` +
          'en xm, en xr schuift naar xm.',
        '0': `${values}: fl·fm = 0, en de test fl·fm ≤ 0 slaagt, dus de wortel telt als ` +
          'liggend tussen xl en xm (hij is xm of xl zelf), en xr schuift naar xm.',
        '+': `${values} hebben hetzelfde teken: fl·fm > 0, dus de wortel ligt tussen xm en xr, ` +
          'en xl schuift naar xm.',
        nan: `${values}: fl·fm is geen getal, de test fl·fm ≤ 0 faalt, en xl schuift naar xm.`,
      }[s.sign];
      return s.moved === 'none'
        ? `${reason} Maar xm is dat eindpunt al: de eindpunten zijn naburige floats, er schuift ` +
          'niets, en de lus stopt.'
        : reason;
    },
    noneMoved: 'geen: xm is een eindpunt',
    productSign: (sign) => productText[sign],
    summary: 'Elke stap in exacte decimalen',
    columns: ['stap', 'xl', 'xr', 'breedte', 'xm', 'f(xl)', 'f(xm)', 'fl·fm', 'geschoven', 'wortel',
      'wortel − √wortelsq'],
    tableNote: 'wortel is het midden van het interval zoals het programma het na die stap zou ' +
      'afdrukken. De echte wortel √wortelsq is de 64-bit vierkantswortel, op 1,2e-16 van zichzelf ' +
      'nauwkeurig; de fout wordt berekend als (wortel² − wortelsq) / (wortel + √wortelsq), wat ' +
      'veel meer dan de drie getoonde cijfers behoudt.',
    download: 'Stappen downloaden (CSV)',
    endNaN: 'wortelsq is geen getal, dus de breedte van het interval ook niet: de lustest faalt ' +
      'meteen, en er is geen enkele stap.',
    endInfinite: 'wortelsq is oneindig: één stap brengt xl naar oneindig, waarna de breedte ' +
      'inf - inf geen getal is en de lus stopt: 1 stap.',
    endStalled: (s) => `Boven 1048576 kan het interval niet zo smal worden als eps: na ${s.count} ` +
      `stappen zijn de eindpunten ${s.xl} en ${s.xr} naburige floats, ${s.width} uit elkaar, het ` +
      'afgeronde midden is een van beide, en daar stopt de lus.',
    endNarrow: (s) => `Na ${s.count} stappen is het interval ${s.width} breed, hoogstens eps ` +
      `(${s.eps}): de lus stopt. wortel = ${s.wortel}, onzekerheid = ${s.onzekerheid}.`,
    truthNegative: 'Geen echte wortel om mee te vergelijken: geen reëel getal heeft een negatieve ' +
      'wortelsq als kwadraat. f(x) > 0 overal, dus elke stap schuift xl, en het interval ' +
      'sluit zich om het rechtereindpunt.',
    truthInside: (s) => `De echte wortel √wortelsq = ${s.root} ligt binnen wortel ± onzekerheid: ` +
      `hij ligt ${s.distance} van wortel, en onzekerheid is ${s.onzekerheid}.`,
    truthOutside: (s) => `De echte wortel √wortelsq = ${s.root} ligt niet binnen ` +
      `wortel ± onzekerheid: hij ligt ${s.distance} van wortel, ${s.times} keer onzekerheid ` +
      `(${s.onzekerheid}), ${s.beyond} erbuiten. Hij ligt wel in het laatste interval ` +
      `[${s.xl}, ${s.xr}], maar het midden daarvan, ${s.midpoint}, is geen float: wortel is dat ` +
      `midden afgerond op een float, ${s.rounding} ervandaan, en onzekerheid, de halve breedte, ` +
      'houdt geen rekening met die afronding.',
    noScript: 'wortel draait in de pagina en heeft JavaScript nodig.',
    predict: 'Voorspellen',
    predictTitle: 'Voorspel elke stap',
    positionAsked: (k) => (k === 0 ? 'voor de eerste stap' : `stap ${k}`),
    countQuestion: (s) => `Voor de eerste stap: hoeveel stappen zet de lus tot het interval ` +
      `[${s.xl}, ${s.xr}], ${s.w0} breed, hoogstens eps = ${s.eps} breed is?`,
    countLabel: 'Stappen',
    answerCount: 'Antwoorden',
    skipCount: 'Overslaan',
    countGiven: (n) => `Je zei ${n} stappen.`,
    countSkipped: 'Je hebt het aantal stappen overgeslagen.',
    countNotANumber: 'Typ een heel aantal stappen, of Overslaan.',
    stepQuestion: (s) => `Stap ${s.k}: f(xl) = ${s.fl} en f(xm) = ${s.fm}. Welk eindpunt schuift ` +
      `naar xm = ${s.xm}?`,
    questionCaption: (s) => `Stap ${s.k}: het interval [${s.xl}, ${s.xr}] wordt gehalveerd in ` +
      `xm = ${s.xm}, waar f(xl) = ${s.fl} en f(xm) = ${s.fm}. Welk eindpunt schuift naar xm?`,
    goOn: (k) => `Stap ${k} is getoond. Ga naar stap ${k + 1} voor de volgende vraag (Volgende stap).`,
    backTo: (k) => `Stap ${k} is beantwoord. De vraag staat bij stap ${k + 1}.`,
    answerXl: 'xl schuift (L)',
    answerXr: 'xr schuift (R)',
    answerNone: 'geen van beide: xm is een eindpunt (N)',
    answerName: (end) => ({ xl: 'xl schuift', xr: 'xr schuift', none: 'geen van beide schuift' }[end]),
    verdict: (s) => (s.right ? `Goed: ${s.correct}. ` : `Niet goed: je zei ${s.answer}, maar ${s.correct}. `) +
      s.why,
    score: (right, of) => `${right} van ${of} goed`,
    stall: (s) => `xl = ${s.xl} en xr = ${s.xr} zijn naburige floats: er ligt geen float tussen, ` +
      `en ze liggen ${s.spacing} (2^${s.power}) uit elkaar, meer dan eps. Hun midden ${s.midpoint} ` +
      `is geen float; afgerond op een float is het ${s.xm}, al een eindpunt, dus het interval blijft ` +
      'zoals het was. De lus van het programma stopt hier; de kale lus, while (xr - xl > eps), ' +
      'zou deze zelfde regel eindeloos blijven afdrukken.',
    countSummary: (s) => `${s.given} De schatting ⌈log2(w₀ / eps)⌉ met w₀ = max(wortelsq, 1) = ` +
      `${s.w0}: ⌈log2(${s.w0} / ${s.eps})⌉ = ⌈${s.log2}⌉ = ${s.estimate}. Het programma zette er ` +
      `${s.count}.`,
    countNoEstimate: (s) => `${s.given} wortelsq is geen getal, dus w₀ = max(wortelsq, 1) ook niet: ` +
      `er is geen schatting, en de lus zet geen stap. Het programma zette er ${s.count}.`,
    countInfinite: (s) => `${s.given} wortelsq is oneindig, dus w₀ en de schatting ⌈log2(w₀ / eps)⌉ ` +
      `ook; maar na één stap is de breedte inf - inf, geen getal, en stopt de lus. Het programma ` +
      `zette er ${s.count}.`,
    countExact: 'De schatting is het aantal.',
    countStalled: (s) => `De schatting gaat ervan uit dat het interval halveert tot het hoogstens ` +
      `eps breed is. Boven 1048576 kan het niet zo smal worden: de eindpunten werden naburige ` +
      `floats, ${s.xl} en ${s.xr}, ${s.width} uit elkaar, en de lus stopte bij de stap die het ` +
      'niet smaller kon maken.',
    countRounded: (s) => `De middens worden afgerond op floats, dus het interval halveert niet ` +
      `precies: na ${s.after} stappen is het ${s.width} breed, waar precies halveren ${s.halved} ` +
      'zou laten, ' + (s.more ? 'en dat is nog breder dan eps: één stap meer.'
        : 'en dat is al hoogstens eps: één stap minder.'),
    codeTitle: 'De lus in C, bij de getoonde stap',
    codeCaption: 'De bisectie zoals een student haar in C schrijft, met de namen van het programma; ' +
      'naast elke regel wat die bij de getoonde stap bevat, en de tak die liep gemarkeerd. De casts ' +
      'zijn de precisieregel: elke rechterkant in 64 bits, één keer afgerond op een float waar hij ' +
      'wordt opgeslagen. De eigen oplosser van het programma staat in src/bisection.hpp; een test ' +
      'compileert precies deze tekst en draait hem op 65932 invoeren: hij drukt af wat het ' +
      'programma afdrukt, float voor float.',
    codeLabel: 'De lus in C, met de waarden van de getoonde stap',
    codeTest: (k, width) => `stap ${k}: xr - xl = ${width} > eps`,
    codeIf: (product, sign, holds) => `fl·fm = ${product}` + (holds ? ' <= 0: waar'
      : sign === 'nan' ? ', niet <= 0: onwaar, dus else' : ' > 0: onwaar, dus else'),
    codePrint: (trace) => `drukt "${trace}" af`,
    codeStalled: 'stalled = 1: de lus stopt',
    codeEnds: (width, narrow) => (narrow ? `xr - xl = ${width} <= eps: de lus stopt`
      : `xr - xl = ${width}, niet > eps: de lus stopt`),
    heron: 'Vergelijk met Heron',
    heronSeries: '|x − √wortelsq|, Heron',
    heronTitle: 'De stappen van Heron',
    heronColumns: ['stap', 'x', 'wortelsq / x', 'x − √wortelsq'],
    heronNote: 'De regel van Heron, de methode van Newton voor x² − wortelsq: x ← (x + wortelsq / x) / 2, ' +
      'elke nieuwe x berekend in 64 bits en één keer afgerond op een float, zoals het programma zijn ' +
      'floats opslaat, vanaf de beginbreedte van de bisectie max(wortelsq, 1), tot x terugkomt (op ' +
      'zichzelf, of op de waarde ervoor), 0 of geen getal is, of na 200 stappen. Voor x > 0 liggen x ' +
      'en wortelsq / x (het 64-bit quotiënt) aan weerszijden van de wortel, en de volgende x is hun ' +
      'gemiddelde. Dicht bij een enkelvoudige wortel verdubbelt elke stap ongeveer het aantal juiste ' +
      'cijfers; de bisectie voegt één bit per stap toe.',
    heronSentence: (s) => {
      const bisection = `de bisectie zette ${s.count} stappen naar wortel = ${s.wortel} ± ${s.onzekerheid}, ` +
        `${s.bisectionError} ervandaan`;
      switch (s.kind) {
        case 'none':
          return 'wortelsq is geen getal, en het begin van Heron, max(wortelsq, 1), dus ook niet: ' +
            'geen van beide methoden zet een stap.';
        case 'infinite':
          return 'wortelsq is oneindig: de eerste stap van Heron is (inf + inf / inf) / 2, en ' +
            `inf / inf is geen getal: na 1 stap is x ook geen getal; de lus van de bisectie stopt ook na ${s.count} stap.`;
        case 'negative':
          return 'Geen reële wortel: de x van Heron komt niet tot rust maar dwaalt, nu links van 0, ' +
            'dan rechts (de methode van Newton op een kromme die 0 nooit kruist), ' + {
            cap: `tot de grens van ${s.cap} stappen, bij x = ${s.x}`,
            nan: `tot x geen getal is, na ${s.steps} stappen`,
            zero: `tot x 0 is, na ${s.steps} stappen, waar de volgende stap door 0 zou delen`,
            settled: `tot hij terugkwam op ${s.x}, na ${s.steps} stappen`,
          }[s.ending] + `; de bisectie sluit zich om 1 in ${s.count} stappen.`;
        case 'double':
          return `Bij de dubbele wortel van x² (wortelsq = 0) halveert de x van Heron alleen bij elke ` +
            `stap, één bit per stap zoals de bisectie: ${s.steps} stappen van 1 omlaag door de ` +
            `subnormale floats naar 0, waar de volgende stap 0 / 0 zou zijn; ${bisection}.`;
        default:
          return `Heron zette ${s.steps} stappen naar x = ${s.x}, ${s.heronError} van de echte wortel (` +
            (s.isNearest ? 'de float die er het dichtst bij ligt' : `de float die er het dichtst bij ligt is ${s.nearest}`) +
            `); ${bisection}.`;
      }
    },
    examplesTitle: 'Voorbeelden om te proberen',
    examples: [
      ['2', 'een gewone run: 15 stappen naar 1.414215 ± 0.000031.'],
      ['0.25', 'het eerste midden, 0.5, is de echte wortel: f(xm) = 0, en xr blijft daar.'],
      ['547', 'de echte wortel ligt net buiten wortel ± onzekerheid.'],
      ['1048576', 'de laatste invoer waarvan het interval zo smal als eps wordt: 34 stappen.'],
      ['1048576.125', 'de volgende float: de eindpunten worden naburige floats, en het interval ' +
        'loopt vast.'],
      ['-4', 'geen reële wortel: f > 0 overal, en het interval sluit zich om 1.'],
      ['0', 'de wortel ligt bij elke stap op het linkereindpunt van het interval.'],
    ],
  };

  const table = { en, nl };
  const languages = Object.keys(table);

  // The language to show: the one the person picked on this page before, if any; else the
  // first of the browser's languages that the page has ('nl-BE' is Dutch); else English.
  function choose(preferred, remembered) {
    if (languages.includes(remembered)) return remembered;
    for (const tag of preferred) {
      const base = String(tag).toLowerCase().split('-')[0];
      if (languages.includes(base)) return base;
    }
    return 'en';
  }

  return { table, languages, choose };
}());

if (typeof module === 'object') module.exports = WortelTexts;
