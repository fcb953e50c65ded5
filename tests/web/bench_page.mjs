// The page's speed in headless chromium (a benchmark, not a test), each figure the median of a few
// runs (BENCH_RUNS, 3 unless set) with the least and the most beside it, and the floor it is held
// against (the link's time for the bytes the page takes, the game's own waits, a bare page, a WebGL
// clear): frames per second and the worst frame on the tour main menu -> location select -> level
// select -> play area; the time to the first composited frame beside a bare page presenting the main
// menu's pictures; the first download before the main menu and the program's size (raw and gzip);
// the time to the main menu and its download on a slow phone network and a 4G-like one, and on the
// slow one the waits of a player who stays 5 s on the main menu (a fresh profile each, no service
// worker); a player on the slow network, on a phone's profile, who taps at once all the way to the
// first level (bench_tapping.mjs); on a phone's profile (915 x 412 CSS pixels at 2.625 device pixels
// each, the CPU slowed 4x) each screen's rate as a ratio of a WebGL clear of a canvas of the phone's
// full size; and the page's memory (WebAssembly memory, the unpacked files) over all five
// locations, two levels each.
//   npm run bench        (after scripts/web.sh --build-only)
import { existsSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import {
  launch, servePage, openGame, screenOf, waitForDump, waitGame, tap, pageDir,
} from './support.mjs';
import { firstCompositedFrame } from './bench_bare_page.mjs';
import { buildNames } from './http_server.mjs';
import { RUNS, median, repeat, spread, seconds, megabytes } from './bench_runs.mjs';
import { SLOW, FOUR_G, START_TRIPS, emulate, linkMs, recordResponses } from './bench_network.mjs';
import { PHONE, tappingAtOnce, tappingFloors } from './bench_tapping.mjs';

// Frame lengths measured in the page over `seconds`, and the time the game's own step took in each
// frame (emscripten's main-loop hooks; null on a page without the game).
async function frames(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    const times = [];
    const steps = [];
    if (globalThis.Module && globalThis.Module._veldmoor_dump) {
      let begun = 0;
      Module.preMainLoop = () => { begun = performance.now(); };
      Module.postMainLoop = () => { steps.push(performance.now() - begun); };
    }
    let last = performance.now();
    const end = last + s * 1000;
    function step(now) {
      times.push(now - last);
      last = now;
      if (now < end) requestAnimationFrame(step);
      else resolve({ times, steps });
    }
    requestAnimationFrame(step);
  }), seconds);
}

// One measure of frames: the rate, the worst frame, the game's step on average and at worst.
function rates({ times, steps }) {
  const total = times.reduce((a, b) => a + b, 0);
  const mean = (v) => v.reduce((a, b) => a + b, 0) / v.length;
  return {
    fps: (1000 * times.length) / total, medianFps: 1000 / median(times), worst: Math.max(...times),
    step: steps.length ? mean(steps) : null, stepWorst: steps.length ? Math.max(...steps) : null,
  };
}

const fps = (n) => `${n.toFixed(1)} fps`;
const ms = (n) => `${n.toFixed(1)} ms`;
const ratio = (n) => n.toFixed(2);

// A screen's rates over the runs, each figure as a median with its spread.
function printRates(name, runs, ceiling) {
  let line = `${name.padEnd(16)} ${spread(runs.map((r) => r.fps), fps)}; worst frame ${spread(runs.map((r) => r.worst), ms)}`;
  if (runs[0].step !== null) {
    line += `; the game's step ${spread(runs.map((r) => r.step), (n) => n.toFixed(2) + ' ms')} on average, ` +
      `${spread(runs.map((r) => r.stepWorst), ms)} at worst`;
  }
  if (ceiling) line += `; ceiling ${ceiling}`;
  console.log(line);
}

// Slows the page's CPU as a mid phone's is slower than this machine's.
async function slowDown(page, rate) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
}

