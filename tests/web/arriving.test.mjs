// A location's pictures on their way show on its level select before the player taps a level: a
// bar along the bottom, "x of y MB" of the location's part, gone once the pictures are in. Watched
// on a slow network.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launch, servePage, openGame, pageDir, toLevelSelect, PHONE } from './support.mjs';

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
