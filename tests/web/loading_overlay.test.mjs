// The page notes how long the game's loading overlay shows (veldmoor.timings.overlayMs, and
// overlaySince while it shows): a location's card tapped while its level select's pictures are held
// back on the server waits behind "Loading", and the page's note covers that wait and ends with it.
import assert from 'node:assert/strict';
import { engineTest, launch, PHONE } from './engines/index.mjs';
import { servePage, openGame, screenOf, waitForDump, waitGame, dump } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const NEXT = [943.29, 365.03];
const THIRD_CARD = [327.68, 384];  // the left card of the location select's second page

const overlay = (page) => page.evaluate(() => {
  const t = globalThis.veldmoor.timings;
  return { ms: t.overlayMs, since: t.overlaySince, now: performance.now() };
});

engineTest("a tap that waits for a location's pictures is noted as the time behind the loading overlay", {}, async () => {
  const server = await servePage(pageDir);
  const browser = await launch({ device: PHONE });
  try {
    const page = await openGame(browser, server.url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await page.tap(639.29, 336, { touch: true });  // Play
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    assert.deepEqual(await overlay(page).then(({ ms, since }) => ({ ms, since })), { ms: 0, since: null },
      'no overlay on the way so far');

    // From here the server answers nothing: the second page's cards ask for their thumbnails in vain.
    const held = server.holdAnswers();
    await page.tap(...NEXT, { touch: true });
    await waitGame(page, 1.6);
    await page.tap(...THIRD_CARD, { touch: true });
    await page.waitForFunction(() => globalThis.veldmoor.timings.overlaySince !== null, undefined,
      { timeout: 10000, what: 'the loading overlay' });
    const shown = await overlay(page);
    await waitGame(page, 1);
    const still = await overlay(page);
    assert.equal(still.since, shown.since, 'one showing, still on');
    assert.equal(still.ms, 0, 'nothing closed yet');
    assert.equal(screenOf(await dump(page)), 'LevelScreen', 'the tap waits on the location select');
    assert.ok(held.paths.length > 0, 'the thumbnails were asked for');

    held.release();
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
    const after = await overlay(page);
    assert.equal(after.since, null, 'the overlay has gone');
    assert.ok(after.ms >= still.now - shown.since && after.ms <= after.now - shown.since,
      `the noted time covers the wait seen: ${after.ms} ms`);
    assert.deepEqual(await page.pageErrors(), []);
  } finally {
    await browser.close();
    await server.close();
  }
});
