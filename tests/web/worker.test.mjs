// The service worker on a full phone: the origin's storage quota set small (the browser's own quota,
// as a full device gives). A part the worker cannot keep still reaches the page, a worker that cannot
// install leaves the game playing online, and the player is told once that offline play is off.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, toLevelSelect, choiceText, PHONE } from './support.mjs';
import { serveHttp } from './http_server.mjs';

const NO_ROOM = 'This device has no room to keep the game for offline play: it plays while online.';

const CASES = [
  // The page, the program and the menus' part fit; the parts fetched after the first frame do not.
  { name: 'room for the page but not every part', quota: 2e6, installs: true },
  // Not even the worker's install fits.
  { name: 'no room for the install', quota: 1e6, installs: false },
];

for (const { name, quota, installs } of CASES) {
  test(`a full phone (${name}): every location still plays online, and the player is told once`, async () => {
    const server = await serveHttp();
    const browser = await launch(null, PHONE);
    try {
      const page = await browser.context.newPage();
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: new URL(server.url).origin, quotaSize: quota });
      const errors = [];
      page.on('pageerror', (e) => errors.push(String(e)));
      await page.goto(server.url);
      await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
        null, { timeout: 60000 });
      await page.waitForFunction((text) => document.getElementById('notice').textContent === text, NO_ROOM,
        { timeout: 60000 });
      await toLevelSelect(page, { touch: true });
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
      assert.equal(await choiceText(page), null, 'no message over the game');
      // A reload (through the worker, where it installed) starts the game again.
      await page.reload();
      await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
        null, { timeout: 60000 });
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), installs);
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      server.close();
    }
  });
}

// The worker's cache storage that breaks once the worker runs (a profile whose storage has gone
// bad): the worker's own script with the browser's `caches.open` made to fail from its activation on.
const BROKEN_CACHES = `let cachesBroken = false;
self.addEventListener('activate', () => { cachesBroken = true; });
const openCache = CacheStorage.prototype.open;
CacheStorage.prototype.open = function (...args) {
  return cachesBroken ? Promise.reject(new DOMException('broken', 'UnknownError')) : openCache.apply(this, args);
};
`;

test('a worker whose caches cannot be opened stands aside: a reload starts the game, a location plays', async () => {
  const server = await serveHttp();
  server.fault('/veldmoor_sw.js', (req, res, body) => {
    const text = BROKEN_CACHES + body.toString();
    res.writeHead(200, { 'Content-Type': 'text/javascript', 'Content-Length': Buffer.byteLength(text) });
    res.end(text);
  });
  const browser = await launch(null, PHONE);
  try {
    const page = await browser.context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(server.url);
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller !== null, null,
      { timeout: 60000 });
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true, 'through the worker');
    await toLevelSelect(page, { touch: true });
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
    assert.equal(await choiceText(page), null);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
