// The page for every player: the player's own settings (relaxed play without the clock, a larger
// countdown, and the system's wish for reduced motion) handed to the game, kept in the page's storage
// beside the fit; the progress bars' values for assistive technology; the settings panel by keyboard.
'use strict';
(function () {
  const RELAXED_KEY = 'veldmoor.relaxed';
  const LARGE_TEXT_KEY = 'veldmoor.large-text';
  const api = globalThis.veldmoor;
  const menuButton = document.getElementById('page-menu');
  const panel = document.getElementById('page-controls');
  const relaxedBox = document.getElementById('relaxed');
  const largeTextBox = document.getElementById('large-text');
  const reducedMotion = globalThis.matchMedia ? matchMedia('(prefers-reduced-motion: reduce)') : null;

  function stored(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }
  function store(key, on) {
    try { localStorage.setItem(key, on ? '1' : '0'); } catch (e) { /* the choice lasts this visit only */ }
  }

  // Read by the game as it starts; a change later reaches it at once (from the next level on).
  api.relaxed = stored(RELAXED_KEY) === '1';
  api.largeText = stored(LARGE_TEXT_KEY) === '1';
  api.reducedMotion = !!(reducedMotion && reducedMotion.matches);
  function tellGame() {
    if (globalThis.Module && Module._veldmoor_set_player_settings) {
      Module._veldmoor_set_player_settings(api.relaxed ? 1 : 0, api.largeText ? 1 : 0, api.reducedMotion ? 1 : 0);
    }
  }
  relaxedBox.checked = api.relaxed;
  largeTextBox.checked = api.largeText;
  relaxedBox.addEventListener('change', () => {
    api.relaxed = relaxedBox.checked;
    store(RELAXED_KEY, api.relaxed);
    tellGame();
  });
  largeTextBox.addEventListener('change', () => {
    api.largeText = largeTextBox.checked;
    store(LARGE_TEXT_KEY, api.largeText);
    tellGame();
  });
  if (reducedMotion) {
    reducedMotion.addEventListener('change', () => {
      api.reducedMotion = reducedMotion.matches;
      tellGame();
    });
  }

  // The bars are filled by width; their value follows for assistive technology.
  for (const id of ['loading-fill', 'video-fill']) {
    const fill = document.getElementById(id);
    const bar = fill.parentElement;
    new MutationObserver(() => {
      const percent = Math.round(parseFloat(fill.style.width) || 0);
      bar.setAttribute('aria-valuenow', String(Math.max(0, Math.min(100, percent))));
    }).observe(fill, { attributes: true, attributeFilter: ['style'] });
  }

  // The settings button says whether its panel is open.
  function panelShown() { menuButton.setAttribute('aria-expanded', panel.hidden ? 'false' : 'true'); }
  new MutationObserver(panelShown).observe(panel, { attributes: true, attributeFilter: ['hidden'] });
  panelShown();

  // The game hears the keyboard on the whole window and takes every key for itself, Tab too. Seen
  // first here (the window's capture phase): Tab always moves the focus through the page's controls,
  // and Enter and Space on a control (the settings, a message's buttons) work that control, never the
  // game. Escape closes the open settings and gives the focus back to their button; anywhere else it
  // stays the game's back key (a message's Back is the back key too).
  const corner = document.getElementById('page-controls-corner');
  const choicePanel = document.getElementById('choice');
  const within = (el, target) => target instanceof Node && el.contains(target);
  let escapeClosedPanel = false;
  function keepFromGame(e) {
    const onControl = within(corner, e.target) || within(choicePanel, e.target);
    if (e.key === 'Tab' || (onControl && (e.key === 'Enter' || e.key === ' '))) {
      e.stopPropagation();
      return;
    }
    if (e.key !== 'Escape') return;
    if (e.type === 'keydown' && !panel.hidden && within(corner, e.target)) {
      e.stopPropagation();
      e.preventDefault();
      panel.hidden = true;
      menuButton.focus();
      escapeClosedPanel = true;
    } else if (escapeClosedPanel && e.type !== 'keydown') {
      e.stopPropagation();  // the rest of the Escape that closed the panel
      if (e.type === 'keyup') escapeClosedPanel = false;
    }
  }
  for (const type of ['keydown', 'keyup', 'keypress']) window.addEventListener(type, keepFromGame, true);
})();
