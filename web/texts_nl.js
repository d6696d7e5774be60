// The page's texts in Dutch, key for key as the English ones in texts.js. A classic script that
// the page loads when it is shown in Dutch (language.js, whose table it joins); node's test
// runner loads the same file as a CommonJS module.
'use strict';

const WortelTextsNl = (function () {
  const productText = { '-': '< 0', '0': '= 0', '+': '> 0', nan: 'nan' };

  return {
    title: 'wortel: worteltrekken door bisectie',
    heading: 'wortel: vierkantswortel door bisectie met 32-bit floats',
    input: 'Invoer voor wortel: typ een getal, dan Enter',
    again: 'Opnieuw beginnen',
    copyLink: 'Link kopiëren',
    linkCopied: 'Link gekopieerd.',
    theLink: (link) => `De link: ${link}`,
    exitStatus: (code) => `wortel is gestopt met exitstatus ${code}.`,
    notLoaded: 'Het programma kon niet worden geladen (wortel.wasm): laad de pagina opnieuw.',
    readLeft: (s) => `Het programma las ${s.read} en liet "${s.left}" op de regel staan: de pauze aan ` +
      'het eind neemt die tekens in plaats van op Enter te wachten.',
    readComma: (s) => `Het programma las ${s.read} en liet "${s.left}" op de regel staan: C leest een ` +
      `decimale punt, geen komma: typ ${s.decimal}.`,
    readHex: (s) => `${s.read} begint met 0x: C leest het als een hexadecimaal getal, ${s.value}.`,
    readInfinite: (s) => `${s.read} valt buiten het bereik van een float (ongeveer 3.4e38): het programma ` +
      'leest het als oneindig.',
    readZero: (s) => `${s.read} ligt dichter bij 0 dan bij de kleinste float (1.4e-45): het programma ` +
      'leest het als 0.',
    readNone: 'Er kon geen getal gelezen worden: typ cijfers, zoals 2 of 0.25 (met een decimale punt), en ' +
      'druk op Enter.',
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
    summary: 'Elke stap, op negen significante cijfers',
    columns: ['stap', 'xl', 'xr', 'xr − xl', 'xm', 'f(xl)', 'f(xm)', 'fl·fm', 'geschoven', 'nieuwe xl',
      'nieuwe xr', 'wortel', 'wortel − √wortelsq'],
    tableNote: 'Elke rij is één stap zoals die berekend wordt: xl en xr zijn het interval dat de stap ' +
      'halveert, f(xl) = xl² − wortelsq is f in het linkereindpunt ervan, en nieuwe xl en nieuwe xr ' +
      'het interval dat overblijft, zoals de spoorregel het afdrukt. De floats staan er op negen ' +
      'significante cijfers (%.9g), genoeg om elke float van zijn buren te onderscheiden; het ' +
      'CSV-bestand heeft de kortste decimale schrijfwijze die als dezelfde float teruggelezen wordt. ' +
      'wortel is het midden van het interval zoals het programma het na die stap zou ' +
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
    countNoted: (n) => (n === null ? 'Je hebt het aantal stappen overgeslagen.'
      : `Je antwoord, ${n} ${n === 1 ? 'stap' : 'stappen'}, is genoteerd: de telling volgt na de laatste stap.`),
    playAtQuestion: 'Afspelen wacht: beantwoord eerst de vraag.',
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
    checkTitle: 'Controleer de uitvoer van je eigen programma',
    checkIntro: 'Start je eigen programma, typ een getal, druk op Enter bij de pauze en plak hier alles wat ' +
      'het schreef, of open het bestand dat het schreef (jouw_programma > uit.txt). De pagina vergelijkt ' +
      'het met wat wortel zelf schrijft en noemt de typische fout die het geeft, zoals wortel-grade doet.',
    checkNumber: 'Het getal dat je typte',
    checkOutput: 'Wat je programma schreef',
    checkFile: 'Of open een tekstbestand',
    checkSubmit: 'Controleer',
    checkLoading: 'De controle wordt geladen…',
    checkNotLoaded: 'De controle kon niet worden geladen (wortel_check.wasm): laad de pagina opnieuw.',
    checkEmpty: 'Plak eerst wat je programma schreef.',
    checkNoNumber: 'Typ het getal dat je je programma gaf.',
    checkSetAsideTitle: 'Gelezen zoals een terminal het toont:',
    checkSetAside: {
      crlf: 'Windows-regeleinden (\\r\\n) gelezen als \\n.',
      echo: 'Het getal dat de terminal op een eigen regel herhaalde, weggelaten.',
      enter: 'Het regeleinde na de pauzetekst weggelaten: dat is de Enter die je gaf.',
      finalLineEnd: 'Een regeleinde toegevoegd na de laatste regel, dat een kopie weglaat.',
      padded: 'Je console vulde elke regel aan met spaties: de spaties aan het eind van de regels worden ' +
        'niet gecontroleerd.',
      trimmed: 'Geen regel eindigt op een spatie, terwijl wortel de vraag, de vergelijking en de uitkomst ' +
        'met spaties besluit: een terminal laat ze bij het kopiëren weg, dus ze worden niet gecontroleerd, en ' +
        '“Jouw uitvoer” toont er geen. Een bestand dat je programma schreef (jouw_programma > uit.txt) houdt ' +
        'ze: is dit er een, dan laat je programma ze weg.',
    },
    checkVerdict: {
      exact: 'Exact: je programma schreef hetzelfde als wortel.',
      mistake: 'Je getallen zijn die van een typische fout:',
      unknown: 'Je getallen wijken af van die van wortel, en geen fout uit de catalogus geeft ze.',
      texts: 'Je getallen kloppen, maar de teksten wijken af.',
      cut: 'Zover ze gaat, heeft je uitvoer de getallen van wortel.',
    },
    checkCut: (s) => `${s[0].toUpperCase()}${s.slice(1)}. Schreef je programma meer, plak of open dan alles; de regels ` +
      'hier worden beoordeeld zoals ze er staan.',
    checkTextsTitle: 'De teksten:',
    checkAtStep: (k) => `stap ${k}`,
    checkWhere: ({ part, step }) => (step > 0 ? `${part}, stap ${step}` : part),
    checkEnding: (s) => `Boven 1048576 ligt niet vast hoe de lus eindigt: de jouwe ${s}.`,
    checkFirst: (n) => `Regel ${n} is de eerste die afwijkt (gemarkeerd met ▶).`,
    checkSame: 'Elke regel is gelijk.',
    checkColumns: ['Regel', 'wortel', 'Jouw uitvoer'],
    checkLinesTitle: 'De twee uitvoers, regel voor regel',
    checkNoLine: '(geen regel)',
    checkStep: (k) => `Je getallen wijken bij stap ${k} voor het eerst af van die van wortel: de figuur toont ` +
      'die stap, met jouw interval naast dat van wortel.',
    checkToFigure: (k) => `Stap ${k}, getekend ↑`,
    inputsTitle: 'Getallen om te proberen',
    inputsIntro: 'Bij elk van deze getallen schrijven de genoemde fouten iets anders dan wortel: controleer ' +
      'je programma met allemaal.',
    exerciseLink: 'De opdracht, om af te drukken en uit te delen',
    yours: (name) => `jouw ${name}`,
    legendProgram: (k) => `het interval van wortel na stap ${k} (gearceerd)`,
    legendLearner: (k) => `het interval van je programma na stap ${k} (gestreept)`,
    learnerCaption: (s) => `Je programma schreef xl = ${s.xl}, xr = ${s.xr} na stap ${s.k}, waar wortel ` +
      `${s.programXl}, ${s.programXr} schrijft.`,
    examplesTitle: 'Voorbeelden om te proberen',
    hintNumber: 'Typ een getal en druk op Enter.',
    hintPause: 'Druk op Enter om te stoppen, of typ het volgende getal en druk op Enter.',
    hintEnded: 'Typ nog een getal en druk op Enter, of Opnieuw beginnen.',
    toFigure: 'De stappen, getekend ↓',
    glossaryTitle: 'De woorden op het scherm',
    glossary: [
      ['geef de wortelsq', 'het programma vraagt het getal waarvan het de wortel zoekt (wortelsq: de ' +
        'wortel in het kwadraat).'],
      ['we lossen op: x^2 - … =0', 'de vergelijking die het gaat oplossen.'],
      ['xl xr', 'de linker- en de rechtergrens van het interval, na elke stap.'],
      ['wortel', 'het midden van het laatste interval.'],
      ['onzekerheid', 'de halve breedte van het laatste interval.'],
      ['type enter to continue', '“druk op Enter om verder te gaan”: de pauze; Enter beëindigt het programma.'],
      ['eps = 9.99999975e-05', '0.0001 als float: geen float is precies 0.0001, en de dichtstbijzijnde is ' +
        '9.99999975e-05 (op negen cijfers). De lus stopt zodra het interval hoogstens zo breed is.'],
    ],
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
}());

if (typeof module === 'object') module.exports = WortelTextsNl;
else WortelTexts.table.nl = WortelTextsNl;
