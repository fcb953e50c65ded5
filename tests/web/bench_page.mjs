// The page's speed in headless chromium (a benchmark, not a test): frames per second and the worst
// frame on the tour main menu -> location select -> level select -> play area, the time to the first
// composited frame beside a bare page presenting the main menu's pictures (and their ratio), the first
// download before the main menu shows, and the program's size (raw and gzip); then the same on a
// phone's profile (915 x 412 CSS pixels at 2.625 device pixels each, the CPU slowed 4x), each screen's
// rate as a ratio of a WebGL clear of a canvas of the phone's full size, and the page's memory
// (WebAssembly memory, the unpacked files) over all five locations, two levels each; and the time to
// the main menu and its download on a slow phone network and a 4G-like one (the browser's network
// emulation, a fresh profile each).
//   npm run bench        (after scripts/web.sh --build-only)
import { existsSync, readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import {
  launch, servePage, openGame, screenOf, waitForDump, waitGame, tap, pageDir, recordRequests,
} from './support.mjs';
import { firstCompositedFrame } from './bench_bare_page.mjs';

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

function summary(name, { times, steps }) {
  const total = times.reduce((a, b) => a + b, 0);
  const worst = Math.max(...times);
  let line = `${name.padEnd(16)} ${(1000 * times.length / total).toFixed(1)} fps, worst frame ${worst.toFixed(1)} ms over ${times.length} frames`;
  if (steps.length) {
    const mean = steps.reduce((a, b) => a + b, 0) / steps.length;
    line += `; the game's step ${mean.toFixed(2)} ms on average, ${Math.max(...steps).toFixed(1)} ms at worst`;
  }
  console.log(line);
}

const PHONE = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

function fps({ times }) { return 1000 * times.length / times.reduce((a, b) => a + b, 0); }
function median(values) { const v = [...values].sort((a, b) => a - b); return v[Math.floor(v.length / 2)]; }
function medianFps({ times }) { return 1000 / median(times); }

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
    const clear = await frames(blank, 3);
    summary('phone: WebGL clear', clear);
    await blank.close();

    const { page } = await openGame(browser, url);
    await slowDown(page, 4);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    const state = await pageState(page);
    console.log(`phone: the canvas' drawing buffer ${state.buffer} for a ${PHONE.viewport.width}x${PHONE.viewport.height} window at ${PHONE.deviceScaleFactor}`);
    const ratio = (name, f) => {
      summary(`phone: ${name}`, f);
      console.log(`phone: ${name} median ${medianFps(f).toFixed(1)} fps; ratio to the WebGL clear ${(medianFps(f) / medianFps(clear)).toFixed(2)}`);
    };
    await tap(page, 639.29, 336, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    ratio('location select', await frames(page, 3));
    await tap(page, 696.32, 384, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 90000 });
    await waitGame(page, 2.8);
    await tap(page, 234.46, 536.75, { touch: true });
    await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
    await waitGame(page, 2.6);
    ratio('play area', await frames(page, 5));
    // (the buffer steps up from the art's size while frames keep their time: where it has got to)
    console.log(`phone: the canvas' drawing buffer in the play area ${(await pageState(page)).buffer}`);
  } finally {
    await browser.close();
  }
}

async function memoryOverAVisit(url) {
  const browser = await launch();
  try {
    const { page } = await openGame(browser, url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, 639.29, 336);
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    const mb = (n) => (n / 1048576).toFixed(1) + ' MB';
    let first = null;
    for (let bunch = 0; bunch < 5; ++bunch) {
      await visitLocation(page, bunch, 2, async (level) => {
        if (!first) first = await pageState(page);
        const s = await pageState(page);
        console.log(`memory in location ${bunch + 1}, level ${level + 1}: WebAssembly ${mb(s.wasm)}, unpacked files ${mb(s.files)}`);
      });
      const s = await pageState(page);
      console.log(`memory back on the location select: WebAssembly ${mb(s.wasm)}, unpacked files ${mb(s.files)}`);
    }
    const last = await pageState(page);
    console.log(`WebAssembly memory after five locations and ten levels ${mb(last.wasm)}, after the first level ${mb(first.wasm)}: ratio ${(last.wasm / first.wasm).toFixed(2)}`);
  } finally {
    await browser.close();
  }
}

function size(file) {
  const body = readFileSync(path.join(pageDir, file));
  return { raw: body.length, gzip: gzipSync(body, { level: 9 }).length };
}

// The networks a phone meets: down and up in bits a second, and the round trip's latency.
const NETWORKS = [
  { name: 'slow phone network (1.6 Mbit/s, 150 ms)', down: 1.6e6, up: 0.75e6, latency: 150 },
  { name: '4G-like network (9 Mbit/s, 60 ms)', down: 9e6, up: 9e6, latency: 60 },
];

