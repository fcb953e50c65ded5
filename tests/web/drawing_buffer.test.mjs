// The canvas' drawing buffer holds no more pixels than the art has on each axis (the 1024 x 768
// design area), nor more than the screen shows the canvas with; the browser stretches it over the
// canvas. A phone at 2.625 device pixels per CSS pixel shows the same picture as at 1.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame, screenOf, waitForDump } from './support.mjs';
import { readPng } from './png.mjs';

const FRAME = 360;

async function menuAt(server, device) {
  const browser = await launch(undefined, device);
  try {
    const { page } = await openGame(browser, `${server.url}?clock=fixed&stopAt=${FRAME}`);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.frame === FRAME, `frame ${FRAME}`, 180000);
    await page.waitForTimeout(200);
    const buffer = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { width: c.width, height: c.height };
    });
    return { buffer, shot: readPng(await page.screenshot()) };
  } finally {
    await browser.close();
  }
}

const phone = (scale) => ({ viewport: { width: 915, height: 412 }, deviceScaleFactor: scale, isMobile: true, hasTouch: true });

test('the drawing buffer is no larger than the art on each axis, nor than the screen shows', async () => {
  const server = await servePage();
  try {
    const cases = [
      { name: 'a phone sideways at 2.625', device: phone(2.625), expected: { width: 1024, height: 768 } },
      { name: 'a phone sideways at 1', device: phone(1), expected: { width: 915, height: 412 } },
      { name: 'a large window', device: { viewport: { width: 1600, height: 900 } }, expected: { width: 1024, height: 768 } },
      { name: 'a small window at 2', device: { viewport: { width: 640, height: 300 }, deviceScaleFactor: 2 }, expected: { width: 1024, height: 600 } },
    ];
    for (const c of cases) {
      const { buffer } = await menuAt(server, c.device);
      assert.deepEqual(buffer, c.expected, c.name);
    }
  } finally {
    server.close();
  }
});

test('a phone at 2.625 device pixels shows the picture it shows at 1', async () => {
  const server = await servePage();
  try {
    const one = (await menuAt(server, phone(1))).shot;
    const dense = (await menuAt(server, phone(2.625))).shot;
    assert.equal(dense.width, Math.round(915 * 2.625));
    // Each CSS pixel of the dense shot, sampled at its centre, against the same pixel at 1.
    let total = 0;
    for (let y = 0; y < one.height; y++) {
      for (let x = 0; x < one.width; x++) {
        const dx = Math.min(dense.width - 1, Math.floor((x + 0.5) * 2.625));
        const dy = Math.min(dense.height - 1, Math.floor((y + 0.5) * 2.625));
        const i = (y * one.width + x) * 4, j = (dy * dense.width + dx) * 4;
        for (let k = 0; k < 3; k++) total += Math.abs(one.rgba[i + k] - dense.rgba[j + k]);
      }
    }
    const mean = total / (one.width * one.height * 3);
    assert.ok(mean < 6, `mean channel difference ${mean.toFixed(2)} (at most 6 of 255)`);
  } finally {
    server.close();
  }
});

// The buffer's size once frames of `frameMs` each have run a while (the sharpness judged on them).
async function bufferAfterFrames(browser, url, frameMs, { until, seconds = 40 } = {}) {
  const page = await browser.context.newPage();
  await page.goto(`${url}?frameMs=${frameMs}`);
  await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
    null, { timeout: 60000 });
  const size = () => page.evaluate(() => ({ width: document.getElementById('canvas').width,
    height: document.getElementById('canvas').height }));
  const start = Date.now();
  let buffer = await size();
  while (Date.now() - start < seconds * 1000 && !(until && until(buffer))) {
    await page.waitForTimeout(500);
    buffer = await size();
  }
  return { page, buffer, size };
}

test('frames that keep their time step the buffer up to the device\'s pixels; late ones step it down, never below the art', async () => {
  const server = await servePage();
  try {
    const cases = [
      { name: 'a phone sideways at 2.625', device: phone(2.625), art: { width: 1024, height: 768 }, device_: { width: 2402, height: 1082 } },
      { name: 'a phone sideways at 1', device: phone(1), art: { width: 915, height: 412 }, device_: { width: 915, height: 412 } },
      { name: 'a large window', device: { viewport: { width: 1600, height: 900 } }, art: { width: 1024, height: 768 }, device_: { width: 1600, height: 900 } },
      { name: 'a small window at 2', device: { viewport: { width: 640, height: 300 }, deviceScaleFactor: 2 }, art: { width: 1024, height: 600 }, device_: { width: 1280, height: 600 } },
    ];
    for (const c of cases) {
      const browser = await launch(undefined, c.device);
      try {
        const same = (want) => (b) => b.width === want.width && b.height === want.height;
        const fast = await bufferAfterFrames(browser, server.url, 16, { until: same(c.device_) });
        assert.deepEqual(fast.buffer, c.device_, `${c.name}: frames on time`);
        // Frames now late: back down, to the art's size at the least.
        await fast.page.evaluate(() => { globalThis.veldmoor.testClock.frameMs = 40; });
        let buffer = await fast.size();
        for (let i = 0; i < 80 && !same(c.art)(buffer); i++) {
          await fast.page.waitForTimeout(500);
          buffer = await fast.size();
          assert.ok(buffer.width >= c.art.width && buffer.height >= c.art.height, `${c.name}: ${JSON.stringify(buffer)}`);
        }
        assert.deepEqual(buffer, c.art, `${c.name}: frames late`);
        await fast.page.close();  // (one tab plays at a time)
        const slow = await bufferAfterFrames(browser, server.url, 40, { seconds: 8 });
        assert.deepEqual(slow.buffer, c.art, `${c.name}: late from the start`);
      } finally {
        await browser.close();
      }
    }
  } finally {
    server.close();
  }
});