// The canvas' drawing buffer and the page's memory now.
async function pageState(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    let files = 0;
    const walk = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name === '.' || name === '..') continue;
        const p = dir + '/' + name;
        const st = Module.FS.stat(p);
        if (Module.FS.isDir(st.mode)) walk(p); else files += st.size;
      }
    };
    walk('/assets');
    return { buffer: `${c.width}x${c.height}`, wasm: Module.HEAPU8.buffer.byteLength, files };
  });
}

const CARD_LEFT = [327.68, 384], CARD_RIGHT = [696.32, 384], CARD_CENTRE = [512, 384], NEXT = [943.29, 365.03];
const THUMBS = [[234.46, 536.75], [515.0, 536.75], [796.53, 536.75]];

// From the location select (page 1): opens location `bunch` (0-4), plays its first `levels` levels
// a few seconds each (`afterLevel` is called back in each play area), and comes back.
async function visitLocation(page, bunch, levels, afterLevel = async () => {}) {
  for (let k = 0; k < Math.floor(bunch / 2); ++k) { await tap(page, ...NEXT); await waitGame(page, 1.6); }
  await tap(page, ...(bunch === 4 ? CARD_CENTRE : bunch % 2 === 0 ? CARD_LEFT : CARD_RIGHT));
  await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
  await page.waitForFunction((n) => globalThis.veldmoor.hasPart('thumbs_' + n) === 1, bunch + 1, { timeout: 90000 });
  await waitGame(page, 2.8);
  for (let level = 0; level < levels; ++level) {
    await tap(page, ...THUMBS[level]);
    await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
    await waitGame(page, 3);
    await afterLevel(level);
    await page.keyboard.press('Escape');
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select again');
    await waitGame(page, 2.3);
  }
  await page.keyboard.press('Escape');
  await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select again');
  await waitGame(page, 2.3);
}

// The ceiling on this machine beside the tour: a blank page's animation frames, a canvas cleared by
// WebGL each frame, then the game's screens (a fresh browser each run).
async function tour(url) {
  const browser = await launch();
  try {
    const result = {};
    const blank = await browser.context.newPage();
    await blank.setContent('<canvas id="c" width="1024" height="768"></canvas>');
    result['blank page'] = rates(await frames(blank, 3));
    await blank.evaluate(() => {
      const gl = document.getElementById('c').getContext('webgl2');
      (function clear() { gl.clearColor(Math.random(), 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(clear); })();
    });
    result['WebGL clear'] = rates(await frames(blank, 3));
    await blank.close();

    const { page } = await openGame(browser, url);
    result.timings = await page.evaluate(() => globalThis.veldmoor.timings);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    result['main menu'] = rates(await frames(page, 3));
    await tap(page, 639.29, 336);
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    result['location select'] = rates(await frames(page, 2));
    await tap(page, 696.32, 384);
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 90000 });
    await waitGame(page, 2.8);
    result['level select'] = rates(await frames(page, 2));
    await tap(page, 234.46, 536.75);
    await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
    await waitGame(page, 2.6);
    result['play area'] = rates(await frames(page, 5));
    return result;
  } finally {
    await browser.close();
  }
}

