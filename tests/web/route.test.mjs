// The demo route played in the page, in every engine: with real mouse events in a desktop window,
// and with touch taps on a phone held sideways (in WebKitGTK, whose driver has no touch, mouse
// clicks in a window of the phone's size). Each step is checked on the game's scene dump.
import assert from 'node:assert/strict';
import { engineTest, launch, DESKTOP, PHONE } from './engines/index.mjs';
import { servePage, openGame, dump, screenOf, waitForDump, waitGame, findNode, stateOf } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const DEVICES = [
  { name: 'desktop window, mouse', touch: false, device: DESKTOP },
  { name: 'phone in landscape, touch', touch: true, device: PHONE },
];

// Objects of the first level of the second location (their places from the level content table).
const FINDS = [[8.83, 224.26], [137.62, 597.65], [418.16, 422.94]];
const HINT_BUTTON = [943.29, 53.54];
const PAUSE_BUTTON = [838.46, 45.56];
const PAUSE_PLAY = [638.79, 527.93];

// Puts the tab away or brings it back as the browser would tell the page.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const popupOpen = (d, type) => !!findNode(d.scene, (n) => n.type === type);

for (const { name, touch, device } of DEVICES) {
  engineTest(`the demo route: ${name}`, {}, async () => {
    const server = await servePage(pageDir);
    const browser = await launch({ device });
    try {
      const page = await openGame(browser, server.url);
      const tap = (x, y, options) => page.tap(x, y, options);
      const press = (p) => tap(p[0], p[1], { touch });

      let d = await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
      await tap(639.29, 336, { touch });  // Play
      await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
      await waitGame(page, 2.7);
      await tap(696.32, 384, { touch });  // the second location's card
      await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
      await waitGame(page, 2.6);
      // The location's pictures arrive while the level select is up; input waits for them.
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, undefined, { timeout: 90000 });
      await waitGame(page, 0.2);
      await tap(234.46, 536.75, { touch });  // the first level
      d = await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
      assert.equal(screenOf(d), 'Playarea_CrimeCity_2');
      await waitGame(page, 2.6);

      for (const p of FINDS) await press(p);
      d = await waitForDump(page, (x) => stateOf(x).foundCount === 3, 'three finds');
      const hints = d.globals.totalHint;
      await press(HINT_BUTTON);
      d = await waitForDump(page, (x) => x.globals.totalHint === hints - 1, 'a hint spent');

      // The tab put away: the game goes to the background and its countdown holds.
      await setHidden(page, true);
      const away = await dump(page);
      await page.waitForTimeout(2500);
      const later = await dump(page);
      assert.equal(stateOf(later).remainingSeconds, stateOf(away).remainingSeconds, 'the countdown holds while hidden');
      await setHidden(page, false);
      await waitForDump(page, (x) => stateOf(x).remainingSeconds < stateOf(later).remainingSeconds,
        'the countdown going on once shown');

      await press(PAUSE_BUTTON);
      d = await waitForDump(page, (x) => popupOpen(x, 'PauseScreen'), 'the pause popup');
      const held = stateOf(d).remainingSeconds;
      await waitGame(page, 1.5);
      assert.equal(stateOf(await dump(page)).remainingSeconds, held, 'the countdown holds under the pause popup');
      await waitGame(page, 0.6);
      await press(PAUSE_PLAY);
      await waitForDump(page, (x) => !popupOpen(x, 'PauseScreen'), 'the pause popup closed');

      await page.press('Escape');  // the back key leaves for the level select
      await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'back at the level select');

      const log = await page.evaluate(() => globalThis.veldmoor.log());
      assert.ok(log.some((l) => l.startsWith('Find_obj[')), 'the finds are in the log');
      assert.deepEqual(await page.pageErrors(), []);
    } finally {
      await browser.close();
      await server.close();
    }
  });
}
