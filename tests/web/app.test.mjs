// The page as an app on a phone held sideways: what a browser needs to install it, a first download
// light enough for a phone network, a service worker in control that lets a visited location play with
// the network off, a new build that replaces the old one whole, the fit control, and the browser asked
// to keep the page's storage once the player has played.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, renameSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import {
  launch, servePage, openGame, dump, screenOf, waitForDump, waitGame, tap, findNode, pageDir, recordRequests,
} from './support.mjs';
import { readPng } from './png.mjs';

const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };
const FIRST_DOWNLOAD_LIMIT = 2.5e6;
const PAUSE_BUTTON = [838.46, 45.56];
const PAUSE_PLAY = [638.79, 527.93];
const PAUSE_NEXT = [640.79, 363.2];

// Main menu -> location select -> the second location -> its first level, by touch.
async function playSecondLocation(page) {
  await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
  await tap(page, 639.29, 336, { touch: true });  // Play
  await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
  await waitGame(page, 2.7);
  await tap(page, 696.32, 384, { touch: true });  // the second location's card
  await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
  await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 120000 });
  await waitGame(page, 2.8);
  await tap(page, 234.46, 536.75, { touch: true });  // the first level
  return waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
}

// The names of the pack's parts the service worker keeps, by the page's own index.
async function keptParts(page) {
  return page.evaluate(async () => {
    const index = await (await fetch('parts.json')).json();
    const kept = [];
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const [part, info] of Object.entries(index)) if (info.files && (await cache.match(info.data))) kept.push(part);
    }
    return kept.sort();
  });
}

function pageLinks(html) {
  const links = {};
  for (const m of html.matchAll(/<link rel="([^"]+)"[^>]*href="([^"]+)"/g)) links[m[1]] = m[2];
  return links;
}

