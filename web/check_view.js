// The panel that checks a learner's own output (#check): the number and what their program
// printed, pasted or opened as a file; the verdict (check.js, with the check module's
// judging), brought into view with the focus; the two outputs line by line with the first
// difference marked, one under the other on a narrow screen; the inputs to try.
// Where the numbers differ, the figure opens at that step with the learner's bracket beside
// the program's: the panel asks the console for that run ('wortel-compare'), as a link would.
// Loaded with the check module when the panel is first opened (module.js).
'use strict';

const WortelCheckView = (function () {
  const { read, compare, visible, verdict, checker } = WortelCheck;

  function create(instance) {
    const $ = (id) => document.getElementById(id);
    const form = $('check-form');
    const number = $('check-number');
    const output = $('check-output');
    const file = $('check-file');
    const result = $('check-result');
    const more = $('check-more');
    const inputsList = $('inputs-list');
    const check = checker(instance);
    const language = () => document.documentElement.lang;
    const texts = () => WortelTexts.table[language()];
    let opened = null;  // the text of the file opened, until the paste is edited
    let checked = null; // the number and output last checked, to say again in another language

    const make = (tag, props = {}, ...children) => {
      const node = Object.assign(document.createElement(tag), props);
      node.append(...children);
      return node;
    };

    // The run's own number by default: the line the address links to.
    function defaultNumber() {
      if (number.value === '') number.value = WortelLinks.linkFrom(location.hash).text;
    }

    // A line's cell: as it stands where the two are the same; with blanks and line ends made
    // visible, and the first character that differs marked, where they differ. `label` names
    // the cell where two lines that differ stand one under the other (a narrow screen).
    function cell(line, row, label) {
      const td = line === null ? make('td', { className: 'none' }, texts().checkNoLine)
        : row.same ? make('td', {}, make('code', {}, line.replace(/\n$/, '')))
          : make('td', {}, make('code', {}, visible(line.slice(0, row.column)),
            make('mark', {}, visible(line.slice(row.column, row.column + 1))), visible(line.slice(row.column + 1))));
      td.dataset.label = label;
      return td;
    }

    // The two outputs line by line: "Yours" is what the learner's program printed as the paste
    // or the file holds it, its blanks as they came; where the copy cannot hold the blanks at
    // line ends, lines that differ only there are the same.
    function linesTable(expected, { text, blanksUnknown }) {
      const t = texts();
      const [, wortel, yours] = t.checkColumns;
      const { rows, first } = compare(expected, text, blanksUnknown);
      // The roles said as well: a narrow screen lays the rows out as grids, which would
      // otherwise cost the table its meaning for a screen reader in some browsers.
      const role = (node, name) => {
        node.setAttribute('role', name);
        return node;
      };
      const body = rows.map((row) => role(make('tr', { className: row.same ? '' : 'differs' },
        role(make('th', { scope: 'row' }, (row.number === first ? '▶ ' : '') + row.number), 'rowheader'),
        role(cell(row.expected, row, wortel), 'cell'),
        role(cell(row.got, row, yours), 'cell')), 'row'));
      const table = role(make('table', { id: 'check-lines' },
        make('caption', {}, t.checkLinesTitle),
        role(make('thead', {}, role(make('tr', {},
          ...t.checkColumns.map((name) => role(make('th', { scope: 'col' }, name), 'columnheader'))), 'row')), 'rowgroup'),
        role(make('tbody', {}, ...body), 'rowgroup')), 'table');
      const box = make('div', { className: 'table', tabIndex: 0, role: 'region' }, table);
      box.setAttribute('aria-label', t.checkLinesTitle);
      return [make('p', { id: 'check-first' }, first ? t.checkFirst(first) : t.checkSame), box];
    }

    // The learner's bracket where the numbers first differ, drawn beside the program's: the
    // console runs the number and the figure shows that step.
    function showInFigure(text, step, bracket) {
      document.dispatchEvent(new CustomEvent('wortel-compare', { detail: { text, step, bracket } }));
    }

    // To the figure at that step: the plot in view, the focus on the slider, whose arrow keys
    // go through the steps from there.
    function toFigure() {
      $('bracket-plot').scrollIntoView({ block: 'center' });
      $('step').focus({ preventScroll: true });
    }

    // The verdict on what was checked. `asked`: the learner has just checked it (not a change of
    // language): the verdict comes into view and takes the focus, so that a screen reader reads
    // it and nothing the run for the figure writes into the console scrolls it away.
    function say(text, pasted, { asked }) {
      const t = texts();
      const reading = read(pasted, text, check.expected(text));
      const answer = check.check(text, reading, language());
      const said = verdict(answer.judgement);
      const items = [
        ...said.mistakes.map((m) => make('li', {}, make('code', {}, m.id), ` (${t.checkWhere(m)}): ` + m.detail)),
        ...said.parts.map((p) => make('li', {}, make('code', {}, p.part),
          (p.step > 0 ? `, ${t.checkAtStep(p.step)}` : '') + ': ' + p.detail)),
        ...said.texts.map((detail) => make('li', {}, detail)),
      ];
      const heading = make('p', { className: `verdict ${said.kind}`, tabIndex: -1 }, make('strong', {}, t.checkVerdict[said.kind]));
      result.replaceChildren(
        ...(said.cut ? [make('p', { className: 'cut' }, t.checkCut(said.cut))] : []),
        heading,
        ...(items.length ? [make('ul', {}, ...items)] : []),
        ...(said.ending ? [make('p', {}, t.checkEnding(said.ending))] : []));
      const aside = reading.setAside.map((key) => make('li', {}, t.checkSetAside[key]));
      const step = said.step;
      const figure = step > 0 ? [make('p', { id: 'check-step' }, t.checkStep(step), ' ',
        make('button', { type: 'button', id: 'check-to-figure', onclick: toFigure }, t.checkToFigure(step)))] : [];
      more.replaceChildren(
        ...(aside.length ? [make('p', {}, t.checkSetAsideTitle), make('ul', { id: 'check-set-aside' }, ...aside)] : []),
        ...figure, ...linesTable(answer.expected, reading));
      if (!asked) return;
      if (step > 0) showInFigure(text, step, answer.brackets[step - 1] ?? null);
      result.scrollIntoView({ block: 'nearest' });
      heading.focus({ preventScroll: true });
    }

    function submit() {
      const t = texts();
      const text = number.value;
      const pasted = opened ?? output.value;
      more.replaceChildren();
      if (text.trim() === '') {
        result.replaceChildren(make('p', {}, t.checkNoNumber));
        number.focus();
        return;
      }
      if (pasted === '') {
        result.replaceChildren(make('p', {}, t.checkEmpty));
        output.focus();
        return;
      }
      checked = { text, pasted };
      say(text, pasted, { asked: true });
    }

    // Each input with the mistakes it shows, and what each of them is, once.
    function showInputs() {
      const inputs = check.inputs(language());
      const sentences = new Map(inputs.flatMap((i) => i.mistakes.map((m) => [m.id, m.sentence])));
      inputsList.replaceChildren(...inputs.map(({ input, mistakes }) => make('li', {},
        make('a', { href: WortelLinks.fragmentFor({ text: input, step: 0 }), onclick: () => { number.value = input; } }, input),
        ': ', ...mistakes.flatMap((m, i) => [i ? ', ' : '', make('code', {}, m.id)]))));
      const list = make('dl', { id: 'mistakes-list' }, ...[...sentences].flatMap(([id, sentence]) =>
        [make('dt', {}, make('code', {}, id)), make('dd', {}, sentence)]));
      $('mistakes-list')?.remove();
      inputsList.after(list);
      $('exercise-link').href = `exercise.html#${language()}`;
    }

    form.addEventListener('submit', (event) => {
      event.preventDefault();
      submit();
    });
    // A file opened, or dropped on the paste's box: its own bytes are checked (a text area
    // reads \r\n as \n), shown in the box, and checked at once.
    async function open(chosen) {
      if (!chosen) return;
      opened = await chosen.text();
      output.value = opened;
      submit();
    }
    file.addEventListener('change', () => open(file.files[0]));
    output.addEventListener('dragover', (event) => event.preventDefault());
    output.addEventListener('drop', (event) => {
      event.preventDefault();
      open(event.dataTransfer.files[0]);
    });
    output.addEventListener('input', () => { opened = null; });
    // The page's language changed (console.js): the panel says it all again in the new one.
    new MutationObserver(() => {
      showInputs();
      if (checked && result.childElementCount) say(checked.text, checked.pasted, { asked: false });
    }).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });

    defaultNumber();
    showInputs();
    result.replaceChildren();
    return { defaultNumber };
  }

  return { create };
}());
