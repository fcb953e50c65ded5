// The page around the game: loads the program and the menus' part of the asset pack (with a progress
// bar) and the store's IndexedDB folder before the game starts; then the parts the game says its
// screen waits for (with Retry and Back when one cannot be had), and one at a time the parts it says
// the player will likely need next; turns the browser's Back button into the back key,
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
  // Which notice matters more, when two come at once.
  const NOTICE_RANK = { refused: 1, notSaved: 2 };
  const messages = globalThis.veldmoorMessages;
  // This page's build, as index.html names it: its parts.json is asked for under a name of its own.
  const buildMeta = /** @type {HTMLMetaElement | null} */ (document.querySelector('meta[name="veldmoor-build"]'));
  const BUILD = buildMeta ? buildMeta.content : null;
  const parts = {};  // name -> {progress, done, promise}
  let index = null;
  let indexLoad = null;
  let stopped = false;  // another tab has taken the game over: nothing more is written from here
  let needed = [];  // the parts the game waits for now, in order
  let ahead = [];  // the parts the player will likely need next, likeliest first
  let closeNeedMessage = () => {};
  let needFailed = false;  // a need's message is up (its part is not coming)
  // Parts whose download ahead of the player failed (after its tries), and why: asked for again only
  // by the player's Retry.
  const prefetchFailed = new Map();
  const needFailedParts = new Set();  // parts the game waited for that could not be had: not fetched ahead again
  const failedBefore = new Set();  // parts whose download failed: the browser's cache may hold a bad copy
  const arrived = {};  // part name -> the bytes of an unfinished download, which the next one continues
  let unpackReady;  // resolves once the program's file system exists
  const canUnpack = new Promise((resolve) => { unpackReady = resolve; });

  const api = {
    dump() {
      const text = veldmoorProgram.call('dump');
      return text ? Module.UTF8ToString(text) : '';
    },
    log() { return logLines.slice(); },
    diagnostics() { return diagnostics.slice(); },
    storage: 'pending',  // 'indexeddb', or 'memory' when the browser refuses to keep data
    // overlayMs: the time the game's loading overlay has shown in all (the player waiting behind
    // "Loading"), overlaySince: since when it shows now (performance.now()), null while it does not.
    timings: { firstFrameMs: null, firstFrameAt: null, menusBytes: 0, overlayMs: 0, overlaySince: null },
    syncs: { ok: 0, failed: 0 },
    saveFailures: [],  // the causes of failed saves told to the player: 'store', 'journal', 'indexeddb'
    // For tests: ?clock=fixed steps frames of exactly 1/60 s, &stopAt=N holds the game at frame N;
    // ?frameMs=N has the drawing buffer's sharpness see frames of N ms each (frameMs may change).
    testClock: (() => {
      const q = new URLSearchParams(location.search);
      return { fixed: q.get('clock') === 'fixed', stopAtFrame: Number(q.get('stopAt')) || 0,
        frameMs: Number(q.get('frameMs')) || 0, now: 0 };
    })(),
    flush() { return store.flush(); },
    needParts,
    aheadParts,
    keepOnlyParts,
    hasPart,
    // The bytes of the parts named ("a,b") arrived so far, and their whole size.
    partsArrived(text) { return namesIn(text).reduce((sum, name) => sum + arrivedBytes(name), 0); },
    partsSize(text) { return namesIn(text).reduce((sum, name) => sum + index[name].size, 0); },
    needFailed() { return needFailed; },
    // Every part of the pack, one after another; `onProgress(bytes, total)` as they arrive.
    loadAll,
    partNames() { return index ? Object.keys(index).filter((name) => index[name].files) : []; },
    build: BUILD,
    // Set by the page's update control: restarts the page into the newest build.
    restart() { location.reload(); },
    keepParts,
    // Set by the page's fit control before the game starts.
    letterbox: false,
    played() { if (api.onPlayed) api.onPlayed(); },
    // While a level is played the page's own control would cover the picture, where objects hide:
    // it shows again on the pause popup, the result popup and every other screen.
    levelInPlay(playing) {
      document.getElementById('page-controls-corner').classList.toggle('during-level', playing);
    },
    // The game's loading overlay shows or goes (the program says so as it happens).
    overlayShown(shown) {
      const t = api.timings;
      if (shown && t.overlaySince === null) t.overlaySince = performance.now();
      if (!shown && t.overlaySince !== null) {
        t.overlayMs += performance.now() - t.overlaySince;
        t.overlaySince = null;
      }
    },
    onPlayed: null,
    onFirstFrame: null,
    firstFrame() {
      stopWatchingTheStart();
      api.timings.firstFrameMs = performance.now() - started;
      api.timings.firstFrameAt = Date.now();  // the wall clock, to compare with the network's
      document.getElementById('loading').hidden = true;
      holdWhileUpright();
      fetchAhead();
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
    refused() { messages.noticeOnce('refused', 'Your hints may not be kept on this device.', NOTICE_RANK.refused); } });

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

  // The start's one bar: every byte the main menu waits for (the program and its script as they
  // travel, and the menus' part), by bytes, "x of y MB".
  const startBytes = {};  // what -> bytes arrived
  function startProgress(what, info) {
    return (fraction) => {
      startBytes[what] = fraction * info.size;
      if (!index) return;
      const total = ['program', 'glue'].reduce((sum, key) => sum + veldmoorDownload.travelling(index[key]).size,
        index.menus.size);
      const done = Object.values(startBytes).reduce((sum, n) => sum + n, 0);
      setProgress(Math.min(1, done / total), 'Loading ' + veldmoorDownload.megabytes(done, total));
    };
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
  // The parts of the pack among "a,b".
  function namesIn(text) { return index && text ? text.split(',').filter((name) => index[name] && index[name].files) : []; }
  function arrivedBytes(name) {
    if (isDone(name)) return index[name].size;
    return parts[name] ? parts[name].progress * index[name].size : 0;
  }

  // The music that cannot be had: the game plays on without it, and the player may try again.
  let closeMusicMessage = null;
  function musicFailed() {
    if (closeMusicMessage) return;
    const close = (closePanel) => {
      closeMusicMessage = null;
      closePanel();
    };
    closeMusicMessage = messages.choice(couldNotLoad('The music'), [
      { label: 'Retry', act(closePanel) {
        close(closePanel);
        prefetchFailed.delete('music');
        fetchAhead();
      } },
      { label: 'Play on', act(closePanel) { close(closePanel); } },
    ]);
  }
  // The host's intro video "ends" once its music can play (or cannot be had).
  let hostStarted = false;
  function musicSettled() {
    if (hostStarted) return;
    hostStarted = true;
    if (globalThis.veldmoorHost && globalThis.veldmoorHost.started) globalThis.veldmoorHost.started();
  }

  // The game tells the parts the player will likely need next ("a,b", likeliest first): fetched one
  // at a time once the main menu shows, while nothing else is on its way; one fetched ahead that is
  // no longer among them is called off (its bytes so far are kept: asked for again, it goes on).
  function aheadParts(text) {
    ahead = namesIn(text);
    showArriving();
    for (const [name, state] of Object.entries(parts))
      if (state.ahead && !state.done && !ahead.includes(name) && !needed.includes(name)) state.ahead.abort();
    fetchAhead();
  }
  function fetchAhead() {
    if (!index || api.timings.firstFrameMs === null) return;
    if (Object.values(parts).some((state) => !state.done)) return;  // one at a time
    const name = ahead.find((n) => !parts[n] && !prefetchFailed.has(n) && !needFailedParts.has(n));
    if (!name) return;
    const loading = loadPart(name, { ahead: true });
    const state = parts[name];
    loading.then(() => {
      if (name === 'music') musicSettled();
    }, async (e) => {
      // (one the game came to wait for meanwhile is the need's: its failure is told there)
      if (e.name === 'AbortError' || !state.ahead) return;
      prefetchFailed.set(name, e);
      if (name !== 'music') return;
      musicSettled();
      if (!(await newBuildMet(e))) musicFailed();
    }).finally(fetchAheadSoon);
  }
  // After a part has come, the game looks again at its next frames (what the player chose meanwhile
  // changes what comes next): the next download ahead waits for them.
  function fetchAheadSoon() { setTimeout(fetchAhead, 100); }

  // The game tells each change of the parts its screen waits for ("a,b"; none: ""): they are
  // fetched one after another, ahead of anything fetched ahead of the player (which is called off,
  // its bytes kept). A part that cannot be had leaves a message with Retry and Back; Back is the
  // game's back key, and the message goes once the game waits for other parts (so a back key the
  // game ignores leaves the message up).
  function needParts(text) {
    needed = namesIn(text);
    closeNeedMessage();
    closeNeedMessage = () => {};
    needFailed = false;
    fetchNeeded();
    showArriving();
  }

  function fetchNeeded() {
    const mine = needed;
    for (const [name, state] of Object.entries(parts))
      if (state.ahead && !state.done && !mine.includes(name)) state.ahead.abort();
    (async () => {
      for (const name of mine) {
        if (needed !== mine) return;
        if (isDone(name)) continue;
        try {
          await wantFirst(name);
        } catch (e) {
          if (e.name !== 'AbortError') needFailedParts.add(name);
          if (needed === mine) await cannotHave(e, mine);
          return;
        }
      }
      fetchAheadSoon();
    })();
  }

  // A part the game waits for: one on its way ahead of the player is wanted now (never called off,
  // its tries are the need's); one whose download ahead failed fails at once (no storm: the player's
  // Retry asks again).
  function wantFirst(name) {
    needFailedParts.delete(name);
    const state = parts[name];
    if (state && state.ahead && !state.done) {
      state.ahead = null;
      return state.promise;
    }
    if (prefetchFailed.has(name)) {
      const failure = prefetchFailed.get(name);
      prefetchFailed.delete(name);
      return Promise.reject(failure);
    }
    return loadPart(name);
  }

  async function cannotHave(e, mine) {
    const newer = await newBuildMet(e);
    if (needed !== mine) return;  // the player has gone elsewhere; a later need tries again
    needFailed = true;
    showArriving();
    if (newer) {
      closeNeedMessage = offerNewVersion();
      return;
    }
    // (what the player chose: a place's pictures when the wait is for a location's or a level's)
    const what = mine.some((part) => /^(thumbs|level)_/.test(part)) ? 'The pictures of this place' : 'The pictures of the game';
    closeNeedMessage = messages.choice(couldNotLoad(what), [
      { label: 'Retry', act(close) {
        close();
        closeNeedMessage = () => {};
        needFailed = false;
        fetchNeeded();
        showArriving();
      } },
      { label: 'Back', act() { veldmoorProgram.call('back'); } },
    ]);
  }

  // Drops every unpacked part but those named ("a,b") and the menus'.
  function keepOnlyParts(text) {
    const kept = namesIn(text);
    for (const name of Object.keys(parts))
      if (name !== 'menus' && isDone(name) && !kept.includes(name)) dropPart(name);
  }

  // Every part, one after another, each going on through a network that drops while its bytes
  // still arrive; `onProgress(bytes, total)` counts bytes.
  async function loadAll(onProgress) {
    const names = api.partNames();
    const total = names.reduce((sum, name) => sum + index[name].size, 0);
    let done = 0;
    for (const name of names) {
      const load = () => loadPart(name, { patient: true });
      const state = parts[name];
      if (state && state.ahead) state.ahead = null;  // wanted now: never called off
      const partial = () => (parts[name] ? parts[name].progress * index[name].size : 0);
      const timer = setInterval(() => { if (onProgress) onProgress(done + partial(), total); }, 250);
      try {
        await (state ? state.promise.catch(load) : load());
      } finally {
        clearInterval(timer);
      }
      done += index[name].size;
      if (onProgress) onProgress(done, total);
    }
  }

  function reportFailure(name) {
    return (e, attempt) => diagnostic('veldmoor: cannot load ' + name + ' (try ' + attempt + '): ' + e.message);
  }

  // parts.json, tried again as a part is.
  function loadIndex() {
    if (!indexLoad) {
      indexLoad = veldmoorDownload.retrying(async () => {
        // Under this build's own name, which no older copy in a cache answers.
        const response = await fetch(BUILD ? 'parts.json?build=' + BUILD : 'parts.json', { cache: BUILD ? 'default' : 'no-cache' });
        if (!response.ok) throw new Error('parts.json: HTTP ' + response.status);
        const json = await response.json();
        if (BUILD && json.build !== BUILD) {
          const error = veldmoorDownload.goneError('parts.json is of another build');
          error.otherBuild = true;
          throw error;
        }
        return json;
      }, reportFailure('parts.json')).then((json) => { index = json; return json; });
      indexLoad.catch(() => { indexLoad = null; });
    }
    return indexLoad;
  }

  // Fetches one part, checked against parts.json, and writes its files under /assets.
  // `ahead`: fetched before the player asked for it, so it may be called off (state.ahead).
  // `patient`: tried on while each try brings more bytes.
  function loadPart(name, { ahead = false, patient = false } = {}) {
    if (parts[name]) return parts[name].promise;
    const info = index[name];
    /** @type {{progress: number, done: boolean, kept: boolean, ahead: AbortController | null, promise?: Promise<any>}} */
    const state = parts[name] = { progress: 0, done: false, kept: workerControls(),
      ahead: ahead ? new AbortController() : null };
    const showMenus = name === 'menus' ? startProgress('menus', info) : null;
    const got = arrived[name] = arrived[name] || {};
    state.promise = veldmoorDownload.fetchVerified(info, {
      got, patient, fresh: failedBefore.has(name),
      onProgress(fraction) {
        state.progress = fraction;
        if (name === 'menus') showMenus(fraction);
      },
      onFailure: reportFailure(name),
      // Fetched ahead, a part may be called off.
      signal: state.ahead ? state.ahead.signal : undefined,
    }).then(async (body) => {
      await canUnpack;
      for (const [file, offset, size] of info.files)
        Module.FS.writeFile(ASSETS + '/' + file, body.subarray(offset, offset + size));
      state.done = true;
      failedBefore.delete(name);
      delete arrived[name];
      // A download continued from a part of it (a Range) is not one the worker could keep whole.
      if (got.resumed) state.kept = false;
      keepParts();
      veldmoorProgram.call('part_arrived');
    });
    state.promise.catch((e) => {  // asked again, it is fetched again
      delete parts[name];
      if (e.name !== 'AbortError') failedBefore.add(name);
    });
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

  // On the select screens (the game waits for no level), the pictures the next tap there needs show
  // arriving: the shown card's thumbnails, the likely level's pictures; by bytes, gone once they are
  // in, or when a message tells why they are not.
  let arrivingTimer = 0;
  function showArriving() {
    const strip = document.getElementById('arriving');
    const onSelect = needed.length > 0 && !needed.some((name) => name.startsWith('level_'));
    // (the likely level alone on a level select; the first shown card's thumbnails still to come)
    const nexts = ahead.filter((name) => /^(thumbs|level)_/.test(name) && !needed.includes(name));
    const next = nexts.length && nexts[0].startsWith('level_') ? nexts[0] : nexts.find((name) => !isDone(name));
    const state = next && parts[next];
    const coming = onSelect && !needFailed && state && !state.done;
    strip.hidden = !coming;
    if (!coming) {
      // Looked at again while a next part may start (the one before it still travels).
      if (!onSelect || needFailed) {
        clearInterval(arrivingTimer);
        arrivingTimer = 0;
      }
      return;
    }
    const size = index[next].size;
    const fill = document.getElementById('arriving-fill');
    fill.style.width = Math.round(100 * state.progress) + '%';
    fill.parentElement.setAttribute('aria-valuenow', String(Math.round(100 * state.progress)));
    const what = next.startsWith('level_') ? 'The pictures of this level: ' : 'The pictures of this place: ';
    document.getElementById('arriving-text').textContent = what + veldmoorDownload.megabytes(state.progress * size, size);
    if (!arrivingTimer) arrivingTimer = setInterval(showArriving, 250);
  }

  // The program (veldmoor.wasm), downloaded packed and checked as a part is, and compiled as soon as
  // it is checked (while its script still travels); instantiated with the imports the script asks for.
  let programCompiled = null;
  function compileProgram() {
    if (!programCompiled) {
      programCompiled = loadIndex()
        .then(() => veldmoorDownload.fetchPacked(index.program, { onFailure: reportFailure('program'),
          onProgress: startProgress('program', veldmoorDownload.travelling(index.program)) }))
        .then((bytes) => WebAssembly.compile(bytes));
      programCompiled.catch(() => {});  // the script's call below reports it
    }
    return programCompiled;
  }
  function loadProgram(imports, receive) {
    compileProgram()
      .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
      .catch(couldNotStart);
    return {};
  }

  // What could not be loaded, and why when the browser knows.
  function couldNotLoad(what) {
    return what + (navigator.onLine === false ? ' could not be loaded: this device is offline.' : ' could not be loaded.');
  }

  // Whether a failure means that a newer build has been deployed: a parts.json of another build, or
  // a file of this build that the server no longer has while its parts.json names another build (a
  // file missing from this very build is an ordinary failure).
  async function newBuildMet(e) {
    if (!e || !e.gone) return false;
    if (e.otherBuild) return true;
    try {
      const response = await fetch('parts.json', { cache: 'no-store' });
      return response.ok && (await response.json()).build !== BUILD;
    } catch (error) {
      return false;
    }
  }

  // Only restarting into the newer build can help.
  function offerNewVersion() {
    return messages.choice('A new version is ready.', [{ label: 'Restart', act() { api.restart(); } }]);
  }

  // The start cannot go on: the player can only try again (or restart into a newer build). Told
  // once, and never once the game plays.
  let startFailed = false;
  async function couldNotStart(e) {
    if (startFailed || api.timings.firstFrameMs !== null) return;
    startFailed = true;
    stopWatchingTheStart();
    diagnostic('veldmoor: the game could not be loaded: ' + (e && e.message ? e.message : e));
    setProgress(0, 'The game could not be loaded');
    if (await newBuildMet(e)) return offerNewVersion();
    messages.choice(couldNotLoad('The game'), [{ label: 'Retry', act() { location.reload(); } }]);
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

  // A save of which no copy was kept. A page that keeps nothing (a browser that refuses storage)
  // has told the player so already.
  function saveFailed(cause, why) {
    diagnostic('veldmoor: hints could not be saved (' + cause + (why ? ': ' + why : '') + ')');
    if (api.storage === 'memory') return;
    if (messages.noticeOnce(cause, 'Your hints could not be saved.', NOTICE_RANK.notSaved)) api.saveFailures.push(cause);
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
        veldmoorProgram.call('stop_here');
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
    const tell = () => veldmoorProgram.call('covered', upright.matches ? 1 : 0);
    upright.addEventListener('change', tell);
    tell();
  }

  // The browser's Back button is the back key: a few history entries are kept in front of the page
  // (each knows its depth), so that Backs pressed faster than the page can put an entry back, or
  // while it is busy, still land on the page; each Back is one back key. The entries are added at
  // the player's touch or key: browsers (WebKit's among them) skip, going back, entries a page added
  // without the player's gesture, and the Back would leave the game.
  const BACK_DEPTH = 4;
  const BACK_QUIET_MS = 300;
  function catchBackButton() {
    const depth = () => (history.state && Number.isInteger(history.state.veldmoorDepth) ? history.state.veldmoorDepth : 0);
    const fill = () => {
      for (let d = depth() + 1; d <= BACK_DEPTH; d++) history.pushState({ veldmoorDepth: d }, '');
    };
    // The game takes one back key a frame: Backs faster than that wait their turn. The entries are
    // put back once the Backs have stopped for a moment (an entry pushed sooner would call off a
    // Back the browser has still to run), and again at the player's next touch or key.
    let backs = 0;
    let refill = 0;
    const deliver = () => {
      veldmoorProgram.call('back');
      if (--backs > 0) requestAnimationFrame(deliver);
    };
    const fillAtGesture = () => {
      if (backs === 0 && refill === 0) fill();
    };
    for (const type of ['pointerdown', 'touchstart', 'keydown']) addEventListener(type, fillAtGesture, { capture: true });
    addEventListener('popstate', () => {
      if (backs++ === 0) requestAnimationFrame(deliver);
      clearTimeout(refill);
      refill = setTimeout(() => {
        refill = 0;
        fill();
      }, BACK_QUIET_MS);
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

  // Runs checked script bytes. A script that fails to parse or throws as it runs is a failure (the
  // browser still calls onload for it): its error reaches the window with the script's address.
  function runScript(bytes) {
    return new Promise((resolve, reject) => {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'text/javascript' }));
      const script = document.createElement('script');
      let failure = null;
      const caught = (e) => {
        if (e.filename !== url) return;
        failure = e.error || new Error(e.message);
        e.preventDefault();
      };
      addEventListener('error', caught);
      const finish = () => {
        removeEventListener('error', caught);
        URL.revokeObjectURL(url);
        if (failure) reject(new Error('the program\'s script failed: ' + (failure.message || failure)));
        else resolve();
      };
      script.onload = finish;
      script.onerror = () => {
        failure = failure || new Error('did not run');
        finish();
      };
      script.src = url;
      document.body.appendChild(script);
    });
  }

  // The program's script, checked against parts.json as a part is (and tried again as one is),
  // then run once.
  Module.locateFile = (file) => file;
  compileProgram();
  loadIndex()
    .then(() => veldmoorDownload.fetchPacked(index.glue, { onFailure: reportFailure('veldmoor.js'),
      onProgress: startProgress('glue', veldmoorDownload.travelling(index.glue)) }))
    .then(runScript)
    .catch(couldNotStart);
})();
