// The page's own control (its settings button, at the top edge's middle) never covers the picture
// of a level being played, where objects hide: it is gone while a level plays, and there on the
// pause popup and every other screen, so the player still reaches it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame, screenOf, waitForDump, waitGame, tap, toPlayArea, findNode, PHONE } from './support.mjs';

const PAUSE_BUTTON = [838.46, 45.56];
const PAUSE_PLAY = [638.79, 527.93];
const popupOpen = (d, type) => !!findNode(d.scene, (n) => n.type === type);

test("the page's control is off the picture while a level plays, and reachable when it is paused", async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page, errors } = await openGame(browser, server.url);
    // The box the control takes on the page (null: not shown).
    const box = () => page.locator('#page-menu').boundingBox();
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    assert.notEqual(await box(), null, 'on the main menu');

    await toPlayArea(page, { touch: true });
    await waitGame(page, 2.6);
    assert.equal(await box(), null, 'not over the picture of the level being played');

    await tap(page, ...PAUSE_BUTTON, { touch: true });
    await waitForDump(page, (x) => popupOpen(x, 'PauseScreen'), 'the pause popup');
    await page.waitForFunction(() => document.getElementById('page-menu').getBoundingClientRect().width > 0);
    await page.click('#page-menu');
    assert.equal(await page.isVisible('#fit'), true, 'its settings open over the pause popup');
    await page.click('#page-menu');
    await waitGame(page, 0.6);
    await tap(page, ...PAUSE_PLAY, { touch: true });
    await waitForDump(page, (x) => !popupOpen(x, 'PauseScreen'), 'the pause popup closed');
    await page.waitForFunction(() => document.getElementById('page-menu').getBoundingClientRect().width === 0);

    await page.keyboard.press('Escape');  // the back key leaves for the level select
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'back at the level select');
    await page.waitForFunction(() => document.getElementById('page-menu').getBoundingClientRect().width > 0);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
