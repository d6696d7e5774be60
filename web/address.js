// The page's address links to what is on screen (links.js): its fragment is the line that was
// typed for the number, and the step shown when it is not the last one: '#2@8' is 2 at step 8,
// '#2' is 2 at its last step, '#2@predict' 2 in predict mode. Opening such an address types
// that line, as a person would, once the program asks for its number, and shows that step
// once the program has taken every step (console.js). "Copy link" copies it.
'use strict';

const WortelAddress = (function () {
  const { fragmentFor, linkFrom } = WortelLinks;

  // texts(): the page's texts; onOpen(link): a fragment typed into the address bar of the
  // open page, to be opened as a fresh page opens it.
  function create({ copyLink, copied, texts, onOpen }) {
    let shown = { text: '', step: 0, predict: false };  // what the address links to; step 0: the last step
    let timer = 0;

    // The address follows the page, at most ten times a second: browsers refuse a page that
    // replaces its address hundreds of times in a few seconds (holding an arrow key on the
    // slider would), and nobody reads the address faster.
    function update() {
      if (timer) return;
      timer = setTimeout(() => {
        timer = 0;
        const fragment = fragmentFor(shown);
        if (fragment !== location.hash) {
          history.replaceState(history.state, '', fragment || location.pathname + location.search);
        }
      }, 100);
    }
    // What the address links to from now on: the line, the step or the mode changed.
    function show(changes) {
      shown = { ...shown, ...changes };
      update();
    }

    const link = () => location.href.replace(/#.*$/s, '') + fragmentFor(shown);
    copyLink.addEventListener('click', async () => {
      const now = link();
      try {
        await navigator.clipboard.writeText(now);
        copied.textContent = texts()?.linkCopied ?? '';
      } catch {
        // No clipboard for this page (some browsers give none to pages opened from a file):
        // the link to copy by hand.
        copied.textContent = texts()?.theLink(now) ?? now;
      }
    });
    // The fragment is the event's own: the page may have replaced its address with what it
    // showed before (update) between the change and this event.
    window.addEventListener('hashchange', (event) => onOpen(linkFrom(new URL(event.newURL).hash)));

    return {
      show,
      // The line typed, as the address has it.
      get text() { return shown.text; },
    };
  }

  return { create };
}());
