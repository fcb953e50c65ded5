// The page around the game: the canvas follows the window (taps still land where things are drawn),
// the browser's Back button is the back key, the game's end leaves a page that answers, and a phone
// held upright is asked to turn (the countdown holding meanwhile).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame, dump, screenOf, waitForDump, waitGame, tap, toPlayArea, PHONE } from
  './support.mjs';

test('the canvas follows the window, Back is the back key, and the game ends on a live page', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, server.url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await page.setViewportSize({ width: 800, height: 450 });
    await page.waitForFunction(() => {
      const c = document.getElementById('canvas');
      return c.width === innerWidth * devicePixelRatio && c.height === innerHeight * devicePixelRatio;
    }, null, { timeout: 30000 });
    await waitGame(page, 0.2);
    await tap(page, 639.29, 336);  // Play, at its place in the resized window
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    await page.goBack();
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen', 'back on the main menu');

    // The back key on the main menu asks the host to end the game: the page says so and still answers.
    await waitGame(page, 2.1);
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.getElementById('message').hidden, null, { timeout: 30000 });
    assert.match(await page.textContent('#message'), /Thanks for playing/);
    const log = await page.evaluate(() => globalThis.veldmoor.log());
    assert.ok(log.includes('host: OnExitGame() -> true'), 'the game asked the host to end');
    assert.equal(screenOf(await dump(page)), 'MainScreen');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('a phone held upright shows the prompt to turn it, and sideways the game', async () => {
  const server = await servePage();
  const browser = await launch(null, { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  try {
    const { page } = await openGame(browser, server.url);
    const prompt = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
    assert.equal(await prompt(), 'flex');
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display === 'none');
  } finally {
    await browser.close();
    server.close();
  }
});

test('the countdown holds while the prompt to turn the phone covers the play area', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page, errors } = await openGame(browser, server.url);
    await toPlayArea(page, { touch: true });
    await waitGame(page, 2.6);
    const remaining = async () => (await dump(page)).scene.children[0].state.remainingSeconds;
    await page.setViewportSize({ width: 412, height: 915 });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('rotate')).display === 'flex');
    const covered = await remaining();
    await page.waitForTimeout(2500);
    assert.equal(await remaining(), covered, 'the countdown holds under the prompt');
    await page.setViewportSize(PHONE.viewport);
    await waitForDump(page, (x) => x.scene.children[0].state.remainingSeconds < covered, 'the countdown going on');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
