// The page around the game: loads the program and the menus' part of the asset pack (with a progress
// bar) and the store's IndexedDB folder before the game starts, the music and the select screens' part
// right after the first frame, and a location's part when its card shows or the game asks for it
// (with Retry and Back when it cannot be had); turns the browser's Back button into the back key,
// keeps the store (veldmoor_store.js), plays in one tab at a time, holds the game while the
// turn-your-device prompt covers it, and offers tests a hook: veldmoor.dump() (the scene dump) and
// veldmoor.log() (the game's log lines so far).
'use strict';
(function () {
  const ASSETS = '/assets';
  const DATA = '/data';
  const logLines = [];
  const diagnostics = [];
  const started = performance.now();
  const messages = globalThis.veldmoorMessages;
  const parts = {};  // name -> {progress, done, promise}
  let index = null;
  let indexLoad = null;
  let stopped = false;  // another tab has taken the game over: nothing more is written from here
  let locationWanted = 0;
  let closeLocationMessage = () => {};
  const prefetchFailed = new Set();  // locations whose download ahead of the player failed
  let unpackReady;  // resolves once the program's file system exists
  const canUnpack = new Promise((resolve) => { unpackReady = resolve; });

  const api = {
    dump() { return Module._veldmoor_dump ? Module.UTF8ToString(Module._veldmoor_dump()) : ''; },
    log() { return logLines.slice(); },
    diagnostics() { return diagnostics.slice(); },
    storage: 'pending',  // 'indexeddb', or 'memory' when the browser refuses to keep data
    timings: { firstFrameMs: null, firstFrameAt: null, menusBytes: 0 },
    syncs: { ok: 0, failed: 0 },
    saveFailures: [],  // the causes of failed saves told to the player: 'store', 'journal', 'indexeddb'
    // For tests: ?clock=fixed steps frames of exactly 1/60 s, &stopAt=N holds the game at frame N.
    testClock: (() => {
      const q = new URLSearchParams(location.search);
      return { fixed: q.get('clock') === 'fixed', stopAtFrame: Number(q.get('stopAt')) || 0 };
    })(),
    flush() { return store.flush(); },
    needLocation,
    dropLocation(n) { dropPart('location_' + n); },
    hasLocation(n) { return hasPart('location_' + n); },
    locationProgress(n) { return partProgress('location_' + n); },
    wantSelect() { loadPart('select').catch(() => {}); },
    hasSelect() { return hasPart('select'); },
    selectProgress() { return partProgress('select'); },
    prefetchLocation,
    // Every part of the pack, one after another; `onProgress(done, total)` after each.
    loadAll,
    partNames() { return index ? Object.keys(index).filter((name) => index[name].files) : []; },
    keepParts,
    // Set by the page's fit control before the game starts.
    letterbox: false,
    played() { if (api.onPlayed) api.onPlayed(); },
    onPlayed: null,
    onFirstFrame: null,
    firstFrame() {
      stopWatchingTheStart();
      api.timings.firstFrameMs = performance.now() - started;
      api.timings.firstFrameAt = Date.now();  // the wall clock, to compare with the network's
      document.getElementById('loading').hidden = true;
      holdWhileUpright();
      loadAfterFirstFrame();
      if (api.onFirstFrame) api.onFirstFrame();
    },
    saveFailed,
    // The program could not start (it says why): the same as a download that failed.
    startFailed(why) { couldNotStart(new Error(why)); },
    ended() {
      store.flush();
      showMessage('Thanks for playing. Tap to play again.');
      document.getElementById('message').addEventListener('click', () => location.reload(), { once: true });
    },
  };
  globalThis.veldmoor = api;
  const store = veldmoorStore.create({ folder: DATA, status: api, diagnostic, saveFailed,
    refused() { messages.notice('Your hints may not be kept on this device.'); } });

  function diagnostic(text) {
    diagnostics.push(text);
    console.warn(text);
  }

  function showMessage(text) {
    const m = document.getElementById('message');
    m.textContent = text;
    m.hidden = false;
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
    return p ? p.progress : 0;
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
  // (one at a time, so the one the player opens is never slowed by the others), or a try ahead of
  // the player failed already (the player's choice tries again).
  function prefetchLocation(n) {
    const name = 'location_' + n;
    if (!index || !index[name] || parts[name] || !isDone('select') || prefetchFailed.has(name)) return;
    if (Object.keys(parts).some((p) => p.startsWith('location_') && !parts[p].done)) return;
    loadPart(name, { ahead: true }).catch((e) => { if (e.name !== 'AbortError') prefetchFailed.add(name); });
  }

  // The location the player has opened: a location fetched ahead of it is called off (it is fetched
  // again when its card next shows), so the one opened has the whole network. Its own download, if it
  // was on its way ahead, goes on, and is tried again in full if that one try fails.
  function wantLocationFirst(name) {
    prefetchFailed.delete(name);
    for (const [other, state] of Object.entries(parts))
      if (other !== name && state.ahead && !state.done) state.ahead.abort();
    const state = parts[name];
    if (state && state.ahead && !state.done) {
      state.ahead = null;  // wanted now: never called off
      return state.promise.catch(() => loadPart(name));
    }
    return loadPart(name);
  }

  async function loadAll(onProgress) {
    const names = api.partNames();
    let done = 0;
    for (const name of names) {
      await loadPart(name);
      done += 1;
      if (onProgress) onProgress(done, names.length);
    }
  }

  function reportFailure(name) {
    return (e, attempt) => diagnostic('veldmoor: cannot load ' + name + ' (try ' + attempt + '): ' + e.message);
  }

  // parts.json, tried again as a part is.
  function loadIndex() {
    if (!indexLoad) {
      indexLoad = veldmoorDownload.retrying(async () => {
        const response = await fetch('parts.json', { cache: 'no-cache' });
        if (!response.ok) throw new Error('parts.json: HTTP ' + response.status);
        return response.json();
      }, reportFailure('parts.json')).then((json) => { index = json; return json; });
      indexLoad.catch(() => { indexLoad = null; });
    }
    return indexLoad;
  }

  // Fetches one part, checked against parts.json, and writes its files under /assets.
  // `ahead`: fetched before the player asked for it, so it may be called off (state.ahead).
  function loadPart(name, { ahead = false } = {}) {
    if (parts[name]) return parts[name].promise;
    const info = index[name];
    const state = parts[name] = { progress: 0, done: false, kept: workerControls(),
      ahead: ahead ? new AbortController() : null };
    state.promise = veldmoorDownload.fetchVerified(info, {
      onProgress(fraction) {
        state.progress = fraction;
        if (name === 'menus') setProgress(fraction);
      },
      onFailure: reportFailure(name),
      // Fetched ahead, a part is tried once: the player's own choice tries again in full.
      signal: state.ahead ? state.ahead.signal : undefined,
      attempts: ahead ? 1 : undefined,
    }).then(async (body) => {
      await canUnpack;
      for (const [file, offset, size] of info.files)
        Module.FS.writeFile(ASSETS + '/' + file, body.subarray(offset, offset + size));
      state.done = true;
      keepParts();
      const location = /^location_(\d+)$/.exec(name);
      if (location && Module._veldmoor_location_ready) Module._veldmoor_location_ready(Number(location[1]));
      if (name === 'select' && Module._veldmoor_select_ready) Module._veldmoor_select_ready();
    });
    state.promise.catch(() => { delete parts[name]; });  // asked again, it is fetched again
    return state.promise;
  }

  // Takes an unpacked part's files out of /assets again (the game has left its screens); asked for
  // later, it is fetched again, from the browser's cache.
  function dropPart(name) {
    if (!isDone(name)) return;
    for (const [file] of index[name].files) {
      try { Module.FS.unlink(ASSETS + '/' + file); } catch (e) { /* already gone */ }
    }
    delete parts[name];
  }

  // The game tells each change of the location its screen needs (0: none). A part that cannot be had
  // leaves a message with Retry and Back; Back is the game's back key, and the message goes once the
  // game has left the screen (so a back key the game ignores leaves the message up).
  function needLocation(n) {
    locationWanted = n;
    closeLocationMessage();
    if (n > 0) loadLocation(n);
  }

  function loadLocation(n) {
    wantLocationFirst('location_' + n).catch(() => {
      if (locationWanted !== n) return;  // the player has gone elsewhere; a later choice tries again
      Module._veldmoor_location_failed(n, 1);
      closeLocationMessage = messages.choice('The pictures of this place could not be loaded.', [
        { label: 'Retry', act(close) {
          close();
          Module._veldmoor_location_failed(n, 0);
          loadLocation(n);
        } },
        { label: 'Back', act() { Module._veldmoor_back(); } },
      ]);
    });
  }

  // The program (veldmoor.wasm), checked as a part is, compiled with the imports it asks for.
  function loadProgram(imports, receive) {
    loadIndex()
      .then(() => veldmoorDownload.fetchVerified(index.program, { onFailure: reportFailure('program') }))
      .then((bytes) => WebAssembly.instantiate(bytes, imports))
      .then((result) => receive(result.instance, result.module), couldNotStart);
    return {};
  }

  // The start cannot go on: the player can only try again. Told once, and never once the game plays.
  let startFailed = false;
  function couldNotStart(e) {
    if (startFailed || api.timings.firstFrameMs !== null) return;
    startFailed = true;
    stopWatchingTheStart();
    diagnostic('veldmoor: the game could not be loaded: ' + (e && e.message ? e.message : e));
    setProgress(0, 'The game could not be loaded');
    messages.choice('The game could not be loaded.', [{ label: 'Retry', act() { location.reload(); } }]);
  }

  // From main() to the first frame, whatever the program throws (a trap, an abort, an exception out
  // of main() or out of a frame before the first) is a failed start: the player gets Retry, never a
  // "Starting" that stays.
  function startFailedBy(event) {
    const e = event.reason !== undefined ? event.reason : event.error || event.message;
    couldNotStart(e instanceof Error ? e : new Error(String(e)));
  }
  function watchTheStart() {
    addEventListener('error', startFailedBy);
    addEventListener('unhandledrejection', startFailedBy);
  }
  function stopWatchingTheStart() {
    removeEventListener('error', startFailedBy);
    removeEventListener('unhandledrejection', startFailedBy);
  }

  // Once the game plays, a frame that throws (a picture that cannot be decoded, a trap) stops the
  // program's frames for good: the hints are flushed and the player offered a restart, never a
  // picture that stays still. A frame is the program's from its start hook to its end hook.
  let inFrame = false;
  let frameThrew = false;
  function gameStoppedBy(event) {
    if (!inFrame || frameThrew || api.timings.firstFrameMs === null) return;
    frameThrew = true;
    const e = event.error || event.message;
    diagnostic('veldmoor: the game stopped: ' + (e && e.message ? e.message : e));
    store.flush();
    messages.choice('The game stopped.', [{ label: 'Restart', act() { location.reload(); } }]);
  }
  addEventListener('error', gameStoppedBy);

  function saveFailed(cause, why) {
    diagnostic('veldmoor: hints could not be saved (' + cause + (why ? ': ' + why : '') + ')');
    if (messages.noticeOnce(cause, 'Your hints could not be saved.')) api.saveFailures.push(cause);
  }

  // One tab plays: a tab opened while another plays waits for "Play here"; the tab it was taken
  // from stops (after its last flush, which the journal already holds) and offers it back.
  function claimTheGame() {
    return veldmoorTabs.claim({
      waiting(takeOver) {
        setProgress(0, 'Veldmoor is open in another tab');
        messages.choice('Veldmoor is open in another tab', [{ label: 'Play here', act(close) {
          close();
          setProgress(0, 'Loading');
          takeOver();
        } }]);
      },
      lost() {
        stopped = true;
        store.stop();
        if (Module._veldmoor_stop_here) Module._veldmoor_stop_here();
        messages.choice('Veldmoor is now playing in another tab', [
          { label: 'Play here', act() { veldmoorTabs.playHereAgain(); } },
        ]);
      },
    });
  }

  // The turn-your-device prompt covers the game on a phone held upright: the game goes to the
  // background under it, as when the tab is hidden, so its countdown holds.
  function holdWhileUpright() {
    const upright = matchMedia('(orientation: portrait) and (pointer: coarse)');
    const tell = () => Module._veldmoor_covered(upright.matches ? 1 : 0);
    upright.addEventListener('change', tell);
    tell();
  }

  // The browser's Back button is the back key: one history entry is kept in front of the page. It
  // is added at the player's touch or key: browsers (WebKit's among them) skip, going back, an
  // entry a page added without the player's gesture, and the Back would leave the game.
  function catchBackButton() {
    let armed = false;
    const arm = () => {
      if (armed) return;
      armed = true;
      history.pushState({ veldmoor: true }, '');
    };
    for (const type of ['pointerdown', 'touchstart', 'keydown']) addEventListener(type, arm, { capture: true });
    addEventListener('popstate', () => {
      armed = false;
      arm();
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
    showMessage('The display was lost. Tap to reload.');
    document.getElementById('message').addEventListener('click', () => location.reload(), { once: true });
  });

  // The menus' part is asked for at once, before the program's script has arrived (the page's
  // preload links have the program on its way meanwhile); its files wait for the program's file
  // system.
  const menusLoaded = loadIndex().then(() => loadPart('menus'));
  menusLoaded.catch(() => {});  // the start reports it

  globalThis.Module = {
    canvas,
    print(text) { logLines.push(text); },
    printErr(text) { diagnostics.push(text); },
    instantiateWasm: loadProgram,
    preRun: [() => {
      Module.addRunDependency('veldmoor-start');
      Module.FS.mkdir(ASSETS);
      unpackReady();
      Promise.all([
        menusLoaded,
        claimTheGame().then(() => store.mount()),
      ]).then(() => {
        if (stopped) return;
        api.timings.menusBytes = index.menus.size;
        setProgress(1, 'Starting');
        watchTheStart();
        // main() runs inside this call: what it throws lands in the catch below.
        Module.removeRunDependency('veldmoor-start');
      }).catch(couldNotStart);
    }],
    onAbort(what) { couldNotStart(new Error('the program stopped: ' + what)); },
    preMainLoop() { inFrame = true; },
    postMainLoop() { inFrame = false; },
  };

  addEventListener('pagehide', () => { store.flush(); });
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') store.flush();
  });
  catchBackButton();
  preventPageGestures();

  // The program's script, tried again as a part is.
  veldmoorDownload.retrying(() => new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = 'veldmoor.js';
    script.async = true;
    script.onload = resolve;
    script.onerror = () => {
      script.remove();
      reject(new Error('veldmoor.js did not load'));
    };
    document.body.appendChild(script);
  }), reportFailure('veldmoor.js')).catch(couldNotStart);
})();
