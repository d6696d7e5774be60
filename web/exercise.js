// The exercise that wortel answers, as a teacher hands it out, in English or Dutch: the task,
// the five texts with their blanks made visible, a session for 2, the precision rule in a
// learner's words, the inputs to try and how to check the result. The texts, the session and
// the inputs come from the check's module (check_main.cpp: the grader's own), so that the
// exercise says what the grader checks; the words are here.
'use strict';

(function () {
  const words = {
    en: {
      title: 'Exercise: a square root by bisection',
      documentTitle: 'The exercise: a square root by bisection',
      language: 'Nederlands',
      print: 'Print',
      back: 'wortel’s page',
      task: 'Write a C program that asks for a number wortelsq and finds its square root, the root of ' +
        'f(x) = x² − wortelsq, by bisection on floats. It must print exactly what wortel prints, character ' +
        'for character.',
      steps: [
        'Print the prompt and read the number: scanf(" %f", &wortelsq). Print the equation.',
        'Start with the bracket xl = 0, xr = wortelsq; below 1 the root lies above wortelsq, so there xr = 1.',
        'While xr − xl > eps, with eps = 0.0001f, halve the bracket: xm is its midpoint, fl = f(xl) and ' +
          'fm = f(xm). If fl·fm ≤ 0 the root lies in [xl, xm] and xr moves to xm; else xl does. Print the ' +
          'bracket after every step.',
        'A step in which xm equals the end that moves is the last: above 1048576 the two ends become ' +
          'neighbouring floats, more than eps apart, and the bracket can narrow no further.',
        'Print wortel, the midpoint of the last bracket, and onzekerheid, half its width; then the pause’s ' +
          'prompt, and wait for Enter.',
      ],
      textsTitle: 'The five texts',
      textsIntro: 'Each number printed with %f. A blank is shown as ·, a line end as ⏎: both count.',
      textColumn: 'Text',
      printfColumn: 'printf',
      textNames: ['The prompt', 'The equation', 'After every step', 'The result', 'The pause'],
      sessionTitle: 'A session, for 2',
      sessionIntro: 'As a terminal shows it: the 2 on the second line and the Enter at the end are typed.',
      precisionTitle: 'Precision',
      precision: [
        'Every variable is a float (32 bits): wortelsq, xl, xr, xm, fl, fm, eps, wortel and onzekerheid.',
        'Work out each right-hand side in double and round it to float once, when you store it: ' +
          'fm = (double)xm * xm - wortelsq, and the test (double)xr - xl > eps. In float arithmetic xm * xm ' +
          'is rounded before the subtraction, and other digits come out.',
        'Print every number with %f: six decimals.',
      ],
      inputsTitle: 'Inputs to try',
      inputsIntro: 'On each of these, a typical mistake prints something else than wortel:',
      checkTitle: 'Checking your program',
      checking: [
        'On wortel’s page, open “Check your own program’s output”, type the number and paste what your ' +
          'program printed: it shows the first line that differs and names the typical mistake that prints ' +
          'your numbers.',
        'Your teacher checks a whole class at once, on every input above: wortel-grade your_program.c.',
      ],
      notLoaded: 'The texts could not be loaded (wortel_check.wasm): reload the page.',
    },
    nl: {
      title: 'Opdracht: een wortel door bisectie',
      documentTitle: 'De opdracht: een wortel door bisectie',
      language: 'English',
      print: 'Afdrukken',
      back: 'De pagina van wortel',
      task: 'Schrijf een C-programma dat om een getal wortelsq vraagt en de wortel ervan zoekt, het nulpunt van ' +
        'f(x) = x² − wortelsq, door bisectie met floats. Het moet precies schrijven wat wortel schrijft, teken ' +
        'voor teken.',
      steps: [
        'Schrijf de vraag en lees het getal: scanf(" %f", &wortelsq). Schrijf de vergelijking.',
        'Begin met het interval xl = 0, xr = wortelsq; onder 1 ligt de wortel boven wortelsq, dus daar is xr = 1.',
        'Halveer het interval zolang xr − xl > eps, met eps = 0.0001f: xm is het midden, fl = f(xl) en ' +
          'fm = f(xm). Als fl·fm ≤ 0 ligt de wortel in [xl, xm] en schuift xr naar xm; anders doet xl dat. ' +
          'Schrijf het interval na elke stap.',
        'Een stap waarin xm gelijk is aan de grens die schuift, is de laatste: boven 1048576 worden de twee ' +
          'grenzen naburige floats, meer dan eps uit elkaar, en kan het interval niet smaller.',
        'Schrijf wortel, het midden van het laatste interval, en onzekerheid, de halve breedte; dan de ' +
          'pauzetekst, en wacht op Enter.',
      ],
      textsTitle: 'De vijf teksten',
      textsIntro: 'Elk getal geschreven met %f. Een spatie staat er als ·, een regeleinde als ⏎: beide tellen.',
      textColumn: 'Tekst',
      printfColumn: 'printf',
      textNames: ['De vraag', 'De vergelijking', 'Na elke stap', 'De uitkomst', 'De pauze'],
      sessionTitle: 'Een sessie, voor 2',
      sessionIntro: 'Zoals een terminal het toont: de 2 op de tweede regel en de Enter aan het eind zijn getypt.',
      precisionTitle: 'Precisie',
      precision: [
        'Elke variabele is een float (32 bits): wortelsq, xl, xr, xm, fl, fm, eps, wortel en onzekerheid.',
        'Reken elk rechterlid uit in double en rond het één keer af naar float, als je het opslaat: ' +
          'fm = (double)xm * xm - wortelsq, en de test (double)xr - xl > eps. In float-rekenkunde wordt ' +
          'xm * xm afgerond voor de aftrekking, en komen er andere cijfers uit.',
        'Schrijf elk getal met %f: zes decimalen.',
      ],
      inputsTitle: 'Getallen om te proberen',
      inputsIntro: 'Bij elk van deze getallen schrijft een typische fout iets anders dan wortel:',
      checkTitle: 'Je programma controleren',
      checking: [
        'Open op de pagina van wortel “Controleer de uitvoer van je eigen programma”, typ het getal en plak ' +
          'wat je programma schreef: ze toont de eerste regel die afwijkt en noemt de typische fout die jouw ' +
          'getallen geeft.',
        'Je docent controleert een hele klas tegelijk, met alle getallen hierboven: wortel-grade ' +
          'jouw_programma.c.',
      ],
      notLoaded: 'De teksten konden niet worden geladen (wortel_check.wasm): laad de pagina opnieuw.',
    },
  };

  // '#nl' or '#en' (the page's link says its language); else the one picked on wortel's page,
  // where the browser keeps it; else the browser's.
  function chosen() {
    const asked = location.hash.slice(1);
    if (asked in words) return asked;
    try {
      const remembered = localStorage.getItem('wortel-language');
      if (remembered in words) return remembered;
    } catch {
      // Nothing kept for a page opened from the disk, in some browsers.
    }
    const browser = (navigator.languages || [navigator.language]).map((tag) => String(tag).toLowerCase().split('-')[0]);
    return browser.find((tag) => tag in words) ?? 'en';
  }
  let language = chosen();

  const $ = (id) => document.getElementById(id);
  const make = (tag, props = {}, ...children) => {
    const node = Object.assign(document.createElement(tag), props);
    node.append(...children);
    return node;
  };
  let check = null;

  function show() {
    const w = words[language];
    document.documentElement.lang = language;
    document.title = w.documentTitle;
    for (const node of document.querySelectorAll('[data-text]')) node.textContent = w[node.dataset.text];
    $('language').textContent = w.language;
    $('language').lang = language === 'en' ? 'nl' : 'en';
    const list = (id, items) => $(id).replaceChildren(...items.map((item) => make('li', {}, item)));
    list('steps', w.steps);
    list('precision', w.precision);
    list('checking', w.checking);
    if (!check) return;
    $('texts').tBodies[0].replaceChildren(...check.texts().map((text, i) => make('tr', {},
      make('th', { scope: 'row' }, w.textNames[i]), make('td', {}, WortelCheck.visible(text.replace(/#/g, '%f'))))));
    // The program's own output for 2, with what a terminal shows of the typing.
    const [prompt, ...rest] = WortelCheck.linesOf(check.expected('2'));
    $('session').textContent = prompt + '2\n' + rest.join('') + '\n';
    // Each input, with the mistakes it shows where the teacher asks for them (#mistakes: the
    // catalogue names some forty, the answers to the exercise); then what each mistake is, once.
    const inputs = check.inputs(language);
    const withMistakes = /mistakes/.test(location.hash);
    $('inputs').replaceChildren(...inputs.map(({ input, mistakes }) => make('li', {},
      make('a', { href: `index.html#${encodeURIComponent(input)}` }, input),
      ...(withMistakes ? [': ', ...mistakes.flatMap((m, i) => [i ? ', ' : '', make('code', {}, m.id)])] : []))));
    const sentences = new Map(withMistakes ? inputs.flatMap((i) => i.mistakes.map((m) => [m.id, m.sentence])) : []);
    $('mistakes').replaceChildren(...[...sentences].flatMap(([id, sentence]) =>
      [make('dt', {}, make('code', {}, id)), make('dd', {}, sentence)]));
  }

  $('language').addEventListener('click', () => {
    language = language === 'en' ? 'nl' : 'en';
    history.replaceState(history.state, '', `#${language}`);
    show();
  });
  $('print').addEventListener('click', () => window.print());
  show();
  WortelLoad.checkModule().then((made) => {
    check = WortelCheck.checker(made);
    show();
  }).catch(() => {
    $('not-loaded').textContent = words[language].notLoaded;
    $('not-loaded').hidden = false;
  });
}());
