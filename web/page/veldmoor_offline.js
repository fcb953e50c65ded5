// The page as an installed app: the service worker that keeps what has been played for a start
// with the network off, the browser asked to keep the page's storage once the player has played,
// and the page's own small controls (the picture's fit, "Download all locations", a new version).
'use strict';
(function () {
  const FIT_KEY = 'veldmoor.fit';
  const api = globalThis.veldmoor;
  const panel = document.getElementById('page-controls');
  const fitButton = document.getElementById('fit');
  const downloadButton = document.getElementById('download-all');
  const updateButton = document.getElementById('update');

  function stored(key) {
    try { return localStorage.getItem(key); } catch (e) { return null; }
  }
  function store(key, value) {
    try { localStorage.setItem(key, value); } catch (e) { /* the choice lasts this visit only */ }
  }

  // The fit, remembered in the page's storage; read by the game as it opens its window.
  api.letterbox = stored(FIT_KEY) === 'letterbox';
  function showFit() { fitButton.textContent = api.letterbox ? 'Fit: letterbox' : 'Fit: stretch'; }
  fitButton.addEventListener('click', () => {
    api.letterbox = !api.letterbox;
    store(FIT_KEY, api.letterbox ? 'letterbox' : 'stretch');
    if (globalThis.Module && Module._veldmoor_set_letterbox) Module._veldmoor_set_letterbox(api.letterbox ? 1 : 0);
    showFit();
  });
  showFit();

  document.getElementById('page-menu').addEventListener('click', () => { panel.hidden = !panel.hidden; });

  downloadButton.addEventListener('click', () => {
    downloadButton.disabled = true;
    downloadButton.textContent = 'Downloading 0%';
    api.loadAll((done, total) => {
      downloadButton.textContent = 'Downloading ' + Math.round(100 * done / total) + '%';
    }).then(() => {
      downloadButton.textContent = 'All locations downloaded';
    }, () => {
      downloadButton.disabled = false;
      downloadButton.textContent = 'Download all locations (failed: try again)';
    });
  });

  // Asked once the player has played (a level to its end, or a reward): a refusal says nothing.
  let asked = false;
  function keepStorage() {
    if (asked) return;
    asked = true;
    api.persistAsked = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }
  api.onPlayed = keepStorage;
  api.rewarded = keepStorage;

  // A new build waits until the player chooses to restart into it (or every tab of the old one has
  // closed), so a running page never meets another build's files.
  function offerUpdate(worker) {
    updateButton.hidden = false;
    updateButton.onclick = () => worker.postMessage('take-over');
  }
  // Registered once the main menu shows, so that its install never slows the first download.
  function registerWorker() {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController) location.reload();
      else api.keepParts();
    });
    navigator.serviceWorker.register('veldmoor_sw.js').then((registration) => {
      if (!registration) return;  // a browser that keeps service workers out: no offline play
      if (registration.waiting && hadController) offerUpdate(registration.waiting);
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate(worker);
        });
      });
    }, (e) => { console.warn('veldmoor: no offline play: ' + e.message); });
  }
  if ('serviceWorker' in navigator) api.onFirstFrame = registerWorker;
})();
