// What the page keeps: hints granted by the stand-in video survive a reload and a browser closed and
// opened again on the same profile; a browser that refuses IndexedDB plays on with one message.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, servePage, openGame, dump, screenOf, waitForDump, tap } from './support.mjs';

const FREE_HINTS_BUTTON = [924, 384];

test('hints from the stand-in video are kept across a reload and a browser restart', async () => {
  const server = await servePage();
  const profile = mkdtempSync(path.join(tmpdir(), 'veldmoor-profile-'));
  let browser = null;
  try {
    browser = await launch(profile);
    let { page } = await openGame(browser, server.url);
    let d = await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'indexeddb');
    const before = d.globals.totalHint;
    await tap(page, ...FREE_HINTS_BUTTON);
    await page.waitForFunction(() => globalThis.veldmoorHost.videoPlaying(), null, { timeout: 30000 });
    d = await waitForDump(page, (x) => x.globals.totalHint === before + 2, 'the reward', 60000).catch(async (e) => {
      const seen = await page.evaluate(() => JSON.stringify({ video: globalThis.veldmoorHost.videoPlaying(),
        visibility: document.visibilityState, log: globalThis.veldmoor.log().slice(-12),
        diagnostics: globalThis.veldmoor.diagnostics() }));
      throw new Error(`${e.message}; the page: ${seen}`);
    });
    await page.waitForFunction(() => globalThis.veldmoor.syncs.ok > 0, null, { timeout: 30000 });
    const log = await page.evaluate(() => globalThis.veldmoor.log());
    assert.ok(log.includes('host: OnShowAd(10)'), 'the placement went through the host');

    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor.timings.firstFrameMs !== null, null, { timeout: 60000 });
    d = await dump(page);
    assert.equal(d.globals.totalHint, before + 2, 'kept across a reload');
    await browser.close();
    browser = null;

    browser = await launch(profile);
    ({ page } = await openGame(browser, server.url));
    d = await dump(page);
    assert.equal(d.store.totalHint, before + 2, 'kept across a browser restart');
  } finally {
    if (browser) await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
});

test('a browser that refuses IndexedDB plays on in memory with one message', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    const { page } = await openGame(browser, server.url, { initScript: () => {
      Object.defineProperty(globalThis, 'indexedDB', {
        configurable: true,
        get() { throw new DOMException('refused', 'SecurityError'); },
      });
    } });
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen', 'the main menu');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'memory');
    const said = (await page.evaluate(() => globalThis.veldmoor.diagnostics()))
      .filter((l) => l.includes('does not keep saved games'));
    assert.equal(said.length, 1);
  } finally {
    await browser.close();
    server.close();
  }
});

// A frame's time stamp is the frame's start, which may come before the moment the video began.
test('a rewarded video whose frames are stamped before it began still ends with the reward', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    const { page } = await openGame(browser, server.url, { initScript: () => {
      const request = globalThis.requestAnimationFrame.bind(globalThis);
      globalThis.requestAnimationFrame = (callback) => request((stamp) => callback(stamp - 50));
    } });
    const d = await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, ...FREE_HINTS_BUTTON);
    await waitForDump(page, (x) => x.globals.totalHint === d.globals.totalHint + 2, 'the reward', 20000);
    assert.equal(await page.evaluate(() => document.getElementById('video').hidden), true);
  } finally {
    await browser.close();
    server.close();
  }
});