test('the page offers a browser all it needs to install it', async () => {
  const html = readFileSync(path.join(pageDir, 'index.html'), 'utf8');
  const links = pageLinks(html);
  assert.match(html, /<meta name="description" content="[^"]{20,}">/);
  const manifest = JSON.parse(readFileSync(path.join(pageDir, links.manifest), 'utf8'));
  const page = new URL('http://127.0.0.1/game/index.html');
  const FIELDS = [
    ['name', (v) => v === 'Veldmoor'],
    ['short_name', (v) => typeof v === 'string' && v.length > 0 && v.length <= 12],
    ['start_url', (v) => new URL(v, page).href === 'http://127.0.0.1/game/'],
    ['scope', (v) => new URL(v, page).href === 'http://127.0.0.1/game/'],
    ['display', (v) => v === 'fullscreen'],
    ['display_override', (v) => Array.isArray(v) && v.includes('standalone')],
    ['orientation', (v) => v === 'landscape'],
    ['theme_color', (v) => /^#[0-9a-f]{6}$/i.test(v)],
    ['background_color', (v) => /^#[0-9a-f]{6}$/i.test(v)],
  ];
  for (const [field, ok] of FIELDS) assert.ok(ok(manifest[field]), `manifest ${field}: ${JSON.stringify(manifest[field])}`);

  // Each icon is a square PNG of the size it claims; 192 and 512 are there, and one is maskable.
  for (const icon of manifest.icons) {
    const png = readPng(readFileSync(path.join(pageDir, icon.src)));
    assert.equal(`${png.width}x${png.height}`, icon.sizes, icon.src);
  }
  const sizes = manifest.icons.map((i) => i.sizes);
  assert.ok(sizes.includes('192x192') && sizes.includes('512x512'), sizes.join(' '));
  assert.ok(manifest.icons.some((i) => i.purpose.split(' ').includes('maskable')));
  for (const rel of ['icon', 'apple-touch-icon']) {
    const png = readPng(readFileSync(path.join(pageDir, links[rel])));
    assert.ok(png.width >= 32 && png.width === png.height, `${rel} ${png.width}x${png.height}`);
  }
});

test('a light first download, then a visited location plays with the network off', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    // Every response to a request the page made before the main menu's first frame, counted as sent.
    const network = recordRequests(browser.context);
    const { page, errors } = await openGame(browser, server.url);
    const firstFrameAt = await page.evaluate(() => globalThis.veldmoor.timings.firstFrameAt);
    const { bytes, paths: asked } = await network.before(firstFrameAt);
    assert.ok(bytes <= FIRST_DOWNLOAD_LIMIT, `first download ${bytes} bytes: ${asked.join(' ')}`);
    assert.ok(!asked.some((p) => /veldmoor_(locations|music|play|thumbs_\d|level_\d_\d+)\./.test(p)), asked.join(' '));

    await playSecondLocation(page);
    // Everything fetched so far is kept, and the worker is in control after a reload.
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    // (The first page of cards also fetches the first location's thumbnails ahead; the third's never shows.)
    const wanted = ['level_2_1', 'locations', 'menus', 'music', 'play', 'thumbs_2'];
    const keptAll = async () => { const k = await keptParts(page); return wanted.every((p) => k.includes(p)); };
    for (let i = 0; i < 300 && !(await keptAll()); i++) await page.waitForTimeout(100);
    const kept = await keptParts(page);
    assert.ok(wanted.every((p) => kept.includes(p)) && !kept.includes('thumbs_3'), kept.join(' '));
    await page.reload();
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);

    await browser.context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    const d = await playSecondLocation(page);
    assert.equal(screenOf(d), 'Playarea_CrimeCity_2');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.hasPart('thumbs_3')), 0, 'an unvisited location is not kept');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('a new build replaces the old one whole: its page gets its own parts, never a mix', async () => {
  const dir = mkdtempSync(path.join(tmpdir(), 'veldmoor-build-'));
  cpSync(pageDir, dir, { recursive: true, filter: (f) => !f.includes('CMakeFiles') });
  const server = await servePage(dir);
  const browser = await launch();
  try {
    const { page } = await openGame(browser, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    const oldIndex = JSON.parse(readFileSync(path.join(dir, 'parts.json'), 'utf8'));
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('locations') === 1, null, { timeout: 60000 });
    for (let i = 0; i < 300 && !(await keptParts(page)).includes('locations'); i++) await page.waitForTimeout(100);

    // The next build: its location select's part under a new name (its content changed), a worker of its own.
    const index = JSON.parse(JSON.stringify(oldIndex));
    index.locations.data = 'veldmoor_locations.0123456789abcdef.data';
    renameSync(path.join(dir, oldIndex.locations.data), path.join(dir, index.locations.data));
    writeFileSync(path.join(dir, 'parts.json'), JSON.stringify(index));
    const sw = readFileSync(path.join(dir, 'veldmoor_sw.js'), 'utf8');
    writeFileSync(path.join(dir, 'veldmoor_sw.js'), sw.replace(/const CACHE = '([^']+)'/, "const CACHE = '$1-next'"));

    // A reload still plays the old build whole, and offers the new one.
    const asked = [];
    browser.context.on('request', (r) => asked.push(new URL(r.url()).pathname));
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('locations') === 1, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => globalThis.veldmoor.partNames().length),
      Object.values(oldIndex).filter((part) => part.files).length);
    await page.waitForSelector('#update', { state: 'visible', timeout: 60000 });
    assert.ok(!asked.includes('/' + index.locations.data), 'the old page asked for the new build\'s part');

    // Restarting into it: the page reloads under the new worker, with the new parts and one cache.
    asked.length = 0;
    await Promise.all([page.waitForEvent('load', { timeout: 60000 }), page.click('#update')]);
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('locations') === 1, null, { timeout: 60000 });
    assert.ok(asked.includes('/' + index.locations.data), asked.join(' '));
    assert.ok(!asked.includes('/' + oldIndex.locations.data), asked.join(' '));
    const caches = await page.evaluate(() => caches.keys());
    assert.equal(caches.length, 1);
    assert.match(caches[0], /-next$/);
  } finally {
    await browser.close();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

// The colour at a CSS pixel of the page.
async function pixelAt(page, x, y) {
  const shot = readPng(await page.screenshot());
  const scale = shot.width / page.viewportSize().width;
  const at = (Math.round(y * scale) * shot.width + Math.round(x * scale)) * 4;
  return [...shot.rgba.subarray(at, at + 3)];
}

test('the fit control letterboxes the picture on a wide phone, and is remembered', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    const edge = () => pixelAt(page, 6, 195);
    assert.notDeepEqual(await edge(), [0, 0, 0], 'stretched, the picture reaches the edge');
    await page.click('#page-menu');
    await page.click('#fit');
    await waitGame(page, 0.2);
    assert.deepEqual(await edge(), [0, 0, 0], 'letterboxed, a black bar at the side');
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu again');
    assert.deepEqual(await edge(), [0, 0, 0], 'still letterboxed after a reload');
    // Taps land on the letterboxed picture: Play is no longer where it was stretched.
    const play = { x: (639.29 / 1024) * 520 + 162, y: ((768 - 336) / 768) * 390 };
    await page.touchscreen.tap(play.x, play.y);
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
  } finally {
    await browser.close();
    server.close();
  }
});

