// Zoom on a phone held sideways: two fingers pinch the picture about their midpoint through the
// browser's own touch events, a tap then finds the object drawn under the finger, and the HUD stays.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame, waitForDump, waitGame, screenOf, tap, toPage, findNode } from './support.mjs';

const PHONE = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2.625 };
const stateOf = (d) => d.scene.children[0].state || {};
const nodeOf = (d, file) => findNode(d.scene, (n) => n.file === file);
const lastNodeOf = (d, file) => {
  let found = null;
  findNode(d.scene, (n) => { if (n.file === file) found = n; return false; });
  return found;
};

// Two touch points moved together, as two fingers on the glass, through the DevTools protocol.
async function pinch(page, cdp, centre, fromHalf, toHalf) {
  const points = async (half) => [await toPage(page, centre[0] - half, centre[1]), await toPage(page, centre[0] + half, centre[1])]
    .map((p, i) => ({ x: p.x, y: p.y, id: i + 1 }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: await points(fromHalf) });
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    const half = fromHalf + ((toHalf - fromHalf) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: await points(half) });
    await page.waitForTimeout(30);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

test('a pinch zooms the picture about the fingers and a tap finds what is drawn under it', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page, errors } = await openGame(browser, server.url);
    const cdp = await browser.context.newCDPSession(page);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, 639.29, 336, { touch: true });  // Play
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    await tap(page, 327.68, 384, { touch: true });  // the first location's card
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
    await waitGame(page, 2.6);
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_1') === 1, null, { timeout: 90000 });
    await waitGame(page, 0.2);
    await tap(page, 234.46, 536.75, { touch: true });  // the first level
    let d = await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
    await waitGame(page, 2.6);
    d = await waitForDump(page, () => true, 'the level');
    const pause = nodeOf(d, 'Playarea_pause.png').bbox;

    // One finger lands on object 1 (52.76, 456.88); the pair spreads to twice its distance.
    await pinch(page, cdp, [102.76, 456.88], 50, 100);
    d = await waitForDump(page, (x) => nodeOf(x, 'Hidden_Obj_1_BG_1.png').bbox[2] > 1900, 'the picture zoomed');
    const bg = nodeOf(d, 'Hidden_Obj_1_BG_1.png').bbox;
    // (touch points land on whole CSS pixels, so the figures are a pixel or two off the design's)
    const zoom = (bg[2] - bg[0]) / 1024;
    assert.ok(Math.abs(zoom - 2) < 0.05, `zoom 2: ${bg}`);
    // About the fingers' midpoint: the picture's point under it is still under it.
    assert.ok(Math.abs(bg[0] + 102.76 * (zoom - 1)) < 8 && Math.abs(bg[1] + 456.88 * (zoom - 1)) < 8,
      `about the fingers: ${bg}`);
    assert.equal(stateOf(d).foundCount, 0, 'a touch of the pinch finds nothing');
    assert.deepEqual(nodeOf(d, 'Playarea_pause.png').bbox, pause, 'the HUD does not move');

    // Object 5 lies at (511, 382) in the picture and is drawn near (919.24, 307.12) now.
    const drawnX = bg[0] + 511 * zoom, drawnY = bg[1] + 382 * zoom;
    await tap(page, drawnX, drawnY, { touch: true });
    d = await waitForDump(page, (x) => stateOf(x).foundCount === 1, 'the find at the zoomed place');
    const found = lastNodeOf(d, 'Hidden_Obj_1_Level_1_Obj_5.png');
    assert.ok(found.actions > 0 || found.sx === 0, 'object 5 is the one found');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
