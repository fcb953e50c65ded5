// The page's own messages over the game: a short notice along the bottom that goes by itself (one
// per cause, however often the cause recurs), and a panel with buttons that waits for the player.
// Both lie over the canvas, which keeps its size under them.
'use strict';
(function () {
  const NOTICE_MS = 5000;
  const told = new Set();
  let noticeTimer = 0;
  let shown = null;  // {text, rank} of the notice on screen
  const waiting = [];  // notices that wait their turn

  function show(next) {
    const n = document.getElementById('notice');
    shown = next;
    n.textContent = next.text;
    n.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => {
      shown = null;
      n.hidden = true;
      if (waiting.length) show(waiting.shift());
    }, NOTICE_MS);
  }

  // One notice at a time: a notice more important (`rank`) than the one shown takes its place;
  // another waits until the one shown has gone.
  function notice(text, rank = 0) {
    if (shown && shown.text === text) return;
    if (shown && rank <= shown.rank) waiting.push({ text, rank });
    else show({ text, rank });
  }

  // A notice shown only the first time its cause comes up.
  function noticeOnce(cause, text, rank = 0) {
    if (told.has(cause)) return false;
    told.add(cause);
    notice(text, rank);
    return true;
  }

  // A panel saying `text` with one <button> per choice ({label, act}); `act(close)` decides whether
  // the panel goes. A newer panel takes the place of an older one. Returns a function that closes it.
  function choice(text, choices) {
    const panel = document.getElementById('choice');
    panel.replaceChildren();
    const line = document.createElement('div');
    line.className = 'text';
    line.id = 'choice-text';  // the panel's name (aria-labelledby)
    line.textContent = text;
    const row = document.createElement('div');
    row.className = 'buttons';
    for (const { label, act } of choices) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', () => act(close));
      row.appendChild(button);
    }
    panel.append(line, row);
    panel.hidden = false;
    const first = row.querySelector('button');
    if (first) first.focus({ preventScroll: true });
    function close() {
      if (panel.firstChild !== line) return;  // already replaced by a newer panel
      panel.hidden = true;
      panel.replaceChildren();
    }
    return close;
  }

  globalThis.veldmoorMessages = { notice, noticeOnce, choice };
})();
