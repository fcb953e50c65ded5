// The page's calls to and from the program, all of them in this one file.
//
// To the program: call(NAME, ...args) runs the program's export _veldmoor_NAME. A call the program
// is not ready for (its module not loaded yet, so the export is not there) does nothing and gives
// undefined: the program reads at its start what the page set before it (the fit, the player's
// settings), and the program itself ignores a call made before its game exists.
//
// From the program: each of its EM_JS and EM_ASM functions (web/web_main.cpp, web/browser_store.cpp,
// web/page_host.cpp) calls answer(NAME, ...args) and nothing else; FROM_PROGRAM below says what each
// one reaches in the page, and its answer when the page has no part for it (a page without
// veldmoor_page.js's state loads the pack whole, has no host, keeps nothing).
(function () {
  'use strict';

  function call(name, ...args) {
    const run = globalThis.Module && Module['_veldmoor_' + name];
    return typeof run === 'function' ? run(...args) : undefined;
  }

  // The page's state and its functions (veldmoor_page.js and the scripts that add to it), if any.
  const page = () => globalThis.veldmoor || {};
  const ask = (name, otherwise, ...args) => {
    const fn = page()[name];
    return typeof fn === 'function' ? fn(...args) : otherwise;
  };
  const host = () => globalThis.veldmoorHost;
  // Whether the window changed size or density (a resize, a zoom, a phone turned) since the program
  // last asked: reading the canvas' CSS size costs a layout, so the program reads it only then.
  let resized = true;
  addEventListener('resize', () => { resized = true; });

  const FROM_PROGRAM = {
    // The pack's parts (web/web_main.cpp), by name; several as "a,b".
    needParts: (parts) => ask('needParts', undefined, parts),
    aheadParts: (parts) => ask('aheadParts', undefined, parts),
    keepOnlyParts: (parts) => ask('keepOnlyParts', undefined, parts),
    hasPart: (part) => ask('hasPart', 1, part),
    partsArrived: (parts) => ask('partsArrived', 0, parts),
    partsSize: (parts) => ask('partsSize', 0, parts),
    needFailed: () => ask('needFailed', false),
    resized: () => {
      const was = resized;
      resized = false;
      return was;
    },
    // What the game tells the page (web/web_main.cpp).
    played: () => ask('played', undefined),
    ended: () => ask('ended', undefined),
    firstFrame: () => ask('firstFrame', undefined),
    levelInPlay: (playing) => ask('levelInPlay', undefined, playing),
    overlayShown: (shown) => ask('overlayShown', undefined, shown),
    startFailed: (why) => ask('startFailed', undefined, why),
    // The time of a frame in ms, for the drawing buffer's sharpness: the page's clock, or a test's
    // frames of a given length; -1 under a fixed test clock (the sharpness stays at the art's size).
    frameTime: () => {
      const clock = page().testClock;
      if (clock && clock.frameMs > 0) return (clock.now += clock.frameMs);
      return clock && clock.fixed ? -1 : performance.now();
    },
    // What the program reads of the page at its start (web/web_main.cpp).
    letterbox: () => !!page().letterbox,
    relaxed: () => !!page().relaxed,
    largeText: () => !!page().largeText,
    reducedMotion: () => !!page().reducedMotion,
    testClockFixed: () => !!(page().testClock && page().testClock.fixed),
    testClockStopAtFrame: () => (page().testClock ? page().testClock.stopAtFrame : 0),
    // The store (web/browser_store.cpp).
    flush: () => ask('flush', undefined),
    saveFailed: (cause) => ask('saveFailed', undefined, cause),
    // The page's host (web/page_host.cpp): its methods by name and signature.
    hostHas: (name, signature) => !!(host() && host().has(name, signature)),
    hostCall: (name, signature, arg) => !!(host() && host().call(name, signature, arg)),
  };

  function answer(name, ...args) {
    const reach = FROM_PROGRAM[name];
    if (!reach) throw new Error('the program asked the page for ' + name + ', which the page does not know');
    return reach(...args);
  }

  globalThis.veldmoorProgram = { call, answer };
})();
