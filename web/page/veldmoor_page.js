// The page around the game: loads the menus' part of the asset pack (with a progress bar) and the
// store's IndexedDB folder before the game starts, the music and the select screens' part right
// after the first frame, a location's part when its card shows or the game asks for it, turns the browser's Back button into the back key, keeps the store synced, and offers tests a
// hook: veldmoor.dump() (the scene dump) and veldmoor.log() (the game's log lines so far).
'use strict';
(function () {
  const ASSETS = '/assets';
  const DATA = '/data';
  const logLines = [];
  const diagnostics = [];
  const started = performance.now();
  const parts = {};  // name -> {loaded, total, done, promise}
  let index = null;
  let unpackReady;  // resolves once the program's file system exists
  const canUnpack = new Promise((resolve) => { unpackReady = resolve; });
  let syncing = null;  // the sync in flight
  let syncAgain = false;

  const api = {
    dump() { return Module._veldmoor_dump ? Module.UTF8ToString(Module._veldmoor_dump()) : ''; },
    log() { return logLines.slice(); },
    diagnostics() { return diagnostics.slice(); },
    storage: 'pending',  // 'indexeddb', or 'memory' when the browser refuses to keep data
    timings: { firstFrameMs: null, firstFrameAt: null, menusBytes: 0 },
    syncs: { ok: 0, failed: 0 },
    // For tests: ?clock=fixed steps frames of exactly 1/60 s, &stopAt=N holds the game at frame N.
    testClock: (() => {
      const q = new URLSearchParams(location.search);
      return { fixed: q.get('clock') === 'fixed', stopAtFrame: Number(q.get('stopAt')) || 0 };
    })(),
    flush,
    wantLocation(n) { wantLocationFirst('location_' + n); },
    hasLocation(n) { return hasPart('location_' + n); },
    locationProgress(n) { return partProgress('location_' + n); },
    wantSelect() { loadPart('select'); },
    hasSelect() { return hasPart('select'); },
    selectProgress() { return partProgress('select'); },
    prefetchLocation,
    // Every part of the pack, one after another; `onProgress(done, total)` after each.
    loadAll,
    partNames() { return index ? Object.keys(index) : []; },
    keepParts,
    // Set by the page's fit control before the game starts.
    letterbox: false,
    played() { if (api.onPlayed) api.onPlayed(); },
    onPlayed: null,
    onFirstFrame: null,
    firstFrame() {
      api.timings.firstFrameMs = performance.now() - started;
      api.timings.firstFrameAt = Date.now();  // the wall clock, to compare with the network's
      document.getElementById('loading').hidden = true;
      loadAfterFirstFrame();
      if (api.onFirstFrame) api.onFirstFrame();
    },
    ended() {
      flush();
      showMessage('Thanks for playing. Tap to play again.', false);
      document.getElementById('message').addEventListener('click', () => location.reload(), { once: true });
    },
  };
  globalThis.veldmoor = api;

  function diagnostic(text) {
    diagnostics.push(text);
    console.warn(text);
  }

  function showMessage(text, toast) {
    const m = document.getElementById('message');
    m.textContent = text;
    m.className = toast ? 'toast' : '';
    m.hidden = false;
    if (toast) setTimeout(() => { m.hidden = true; }, 4000);
  }

  function setProgress(fraction, text) {
    document.getElementById('loading-fill').style.width = Math.round(100 * fraction) + '%';
    if (text) document.getElementById('loading-text').textContent = text;
  }

  function isDone(name) { return parts[name] && parts[name].done; }
  function workerControls() { return !!(navigator.serviceWorker && navigator.serviceWorker.controller); }

  // Parts fetched before the service worker took control are fetched again through it, so that it
  // keeps them: the browser's cache answers, unless the file has changed since.
  function keepParts() {
    if (!workerControls()) return;
    for (const [name, state] of Object.entries(parts)) {
      if (!state.done || state.kept) continue;
      state.kept = true;
      fetch(index[name].data, { cache: 'no-cache' }).then((r) => r.arrayBuffer()).catch(() => { state.kept = false; });
    }
  }
  // 1 when the part is unpacked, or the page's pack has no such part (it is then in the menus' part).
  function hasPart(name) { return !index || !index[name] || isDone(name) ? 1 : 0; }
  function partProgress(name) {
    const p = parts[name];
    return p && p.total ? p.loaded / p.total : 0;
  }

  // Once the main menu shows: its music, then the select screens' pictures, in the background.
  function loadAfterFirstFrame() {
    const quiet = () => {};
    const music = index && index.music ? loadPart('music') : Promise.resolve();
    music.catch(quiet).then(() => {
      // The host's intro video "ends" once its music can play.
      if (globalThis.veldmoorHost && globalThis.veldmoorHost.started) globalThis.veldmoorHost.started();
      if (index && index.select) loadPart('select').catch(quiet);
    });
  }

  // A location's card shows: its part starts downloading unless another location's is on the way
  // (one at a time, so the one the player opens is never slowed by the others).
  function prefetchLocation(n) {
    const name = 'location_' + n;
    if (!index || !index[name] || parts[name] || !isDone('select')) return;
    if (Object.keys(parts).some((p) => p.startsWith('location_') && !parts[p].done)) return;
    loadPart(name).catch(() => {});
    if (parts[name]) parts[name].ahead = new AbortController();
  }

  // The location the player has opened: a location fetched ahead of it is called off (it is fetched
  // again when its card next shows), so the one opened has the whole network.
  function wantLocationFirst(name) {
    for (const [other, state] of Object.entries(parts))
      if (other !== name && state.ahead && !state.done) state.ahead.abort();
    const promise = loadPart(name);
    parts[name].ahead = null;  // wanted now: never called off
    return promise;
  }

  async function loadAll(onProgress) {
    const names = Object.keys(index);
    let done = 0;
    for (const name of names) {
      await loadPart(name);
      done += 1;
      if (onProgress) onProgress(done, names.length);
    }
  }

  // Fetches one part, reporting progress, and writes its files under /assets.
  function loadPart(name) {
    if (parts[name]) return parts[name].promise;
    const info = index[name];
    const state = parts[name] = { loaded: 0, total: info.bytes, done: false, kept: workerControls() };
    state.promise = (async () => {
      const response = await fetch(info.data);
      if (!response.ok) throw new Error(info.data + ': ' + response.status);
      const body = new Uint8Array(info.bytes);
      const reader = response.body.getReader();
      for (;;) {
        if (state.ahead && state.ahead.signal.aborted) {
          reader.cancel();
          throw new DOMException('called off', 'AbortError');
        }
        const { done, value } = await reader.read();
        if (done) break;
        body.set(value, state.loaded);
        state.loaded += value.length;
        if (name === 'menus') setProgress(state.loaded / state.total);
      }
      if (state.loaded !== info.bytes) throw new Error(info.data + ': short read');
      await canUnpack;
      for (const [file, offset, size] of info.files)
        Module.FS.writeFile(ASSETS + '/' + file, body.subarray(offset, offset + size));
      state.done = true;
      keepParts();
      const location = /^location_(\d+)$/.exec(name);
      if (location && Module._veldmoor_location_ready) Module._veldmoor_location_ready(Number(location[1]));
      if (name === 'select' && Module._veldmoor_select_ready) Module._veldmoor_select_ready();
    })();
    state.promise.catch((e) => {
      if (e.name !== 'AbortError') diagnostic('veldmoor: cannot load ' + name + ': ' + e.message);
      delete parts[name];  // asked again, it is fetched again
    });
    return state.promise;
  }

  // The store's folder on IndexedDB, read in before the game starts. A browser that refuses
  // IndexedDB (private mode, no quota) leaves a folder in memory and one message.
  function mountStore() {
    return new Promise((resolve) => {
      const refuse = (why) => {
        api.storage = 'memory';
        try { Module.FS.unmount(DATA); } catch (e) { /* not mounted */ }
        try { Module.FS.mkdir(DATA); } catch (e) { /* exists */ }
        diagnostic('veldmoor: this browser does not keep saved games (' + why + '); playing on without saving');
        showMessage('This browser does not keep your progress; playing on without saving.', true);
        resolve();
      };
      try {
        if (typeof indexedDB === 'undefined') return refuse('no IndexedDB');
        Module.FS.mkdir(DATA);
        Module.FS.mount(Module.FS.filesystems.IDBFS, {}, DATA);
        Module.FS.syncfs(true, (err) => {
          if (err) return refuse(String(err.message || err));
          api.storage = 'indexeddb';
          resolve();
        });
      } catch (e) {
        refuse(String(e.message || e));
      }
    });
  }

  // Writes the store's folder to IndexedDB; resolves true once the browser has it. Overlapping
  // flushes are serialised, and one asked during a sync runs after it.
  function flush() {
    if (api.storage !== 'indexeddb') return Promise.resolve(api.storage === 'memory' ? false : true);
    if (syncing) {
      syncAgain = true;
      return syncing.then(() => flush());
    }
    syncing = new Promise((resolve) => {
      Module.FS.syncfs(false, (err) => {
        syncing = null;
        if (err) {
          api.syncs.failed += 1;
          diagnostic('veldmoor: the saved game could not be written to the browser\'s storage: ' + (err.message || err));
          resolve(false);
        } else {
          api.syncs.ok += 1;
          resolve(true);
        }
        if (syncAgain) {
          syncAgain = false;
          flush();
        }
      });
    });
    return syncing;
  }

  // The browser's Back button is the back key: one history entry is kept in front of the page.
  function catchBackButton() {
    history.pushState({ veldmoor: true }, '');
    addEventListener('popstate', () => {
      history.pushState({ veldmoor: true }, '');
      if (Module._veldmoor_back) Module._veldmoor_back();
    });
  }

  function preventPageGestures() {
    const stop = (e) => e.preventDefault();
    document.addEventListener('touchmove', stop, { passive: false });
    document.addEventListener('gesturestart', stop);
    document.addEventListener('dblclick', stop);
    document.addEventListener('contextmenu', stop);
    document.addEventListener('selectstart', stop);
  }

  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    showMessage('The display was lost. Tap to reload.', false);
    document.getElementById('message').addEventListener('click', () => location.reload(), { once: true });
  });

  // The menus' part and the program are asked for at once, side by side, before the program's
  // script has arrived; the program compiles while it downloads.
  const menusLoaded = fetch('parts.json').then((r) => {
    if (!r.ok) throw new Error('parts.json: ' + r.status);
    return r.json();
  }).then((json) => { index = json; return loadPart('menus'); });
  const programResponse = fetch('veldmoor.wasm');

  globalThis.Module = {
    canvas,
    print(text) { logLines.push(text); },
    printErr(text) { diagnostics.push(text); },
    instantiateWasm(imports, receive) {
      const compiled = WebAssembly.instantiateStreaming
        ? WebAssembly.instantiateStreaming(programResponse, imports)
        : programResponse.then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports));
      compiled.then((result) => receive(result.instance, result.module), (e) => {
        setProgress(0, 'The game could not be loaded: ' + e.message);
      });
      return {};
    },
    preRun: [() => {
      Module.addRunDependency('veldmoor-start');
      Module.FS.mkdir(ASSETS);
      unpackReady();
      Promise.all([menusLoaded, mountStore()]).then(() => {
        api.timings.menusBytes = index.menus.bytes;
        setProgress(1, 'Starting');
        Module.removeRunDependency('veldmoor-start');
      }, (e) => {
        setProgress(0, 'The game could not be loaded: ' + e.message);
      });
    }],
  };

  addEventListener('pagehide', () => { flush(); });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
  catchBackButton();
  preventPageGestures();

  const script = document.createElement('script');
  script.src = 'veldmoor.js';
  script.async = true;
  document.body.appendChild(script);
})();
