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

  // Offline play that cannot be kept (the device is full) is told once, plainly.
  function notKept() {
    globalThis.veldmoorMessages.noticeOnce('offline',
      'This device has no room to keep the game for offline play: it plays while online.');
  }

  // A new build waits until the player chooses to restart into it (or every tab of the old one has
  // closed), so a running page never meets another build's files. The offer is a button that never
  // covers the game.
  let registration = null;
  let offered = false;
  function offerUpdate() {
    offered = true;
    updateButton.hidden = false;
    updateButton.onclick = () => api.restart();
  }
  // Restarting: the new worker takes over (the page then reloads under it); a page without a
  // worker, or whose new worker cannot install, reloads from the server.
  let restarting = false;
  api.restart = async () => {
    restarting = true;
    try {
      if (registration) {
        if (!registration.waiting) await registration.update();
        const worker = registration.waiting || registration.installing;
        if (worker) {
          await new Promise((resolve) => {
            if (worker.state === 'installed') return resolve();
            worker.addEventListener('statechange', () => { if (worker.state !== 'installing') resolve(); });
          });
          if (worker.state === 'installed') {
            worker.postMessage('take-over');
            return;  // the controller changes, and the page reloads
          }
        }
        // No new worker to take over: the old one would answer with the old page.
        if (navigator.serviceWorker.controller) await registration.unregister();
      }
    } catch (e) { /* reload from the server */ }
    location.reload();
  };

  // Is a newer build on the server? Its parts.json names its build (asked past every cache).
  async function lookForUpdate() {
    if (offered || !api.build) return;
    try {
      const response = await fetch('parts.json', { cache: 'no-store' });
      if (!response.ok) return;
      const { build } = await response.json();
      if (build && build !== api.build) {
        offerUpdate();
        if (registration) registration.update().catch(() => {});
      }
    } catch (e) { /* offline: looked for again later */ }
  }
  api.lookForUpdate = lookForUpdate;
  const LOOK_EVERY_MS = 30 * 60 * 1000;
  function lookForUpdates() {
    lookForUpdate();
    setInterval(lookForUpdate, LOOK_EVERY_MS);
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible') lookForUpdate();
    });
  }

  // Registered once the main menu shows, so that its install never slows the first download.
  function registerWorker() {
    const hadController = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (hadController || restarting) location.reload();
      else api.keepParts();
    });
    navigator.serviceWorker.addEventListener('message', (event) => {
      if (event.data && event.data.type === 'not-kept') notKept();
    });
    navigator.serviceWorker.startMessages();
    navigator.serviceWorker.register('veldmoor_sw.js').then((found) => {
      if (!found) return;  // a browser that keeps service workers out: no offline play
      registration = found;
      if (registration.waiting && hadController) offerUpdate();
      registration.addEventListener('updatefound', () => {
        const worker = registration.installing;
        worker.addEventListener('statechange', () => {
          if (worker.state === 'installed' && navigator.serviceWorker.controller) offerUpdate();
        });
      });
    }, (e) => { console.warn('veldmoor: no offline play: ' + e.message); });
  }
  api.onFirstFrame = () => {
    if ('serviceWorker' in navigator) registerWorker();
    lookForUpdates();
  };
})();
