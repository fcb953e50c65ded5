// The pictures the next tap needs, on their way: on the level select a bar along the bottom, "x of y
// MB" of the likely level's part, gone once it is in; a card tapped while its thumbnails travel
// waits behind the game's overlay, by the bytes of every part that wait needs, and opens once they
// are in. Watched on a slow network.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import {
  launch, servePage, openGame, pageDir, toLevelSelect, tap, waitForDump, waitGame, screenOf, dump, PHONE,
} from './support.mjs';

test("the level select shows the pictures of the level a tap there most likely opens arriving, by bytes, before the tap", async () => {
  const parts = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const total = (parts.level_2_1.size / 1e6).toFixed(1);
  const server = await servePage();
  const browser = await launch(null, { ...PHONE, serviceWorkers: 'block' });
  try {
    const { page } = await openGame(browser, server.url);
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 300000, uploadThroughput: 300000 });
    await toLevelSelect(page, { touch: true });
    assert.equal(await page.evaluate(() => globalThis.veldmoor.hasPart('level_2_1')), 0, 'still on its way');
    await page.waitForSelector('#arriving', { state: 'visible', timeout: 5000 });
    const texts = new Set();
    while (await page.evaluate(() => globalThis.veldmoor.hasPart('level_2_1')) === 0) {
      texts.add(await page.textContent('#arriving-text'));
      await page.waitForTimeout(300);
    }
    const counts = [...texts].map((t) => /^The pictures of this level: (\d+\.\d) of (\d+\.\d) MB$/.exec(t));
    assert.ok(counts.every(Boolean), [...texts].join(' | '));
    assert.ok(counts.every((m) => m[2] === total), `of ${total} MB: ${[...texts].join(' | ')}`);
    assert.ok(new Set(counts.map((m) => m[1])).size >= 2, 'it moves: ' + [...texts].join(' | '));
    await page.waitForSelector('#arriving', { state: 'hidden', timeout: 2000 });
  } finally {
    await browser.close();
    server.close();
  }
});

test("a card tapped while its thumbnails travel: the game waits behind its overlay, by the bytes of that wait", async () => {
  const parts = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const server = await servePage();
  const browser = await launch(null, { ...PHONE, serviceWorkers: 'block' });
  try {
    const { page } = await openGame(browser, server.url);
    // What the program asks of the page for its overlay: which parts, and their bytes.
    await page.evaluate(() => {
      const api = globalThis.veldmoor;
      const sizeOf = api.partsSize;
      globalThis.overlayAsked = [];
      api.partsSize = (text) => {
        const size = sizeOf(text);
        globalThis.overlayAsked.push([text, size, api.partsArrived(text)]);
        return size;
      };
    });
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 150000, uploadThroughput: 150000 });
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, 639.29, 336, { touch: true });  // Play
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select', 60000);
    await waitGame(page, 2.7);
    assert.equal(await page.evaluate(() => globalThis.veldmoor.hasPart('thumbs_2')), 0, 'still on its way');
    await page.evaluate(() => { globalThis.overlayAsked = []; });
    await tap(page, 696.32, 384, { touch: true });  // the second location's card
    await page.waitForFunction(() => globalThis.overlayAsked.length >= 3, null, { timeout: 10000 });
    assert.equal(screenOf(await dump(page)), 'LevelScreen', 'the tap waits');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 120000 });
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select', 30000);
    const asked = await page.evaluate(() => globalThis.overlayAsked);
    assert.ok(asked.every(([text]) => text === 'play,thumbs_2'), asked.map(([text]) => text).join(' '));
    assert.ok(asked.every(([, size]) => size === parts.play.size + parts.thumbs_2.size), 'by the bytes of both parts');
    const arrived = asked.map(([, , bytes]) => bytes);
    assert.ok(arrived.every((bytes, i) => i === 0 || bytes >= arrived[i - 1]), 'it only grows');
    assert.ok(new Set(arrived).size >= 2, 'it moves: ' + arrived.join(' '));
  } finally {
    await browser.close();
    server.close();
  }
});
