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
