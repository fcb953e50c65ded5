// The page around the game: loads the program and the menus' part of the asset pack (with a progress
// bar) and the store's IndexedDB folder before the game starts, fetches a location's part when the
// game asks for it (with Retry and Back when it cannot), turns the browser's Back button into the
// back key, keeps the store (veldmoor_store.js), plays in one tab at a time, holds the game while
// the turn-your-device prompt covers it, and offers tests a hook: veldmoor.dump() (the scene dump)
// and veldmoor.log() (the game's log lines so far).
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

  const api = {
    dump() { return Module._veldmoor_dump ? Module.UTF8ToString(Module._veldmoor_dump()) : ''; },
    log() { return logLines.slice(); },
    diagnostics() { return diagnostics.slice(); },
    storage: 'pending',  // 'indexeddb', or 'memory' when the browser refuses to keep data
    timings: { firstFrameMs: null, menusBytes: 0 },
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
    hasLocation(n) { return !index || !index['location_' + n] || isDone('location_' + n) ? 1 : 0; },
    locationProgress(n) {
      const p = parts['location_' + n];
      return p ? p.progress : 0;
    },
    firstFrame() {
      api.timings.firstFrameMs = performance.now() - started;
      document.getElementById('loading').hidden = true;
      holdWhileUpright();
    },
    saveFailed,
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
  function loadPart(name) {
    if (parts[name]) return parts[name].promise;
    const state = parts[name] = { progress: 0, done: false };
    state.promise = veldmoorDownload.fetchVerified(index[name], {
      onProgress(fraction) {
        state.progress = fraction;
        if (name === 'menus') setProgress(fraction);
      },
      onFailure: reportFailure(name),
    }).then((body) => {
      for (const [file, offset, size] of index[name].files)
        Module.FS.writeFile(ASSETS + '/' + file, body.subarray(offset, offset + size));
      state.done = true;
      const location = /^location_(\d+)$/.exec(name);
      if (location && Module._veldmoor_location_ready) Module._veldmoor_location_ready(Number(location[1]));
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
    loadPart('location_' + n).catch(() => {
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

  // The start cannot go on: the player can only try again.
  function couldNotStart(e) {
    diagnostic('veldmoor: the game could not be loaded: ' + (e && e.message ? e.message : e));
    setProgress(0, 'The game could not be loaded');
    messages.choice('The game could not be loaded.', [{ label: 'Retry', act() { location.reload(); } }]);
  }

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
    showMessage('The display was lost. Tap to reload.');
    document.getElementById('message').addEventListener('click', () => location.reload(), { once: true });
  });

  globalThis.Module = {
    canvas,
    print(text) { logLines.push(text); },
    printErr(text) { diagnostics.push(text); },
    instantiateWasm: loadProgram,
    preRun: [() => {
      Module.addRunDependency('veldmoor-start');
      Module.FS.mkdir(ASSETS);
      Promise.all([
        loadIndex().then(() => loadPart('menus')),
        claimTheGame().then(() => store.mount()),
      ]).then(() => {
        if (stopped) return;
        api.timings.menusBytes = index.menus.size;
        setProgress(1, 'Starting');
        Module.removeRunDependency('veldmoor-start');
      }, couldNotStart);
    }],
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