// On a phone's profile: a WebGL clear of the phone's full size, then the location select and the
// play area, as rates and as ratios of the clear's median rate; the drawing buffer.
async function phoneProfile(url) {
  const browser = await launch(undefined, PHONE);
  try {
    const blank = await browser.context.newPage();
    await slowDown(blank, 4);
    await blank.setContent('<canvas id="c" width="2401" height="1081" style="width:100vw;height:100vh"></canvas>');
    await blank.evaluate(() => {
      const gl = document.getElementById('c').getContext('webgl2');
      (function clear() { gl.clearColor(Math.random(), 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(clear); })();
    });
    const clear = rates(await frames(blank, 3));
    await blank.close();

    const { page } = await openGame(browser, url);
    await slowDown(page, 4);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    const buffer = (await pageState(page)).buffer;
    await tap(page, 639.29, 336, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    const select = rates(await frames(page, 3));
    await tap(page, 696.32, 384, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 90000 });
    await waitGame(page, 2.8);
    await tap(page, 234.46, 536.75, { touch: true });
    await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
    await waitGame(page, 2.6);
    const play = rates(await frames(page, 5));
    // (the buffer steps up from the art's size while frames keep their time: where it has got to)
    return { clear, select, play, buffer, playBuffer: (await pageState(page)).buffer };
  } finally {
    await browser.close();
  }
}

// The page's memory in each of five locations' first two levels and back on the location select.
async function memoryOverAVisit(url) {
  const browser = await launch();
  try {
    const { page } = await openGame(browser, url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, 639.29, 336);
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    const seen = [];
    for (let bunch = 0; bunch < 5; ++bunch) {
      await visitLocation(page, bunch, 2, async (level) => {
        seen.push({ where: `in location ${bunch + 1}, level ${level + 1}`, ...(await pageState(page)) });
      });
      seen.push({ where: `back on the location select after location ${bunch + 1}`, ...(await pageState(page)) });
    }
    return seen;
  } finally {
    await browser.close();
  }
}

// A file of the page by its plain name, as the served folder holds it (under a name of its content).
const served = (file) => path.join(pageDir, buildNames().names[file] || file);

function size(file) {
  const body = readFileSync(served(file));
  return { raw: body.length, gzip: gzipSync(body, { level: 9 }).length };
}

// The page opened over an emulated network in a fresh profile: the time from asking for the page to
// the main menu's first frame, and the bytes downloaded before it; with `visit`, also the waits of a
// player who stays 5 s on the main menu, taps Play, and chooses the second location's card 2.7 s
// after the location select has its pictures: the time Play's tap waited behind "Loading", the
// location select's wait for its pictures and the time from the card to the location's pictures; with the bytes the page took meanwhile, for the
// floors (all on the wall clock, ms).
async function mainMenuOver(url, network, visit) {
  // (No service worker: its own downloads would be outside the page's emulated network.)
  const browser = await launch(null, {
    viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, serviceWorkers: 'block',
  });
  try {
    const page = await browser.context.newPage();
    for (const other of browser.context.pages()) if (other !== page) await other.close();
    await emulate(browser.context, page, network);
    const responses = recordResponses(browser.context);
    const asked = Date.now();
    await page.goto(url);
    // (A page that does not note the wall clock at its first frame is read as it is seen.)
    const shown = await (await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null
      && (globalThis.veldmoor.timings.firstFrameAt || Date.now()), null, { timeout: 300000, polling: 50 })).jsonValue();
    const result = { menuMs: shown - asked, bytes: await responses.bytesBetween(0, shown) };
    if (!visit) return result;
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 5, 'the main menu', 300000);
    const behindLoading = () => page.evaluate(() => {
      const t = globalThis.veldmoor.timings;
      return t.overlayMs === undefined ? NaN : t.overlayMs + (t.overlaySince !== null ? performance.now() - t.overlaySince : 0);
    });
    const loadingBefore = await behindLoading();
    const played = Date.now();
    await tap(page, 639.29, 336, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select', 300000);
    const selectAt = Date.now();
    const playHeldMs = (await behindLoading()) - loadingBefore;
    // (The location select waits with its bar while its own pictures are still on the way.)
    await page.waitForFunction(() => !globalThis.veldmoor.hasPart || globalThis.veldmoor.hasPart('locations') === 1, null,
      { timeout: 300000, polling: 50 });
    const selectReady = Date.now();
    await waitGame(page, 2.7);
    const chosen = Date.now();
    await tap(page, 696.32, 384, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select', 300000);
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('level_2_1') === 1, null, { timeout: 300000, polling: 50 });
    const located = Date.now();
    return {
      ...result, playHeldMs, selectMs: selectReady - selectAt, locationMs: located - chosen,
      // Floors: the link's least time for what the page took from the main menu's first frame until
      // the location select came (had its pictures), less the time it had before Play's tap (before
      // that screen came); the same for the location's pictures, from the location select's coming
      // to the card's tap.
      playFloorMs: Math.max(0, shown + linkMs(network, await responses.bytesBetween(shown, selectAt)) - played),
      selectFloorMs: Math.max(0, shown + linkMs(network, await responses.bytesBetween(shown, selectReady)) - selectAt),
      locationFloorMs: Math.max(0, selectAt + linkMs(network, await responses.bytesBetween(selectAt, located)) - chosen),
    };
  } finally {
    await browser.close();
  }
}