test('the browser is asked to keep the page\'s storage once a reward is won, and a refusal says nothing', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    await browser.context.addInitScript(() => {
      globalThis.persistCalls = 0;
      Object.defineProperty(navigator, 'storage', {
        configurable: true,
        value: { persist: () => { globalThis.persistCalls += 1; return Promise.resolve(false); } },
      });
    });
    const { page, errors } = await openGame(browser, server.url);
    const d = await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    assert.equal(await page.evaluate(() => globalThis.persistCalls), 0, 'not asked before the player has played');
    const button = findNode(d.scene, (n) => n.file === 'MainScreen_10.png');
    const hints = d.globals.totalHint;
    await tap(page, button.x, button.y);
    await waitForDump(page, (x) => x.globals.totalHint > hints, 'the reward', 60000);
    await page.waitForFunction(() => globalThis.persistCalls === 1, null, { timeout: 10000 });
    await waitGame(page, 0.5);
    assert.equal(await page.evaluate(() => globalThis.persistCalls), 1);
    assert.equal(await page.evaluate(() => document.getElementById('message').hidden), true);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('the parts come in the order the player needs them, and a level tapped while its pictures travel opens once they are in', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    // The second location's first level is held back until the test lets it through.
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    const asked = [];
    browser.context.on('request', (r) => {
      const part = /\/veldmoor_(\w+)\.[0-9a-f]{16}\.data$/.exec(new URL(r.url()).pathname);
      // (the first request of each: parts fetched before the worker took control are fetched again through it)
      if (part && !asked.includes(part[1])) asked.push(part[1]);
    });
    await browser.context.route(/veldmoor_level_2_1\./, async (route) => { await held; await route.continue(); });
    // And its second, the next level, until the pause popup's next button has been pressed.
    let releaseNext;
    const heldNext = new Promise((resolve) => { releaseNext = resolve; });
    await browser.context.route(/veldmoor_level_2_2\./, async (route) => { await heldNext; await route.continue(); });
    const { page, errors } = await openGame(browser, server.url);
    // From the first frame, one after another: the location select's, the shared part, the first
    // location's thumbnails and its first level, then the music.
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('music') === 1, null, { timeout: 120000 });
    assert.deepEqual(asked, ['menus', 'locations', 'play', 'thumbs_1', 'level_1_1', 'music']);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, 639.29, 336, { touch: true });  // Play
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    // The first page shows the first two cards: their thumbnails are asked for before either is chosen.
    await waitGame(page, 2.7);
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 120000 });
    await waitGame(page, 0.2);
    assert.deepEqual(asked.slice(6), ['thumbs_2']);

    await tap(page, 696.32, 384, { touch: true });  // the second location's card
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
    await waitGame(page, 2.8);
    await tap(page, 234.46, 536.75, { touch: true });  // the first level, its pictures still on the way
    await waitGame(page, 1);
    assert.equal(screenOf(await dump(page)), 'SubLevelScreen');
    release();
    const d = await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area', 120000);
    assert.equal(screenOf(d), 'Playarea_CrimeCity_2');
    // The level plays with its own parts; of the location's other levels only the next is fetched ahead.
    await waitGame(page, 3);
    assert.deepEqual(asked.slice(7).filter((p) => p !== 'level_2_2'), ['level_2_1']);

    // With the next level still on its way, the pause popup's other buttons answer at once: only its
    // next button waits for the next level's pictures.
    const pauseOpen = (x) => !!findNode(x.scene, (n) => n.type === 'PauseScreen');
    await tap(page, ...PAUSE_BUTTON, { touch: true });
    await waitForDump(page, pauseOpen, 'the pause popup');
    await waitGame(page, 0.6);
    await tap(page, ...PAUSE_PLAY, { touch: true });
    await waitForDump(page, (x) => !pauseOpen(x), 'the pause popup closed by its play button');
    await tap(page, ...PAUSE_BUTTON, { touch: true });
    await waitForDump(page, pauseOpen, 'the pause popup again');
    await waitGame(page, 0.6);
    await tap(page, ...PAUSE_NEXT, { touch: true });
    await waitGame(page, 1);
    assert.ok(pauseOpen(await dump(page)), 'the next level waits for its pictures');
    releaseNext();
    await waitForDump(page, (x) => screenOf(x) === 'Playarea_CrimeCity_2' && !pauseOpen(x), 'the next level', 120000);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('"Download all locations" fetches every part in the background, with progress, for a whole game offline', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    await page.click('#page-menu');
    await page.click('#download-all');
    const seen = new Set();
    for (let i = 0; i < 600; i++) {
      const text = await page.textContent('#download-all');
      seen.add(text);
      if (text === 'All locations downloaded') break;
      await page.waitForTimeout(50);
    }
    assert.ok(seen.has('All locations downloaded'), [...seen].join(' | '));
    assert.ok([...seen].some((t) => /^Downloading \d+% \(\d+\.\d of \d+\.\d MB\)$/.test(t)), [...seen].join(' | '));
    const parts = await page.evaluate(() => globalThis.veldmoor.partNames());
    for (let i = 0; i < 300 && (await keptParts(page)).length < parts.length; i++) await page.waitForTimeout(100);
    assert.deepEqual(await keptParts(page), [...parts].sort());
    // (The locations' files leave the page again once unpacked, as any location left behind does;
    // the worker's cache holds them, which is what plays offline.)
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
