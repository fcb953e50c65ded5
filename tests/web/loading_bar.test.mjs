// The start's loading bar tells the truth: one bar for every byte the main menu waits for (the
// program and its script as they travel, and the menus' part), its text "Loading x of y MB" with y
// those bytes, never full while bytes are still to come. Watched on a slow network.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { launch, servePage, pageDir, PHONE } from './support.mjs';

test('the loading bar counts every byte of the start, "x of y MB", full only once they are in', async () => {
  const parts = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const startBytes = parts.program.packed.size + parts.glue.packed.size + parts.menus.size;
  const server = await servePage();
  const browser = await launch(null, { ...PHONE, serviceWorkers: 'block' });
  try {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    await cdp.send('Network.enable');
    // About 4 Mbit/s: the start takes a few seconds, and the bar is seen on its way.
    await cdp.send('Network.emulateNetworkConditions',
      { offline: false, latency: 20, downloadThroughput: 500000, uploadThroughput: 500000 });
    await page.addInitScript(() => {
      globalThis.barSeen = [];
      addEventListener('DOMContentLoaded', () => {
        const text = document.getElementById('loading-text');
        const fill = document.getElementById('loading-fill');
        const note = () => globalThis.barSeen.push({ text: text.textContent, width: parseFloat(fill.style.width) || 0 });
        new MutationObserver(note).observe(text, { childList: true, characterData: true, subtree: true });
        new MutationObserver(note).observe(fill, { attributes: true });
      });
    });
    await page.goto(server.url);
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 90000 });
    const seen = await page.evaluate(() => globalThis.barSeen);
    const counted = seen.map((s) => ({ ...s, m: /^Loading (\d+\.\d) of (\d+\.\d) MB$/.exec(s.text) })).filter((s) => s.m);
    assert.ok(counted.length >= 5, 'the bar counted on its way: ' + seen.map((s) => s.text).join(' | '));
    for (const { m, width, text } of counted) {
      assert.equal(Number(m[2]), Number((startBytes / 1e6).toFixed(1)), 'y is the start\'s bytes: ' + text);
      // (the fill is set just before its text, each from the same count)
      assert.ok(Math.abs(width - (100 * Number(m[1])) / Number(m[2])) <= 6, `${width}% beside ${text}`);
      if (Number(m[1]) < Number(m[2]) - 0.05) assert.ok(width < 100, `full while bytes are to come: ${text}`);
    }
    const done = counted.map((c) => Number(c.m[1]));
    assert.ok(done.some((d) => d > 0 && d < done[done.length - 1]), 'seen part-way: ' + done.join(' '));
    assert.equal(done[done.length - 1], Number(counted[0].m[2]), 'it ends with every byte in');
  } finally {
    await browser.close();
    server.close();
  }
});
