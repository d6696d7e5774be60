// The class report of wortel-grade --html, inline in the page and allowed by its hash: a bar
// chosen shows the programs with its finding alone (chosen again, or "Show all", shows every
// program), a column's heading sorts the programs by it, a program's name opens its row (what
// it holds is in a template until then).
'use strict';
(() => {
  const table = document.getElementById('programs');
  const programs = [...table.tBodies];
  const bars = [...document.querySelectorAll('#bars .bar')];
  const shown = document.getElementById('shown');
  const showAll = document.getElementById('show-all');
  let chosen = null;

  function choose(finding) {
    chosen = finding;
    let count = 0;
    for (const program of programs) {
      const has = chosen === null || program.dataset.findings.split(' ').includes(chosen);
      program.hidden = !has;
      if (has) count += 1;
    }
    for (const bar of bars) bar.setAttribute('aria-pressed', String(bar.dataset.finding === chosen));
    const said = chosen === null ? shown.dataset.all : count === 1 ? shown.dataset.one : shown.dataset.some;
    const label = bars.find((bar) => bar.dataset.finding === chosen)?.dataset.label ?? '';
    shown.textContent = said.replace('{n}', String(count)).replace('{finding}', label);
    showAll.hidden = chosen === null;
  }
  for (const bar of bars) {
    bar.addEventListener('click', () => choose(bar.dataset.finding === chosen ? null : bar.dataset.finding));
  }
  showAll.addEventListener('click', () => {
    const bar = bars.find((b) => b.dataset.finding === chosen);
    choose(null);
    bar?.focus();
  });

  // Numbers as numbers, a row without one last whichever the order; names as people sort them.
  const collator = new Intl.Collator(document.documentElement.lang, { numeric: true });
  const numeric = new Set(['score', 'first']);
  function compare(key, a, b) {
    const x = a.dataset[key];
    const y = b.dataset[key];
    if (!numeric.has(key)) return collator.compare(x, y);
    if (x === '' || y === '') return (x === '') - (y === '');
    return Number(x) - Number(y);
  }
  const headings = [...table.tHead.querySelectorAll('th')];
  for (const heading of headings) {
    const button = heading.querySelector('button');
    button.addEventListener('click', () => {
      const key = button.dataset.key;
      const ascending = heading.getAttribute('aria-sort') !== 'ascending';
      const sorted = [...programs].sort((a, b) => compare(key, a, b));
      if (!ascending) {
        // Reversed, but the rows without a number stay last.
        const empty = sorted.filter((p) => p.dataset[key] === '');
        sorted.splice(0, sorted.length, ...sorted.filter((p) => p.dataset[key] !== '').reverse(), ...empty);
      }
      for (const other of headings) other.removeAttribute('aria-sort');
      heading.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
      table.append(...sorted);
    });
  }

  table.addEventListener('click', (event) => {
    const button = event.target.closest('button.open');
    if (!button) return;
    const open = button.getAttribute('aria-expanded') !== 'true';
    button.setAttribute('aria-expanded', String(open));
    const details = document.getElementById(button.getAttribute('aria-controls'));
    const template = details.cells[0].querySelector('template');
    if (template) details.cells[0].replaceChildren(template.content.cloneNode(true));
    details.hidden = !open;
  });
})();
