// The page's speed in headless chromium (a benchmark, not a test): frames per second and the worst
// frame on the tour main menu -> location select -> level select -> play area, the first frame's
// time, the first download before the main menu shows, and the program's size (raw and gzip).
//   npm run bench        (after scripts/web.sh --build-only)
import { readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { launch, servePage, openGame, screenOf, waitForDump, waitGame, tap, pageDir } from './support.mjs';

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

function size(file) {
  const body = readFileSync(path.join(pageDir, file));
  return { raw: body.length, gzip: gzipSync(body, { level: 9 }).length };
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
  await page.waitForFunction(() => globalThis.veldmoor.hasLocation(2) === 1, null, { timeout: 90000 });
  await waitGame(page, 2.8);
  summary('level select', await frames(page, 2));
  await tap(page, 234.46, 536.75);
  await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
  await waitGame(page, 2.6);
  summary('play area', await frames(page, 5));

  const wasm = size('veldmoor.wasm'), js = size('veldmoor.js');
  const page_ = ['index.html', 'veldmoor_page.js', 'veldmoor_host.js', 'veldmoor_messages.js', 'veldmoor_download.js',
    'veldmoor_journal.js', 'veldmoor_store.js', 'veldmoor_tabs.js', 'veldmoor_page.css', 'parts.json']
    .reduce((a, f) => a + statSync(path.join(pageDir, f)).size, 0);
  const mb = (n) => (n / 1e6).toFixed(2) + ' MB';
  console.log(`wasm ${mb(wasm.raw)} (gzip ${mb(wasm.gzip)}), js ${mb(js.raw)} (gzip ${mb(js.gzip)}), ` +
    `wasm + js gzip ${mb(wasm.gzip + js.gzip)}`);
  console.log(`first download before the main menu: ${mb(wasm.raw + js.raw + page_ + timings.menusBytes)} ` +
    `(menus' part of the pack ${mb(timings.menusBytes)}; ${mb(wasm.gzip + js.gzip + page_ + timings.menusBytes)} with the program gzipped)`);
  console.log(`first frame ${timings.firstFrameMs.toFixed(0)} ms after the page's script started`);
} finally {
  await browser.close();
  server.close();
}