// The page opened over an emulated network in a fresh profile: the seconds from asking for the page
// to the main menu's first frame, and the bytes downloaded before it; with `visit`, also the wait
// for a location's pictures on its first visit.
async function mainMenuOver(url, network, visit) {
  // (No service worker: its own downloads would be outside the page's emulated network.)
  const browser = await launch(null, {
    viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, serviceWorkers: 'block',
  });
  try {
    const page = await browser.context.newPage();
    for (const other of browser.context.pages()) if (other !== page) await other.close();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: network.latency, downloadThroughput: network.down / 8, uploadThroughput: network.up / 8,
    });
    const requests = recordRequests(browser.context);
    const asked = Date.now();
    await page.goto(url);
    // (A page that does not note the wall clock at its first frame is read as it is seen.)
    const shown = await (await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null
      && (globalThis.veldmoor.timings.firstFrameAt || Date.now()), null, { timeout: 300000, polling: 50 })).jsonValue();
    const { bytes } = await requests.before(shown);
    if (!visit) return { seconds: (shown - asked) / 1000, bytes };
    // A player's first visit of a location: a few seconds on the main menu, Play, the second card;
    // the wait from choosing the card until its level select has the location's pictures.
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 5, 'the main menu', 300000);
    await tap(page, 639.29, 336, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select', 300000);
    const selectAt = Date.now();
    // (The location select waits with its bar while its own pictures are still on the way.)
    await page.waitForFunction(() => !globalThis.veldmoor.hasPart || globalThis.veldmoor.hasPart('locations') === 1, null,
      { timeout: 300000, polling: 50 });
    const selectSeconds = (Date.now() - selectAt) / 1000;
    await waitGame(page, 2.7);
    const chosen = Date.now();
    await tap(page, 696.32, 384, { touch: true });
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select', 300000);
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('level_2_1') === 1, null, { timeout: 300000, polling: 50 });
    return { seconds: (shown - asked) / 1000, bytes, selectSeconds, locationSeconds: (Date.now() - chosen) / 1000 };
  } finally {
    await browser.close();
  }
}

const server = await servePage();
const browser = await launch();
try {
  // The ceiling on this machine, side by side: a blank page's animation frames, and a canvas
  // cleared by WebGL each frame.
  const blank = await browser.context.newPage();
  await blank.setContent('<canvas id="c" width="1024" height="768"></canvas>');
  summary('blank page', await frames(blank, 3));
  await blank.evaluate(() => {
    const gl = document.getElementById('c').getContext('webgl2');
    (function clear() { gl.clearColor(Math.random(), 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT); requestAnimationFrame(clear); })();
  });
  summary('WebGL clear', await frames(blank, 3));
  await blank.close();

  const { page } = await openGame(browser, server.url);
  const timings = await page.evaluate(() => globalThis.veldmoor.timings);
  await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
  summary('main menu', await frames(page, 3));
  await tap(page, 639.29, 336);
  await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
  await waitGame(page, 2.7);
  summary('location select', await frames(page, 2));
  await tap(page, 696.32, 384);
  await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
  await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 90000 });
  await waitGame(page, 2.8);
  summary('level select', await frames(page, 2));
  await tap(page, 234.46, 536.75);
  await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
  await waitGame(page, 2.6);
  summary('play area', await frames(page, 5));

  const wasm = size('veldmoor.wasm'), js = size('veldmoor.js');
  const page_ = ['index.html', 'veldmoor_page.js', 'veldmoor_program.js', 'veldmoor_host.js', 'veldmoor_messages.js', 'veldmoor_download.js',
    'veldmoor_journal.js', 'veldmoor_store.js', 'veldmoor_tabs.js', 'veldmoor_page.css', 'veldmoor_offline.js', 'veldmoor_access.js',
    'parts.json']
    .filter((f) => existsSync(path.join(pageDir, f)))
    .reduce((a, f) => a + statSync(path.join(pageDir, f)).size, 0);
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`wasm ${mb(wasm.raw)} (gzip ${mb(wasm.gzip)}), js ${mb(js.raw)} (gzip ${mb(js.gzip)}), ` +
    `wasm + js gzip ${mb(wasm.gzip + js.gzip)}`);
  const packed = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const travels = (key) => (packed[key].packed ? packed[key].packed.size : packed[key].size);
  console.log(`first download before the main menu: ${mb(travels('program') + travels('glue') + page_ + timings.menusBytes)} ` +
    `(the program and its script as they travel; menus' part of the pack ${mb(timings.menusBytes)}; ` +
    `${mb(wasm.raw + js.raw + page_ + timings.menusBytes)} with them unpacked); floor on the slow network ` +
    `${((travels('program') + travels('glue') + page_ + timings.menusBytes) * 8 / 1.6e6).toFixed(1)} s`);
  await firstCompositedFrame(server.url);
  for (const [i, network] of NETWORKS.entries()) {
    const { seconds, bytes, selectSeconds, locationSeconds } = await mainMenuOver(server.url, network, i === 0);
    console.log(`${network.name}: the main menu after ${seconds.toFixed(1)} s, ${mb(bytes)} downloaded before it`);
    if (locationSeconds !== undefined) {
      console.log(`${network.name}, 5 s on the main menu, then Play: the location select waits ${selectSeconds.toFixed(1)} s ` +
        `for its pictures; the second location's pictures ${locationSeconds.toFixed(1)} s after its card is chosen`);
    }
  }
} finally {
  await browser.close();
}
try {
  await phoneProfile(server.url);
  await memoryOverAVisit(server.url);
} finally {
  server.close();
}