const server = await servePage();
try {
  console.log(`each figure: the median of ${RUNS} runs (BENCH_RUNS), in brackets the least to the most`);
  const tours = await repeat(() => tour(server.url));
  const clearFps = median(tours.map((t) => t['WebGL clear'].fps));
  for (const name of ['blank page', 'WebGL clear']) printRates(name, tours.map((t) => t[name]));
  for (const name of ['main menu', 'location select', 'level select', 'play area'])
    printRates(name, tours.map((t) => t[name]), `the WebGL clear's ${fps(clearFps)}`);

  const wasm = size('veldmoor.wasm'), js = size('veldmoor.js');
  const pageFiles = ['index.html', 'veldmoor_page.js', 'veldmoor_program.js', 'veldmoor_host.js', 'veldmoor_messages.js', 'veldmoor_download.js',
    'veldmoor_journal.js', 'veldmoor_store.js', 'veldmoor_tabs.js', 'veldmoor_page.css', 'veldmoor_offline.js', 'veldmoor_access.js',
    'parts.json']
    .filter((f) => existsSync(served(f)))
    .reduce((a, f) => a + statSync(served(f)).size, 0);
  const mb = megabytes;
  console.log(`wasm ${mb(wasm.raw)} (gzip ${mb(wasm.gzip)}), js ${mb(js.raw)} (gzip ${mb(js.gzip)}), ` +
    `wasm + js gzip ${mb(wasm.gzip + js.gzip)}`);
  const packed = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const travels = (key) => (packed[key].packed ? packed[key].packed.size : packed[key].size);
  const menusBytes = tours[0].timings.menusBytes;
  const firstDownload = travels('program') + travels('glue') + pageFiles + menusBytes;
  console.log(`first download before the main menu: ${mb(firstDownload)} ` +
    `(the program and its script as they travel; menus' part of the pack ${mb(menusBytes)}; ` +
    `${mb(wasm.raw + js.raw + pageFiles + menusBytes)} with them unpacked); floor on the slow network ` +
    `${seconds(linkMs(SLOW, firstDownload, START_TRIPS))} (its bits at 1.6 Mbit/s and ${START_TRIPS} round trips)`);
  await firstCompositedFrame(server.url);

  for (const [i, network] of [SLOW, FOUR_G].entries()) {
    const runs = await repeat(() => mainMenuOver(server.url, network, i === 0));
    const floor = linkMs(network, median(runs.map((r) => r.bytes)), START_TRIPS);
    console.log(`${network.name}: the main menu after ${spread(runs.map((r) => r.menuMs), seconds)}; floor ${seconds(floor)} ` +
      `(the bytes before it at the link's rate and ${START_TRIPS} round trips)`);
    console.log(`${network.name}: downloaded before the main menu ${spread(runs.map((r) => r.bytes), mb)}; floor ${mb(firstDownload)} (the first download above)`);
    if (i === 0) {
      console.log(`${network.name}, 5 s on the main menu, then Play: ${spread(runs.map((r) => r.playHeldMs), seconds)} behind "Loading" ` +
        `before the location select; floor ${spread(runs.map((r) => r.playFloorMs), seconds)} (the link's time for what the ` +
        'page took from the main menu on, less the time it had; the game itself does not wait)');
      console.log(`${network.name}, 5 s on the main menu, then Play: the location select waits ${spread(runs.map((r) => r.selectMs), seconds)} ` +
        `for its pictures; floor ${spread(runs.map((r) => r.selectFloorMs), seconds)} (the link's time for what the page took ` +
        'from the main menu on, less the time it had; the game itself does not wait)');
      console.log(`${network.name}: the second location's pictures ${spread(runs.map((r) => r.locationMs), seconds)} after its card ` +
        `is chosen; floor ${spread(runs.map((r) => r.locationFloorMs), seconds)} (the link's time for what the page took from the ` +
        'location select on, less the time it had)');
    }
  }

  const taps = await repeat(() => tappingAtOnce(server.url, SLOW));
  const floors = taps.map((r) => tappingFloors(r, SLOW));
  const waited = (pick) => spread(taps.map(pick), seconds);
  const floorOf = (pick) => spread(floors.map(pick), seconds);
  console.log(`tapping at once on the ${SLOW.name}, a phone's profile at 4x CPU, no service worker:`);
  console.log(`  behind "Loading" from Play to the first level taking taps ${waited((r) => r.overlayMs)}; floor 0.0 s; goal 1 s`);
  console.log(`    of which Play -> the location select ${waited((r) => r.overlaySteps[0])}, the first card -> the level select ` +
    `${waited((r) => r.overlaySteps[1])}, the first thumbnail -> the play area ${waited((r) => r.overlaySteps[2])}`);
  console.log(`  open -> the first level taking taps ${waited((r) => r.levelListens)}; floor ${floorOf((x) => x.open)}; goal 20 s`);
  console.log(`  the first card's tap -> its first level's pictures in ${waited((r) => r.levelClear - r.card.at)}; ` +
    `floor ${floorOf((x) => x.cardPictures)}`);
  console.log(`  the first card's tap -> the play area taking taps ${waited((r) => r.levelListens - r.card.at)}; ` +
    `floor ${floorOf((x) => x.cardPlayable)}; goal 5 s`);
  console.log(`  (the main menu after ${waited((r) => r.menuShown)}; ${spread(taps.map((r) => r.bytesToLevel), mb)} downloaded ` +
    `before the level's pictures; taps a frame too soon, made again: ${taps.map((r) => r.lostTaps).join(', ')}; the watching's ` +
    `own cost ${spread(taps.map((r) => r.watchMsPerFrame), (n) => n.toFixed(2) + ' ms')} a frame)`);
  console.log('  floors: open: the bytes before the main menu at the link\'s rate with 3 round trips, then the game\'s own ' +
    '9.6 s (four screens\' 2.0 s before they take taps, Play\'s 0.6 s, the card\'s and the thumbnail\'s 0.5 s), or all ' +
    'the bytes before the level\'s pictures, then its 2.0 s; from the card: the game\'s own 3.0 s to the pictures and ' +
    '5.0 s to taps, or the link\'s time for what the page took from the location select on, less the time it had');

  const phones = await repeat(() => phoneProfile(server.url));
  printRates('phone: WebGL clear', phones.map((p) => p.clear));
  console.log(`phone: the canvas' drawing buffer ${phones.map((p) => p.buffer).join(', ')} for a ` +
    `${PHONE.viewport.width}x${PHONE.viewport.height} window at ${PHONE.deviceScaleFactor}`);
  for (const [key, name] of [['select', 'location select'], ['play', 'play area']]) {
    printRates(`phone: ${name}`, phones.map((p) => p[key]));
    console.log(`phone: ${name} median frame's rate ${spread(phones.map((p) => p[key].medianFps), fps)}; ratio to the WebGL clear ` +
      `${spread(phones.map((p) => p[key].medianFps / p.clear.medianFps), ratio)}; ceiling 1.00`);
  }
  console.log(`phone: the canvas' drawing buffer in the play area ${phones.map((p) => p.playBuffer).join(', ')}`);

  const visits = await repeat(() => memoryOverAVisit(server.url));
  const mib = (n) => (n / 1048576).toFixed(1) + ' MB';
  for (const [k, { where }] of visits[0].entries()) {
    console.log(`memory ${where}: WebAssembly ${spread(visits.map((v) => v[k].wasm), mib)}, ` +
      `unpacked files ${spread(visits.map((v) => v[k].files), mib)}`);
  }
  console.log('WebAssembly memory after five locations and ten levels over that after the first level: ' +
    `${spread(visits.map((v) => v[v.length - 1].wasm / v[0].wasm), ratio)}; floor 1.00`);
} finally {
  server.close();
}
