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

// Frame 360 (6 s of 1/60 s frames): the page runs the headless clock and stops there.
const FRAME = 360;

test('the main menu looks as the offscreen renderer draws it', async () => {
  const temp = mkdtempSync(path.join(tmpdir(), 'veldmoor-shot-'));
  const server = await servePage();
  const browser = await launch();
  try {
    writeFileSync(path.join(temp, 'menu.script'), `frames ${FRAME}\nscreenshot ${temp}/offscreen.png\n`);
    const native = process.env.VELDMOOR_NATIVE || path.join(root, 'build/runner/veldmoor');
    execFileSync(native, ['--headless', '--script', path.join(temp, 'menu.script'), '--data', path.join(temp, 'data')]);
    const expected = readPng(readFileSync(path.join(temp, 'offscreen.png')));

    const { page } = await openGame(browser, `${server.url}?clock=fixed&stopAt=${FRAME}`);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.frame === FRAME, `frame ${FRAME}`, 180000);
    await page.waitForTimeout(200);  // the stopped frame stays on the canvas
    const shot = readPng(await page.screenshot());
    assert.equal(shot.width, expected.width);
    assert.equal(shot.height, expected.height);

    // The two renderers place edges up to a pixel apart (whole pixels offscreen, filtered at
    // fractions in WebGL): a pixel counts as far off only when no pixel of the page within one pixel
    // of it comes close.
    const { width, height } = shot;
    const channelDiff = (i, j) => Math.max(Math.abs(shot.rgba[j] - expected.rgba[i]),
      Math.abs(shot.rgba[j + 1] - expected.rgba[i + 1]), Math.abs(shot.rgba[j + 2] - expected.rgba[i + 2]));
    let total = 0, far = 0;
    for (let y = 0; y < height; y++) {
      for (let x = 0; x < width; x++) {
        const i = (y * width + x) * 4;
        for (let c = 0; c < 3; c++) total += Math.abs(shot.rgba[i + c] - expected.rgba[i + c]);
        let nearest = 255;
        for (let dy = -1; dy <= 1 && nearest > 48; dy++) {
          for (let dx = -1; dx <= 1; dx++) {
            const xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= width || yy >= height) continue;
            nearest = Math.min(nearest, channelDiff(i, (yy * width + xx) * 4));
          }
        }
        if (nearest > 48) far += 1;
      }
    }
    const pixels = width * height;
    const mean = total / (pixels * 3);
    assert.ok(mean < 4, `mean channel difference ${mean.toFixed(2)} (at most 4 of 255)`);
    assert.ok(far / pixels < 0.001, `${(100 * far / pixels).toFixed(3)} % of pixels far off (at most 0.1 %)`);
  } finally {
    await browser.close();
    server.close();
    rmSync(temp, { recursive: true, force: true });
  }
});
