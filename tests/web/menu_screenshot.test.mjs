// The main menu drawn by the page (WebGL) against the offscreen renderer's picture of the same frame:
// they may differ by filtering and rounding, not by anything a player would see.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, servePage, openGame, screenOf, waitForDump, root } from './support.mjs';
import { readPng } from './png.mjs';

// Late enough that the menu's intros are over and it stands still.
const SETTLED_SECONDS = 6;

test('the main menu looks as the offscreen renderer draws it', async () => {
  const temp = mkdtempSync(path.join(tmpdir(), 'veldmoor-shot-'));
  const server = await servePage();
  const browser = await launch();
  try {
    writeFileSync(path.join(temp, 'menu.script'), `wait ${SETTLED_SECONDS}\nscreenshot ${temp}/offscreen.png\n`);
    const native = process.env.VELDMOOR_NATIVE || path.join(root, 'build/runner/veldmoor');
    execFileSync(native, ['--headless', '--script', path.join(temp, 'menu.script'), '--data', path.join(temp, 'data')]);
    const expected = readPng(readFileSync(path.join(temp, 'offscreen.png')));

    const { page } = await openGame(browser, server.url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= SETTLED_SECONDS, 'the settled menu');
    const shot = readPng(await page.screenshot());
    writeFileSync(path.join(root, 'build-web/menu_page.png'), await page.screenshot());
    assert.equal(shot.width, expected.width);
    assert.equal(shot.height, expected.height);

    let total = 0, far = 0;
    for (let i = 0; i < shot.rgba.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; c++) {
        const diff = Math.abs(shot.rgba[i + c] - expected.rgba[i + c]);
        total += diff;
        worst = Math.max(worst, diff);
      }
      if (worst > 48) far += 1;
    }
    const pixels = shot.width * shot.height;
    const mean = total / (pixels * 3);
    assert.ok(mean < 4, `mean channel difference ${mean.toFixed(2)} (at most 4 of 255)`);
    assert.ok(far / pixels < 0.01, `${(100 * far / pixels).toFixed(2)} % of pixels far off (at most 1 %)`);
  } finally {
    await browser.close();
    server.close();
    rmSync(temp, { recursive: true, force: true });
  }
});
