// The page for every player: its roles and names, the settings panel by keyboard alone (in order,
// with a visible focus), relaxed play chosen there and kept, a level played to its end with the clock
// off, and the system's wish for reduced motion.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame, dump, findNode, screenOf, waitForDump, waitGame, tap, toPlayArea }
  from './support.mjs';

test('the page names its parts and its settings are reached and used by keyboard, in order', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    const { page, errors } = await openGame(browser, server.url);
    const viewport = await page.getAttribute('meta[name="viewport"]', 'content');
    assert.doesNotMatch(viewport, /user-scalable\s*=\s*no|maximum-scale/, 'the page may be zoomed');
    assert.equal(await page.$eval('#canvas', (c) => getComputedStyle(c).touchAction), 'none',
      'the canvas keeps the pinch for the game');

    const game = page.getByRole('application', { name: 'Veldmoor, a hidden-object game' });
    assert.equal(await game.count(), 1);
    assert.match(await game.getAttribute('aria-describedby'), /how-to-play/);
    assert.match(await page.textContent('#how-to-play'), /Find the ten objects/);
    const loading = page.getByRole('progressbar', { name: 'Loading', includeHidden: true });
    assert.equal(await loading.getAttribute('aria-valuenow'), '100', 'the bar says how far the loading came');
    assert.equal(await page.getAttribute('#message', 'role'), 'alert');
    assert.equal(await page.getAttribute('#notice', 'role'), 'status');

    // Tab from the page's start: the settings button first (the canvas takes no Tab), then what it opens.
    const menu = page.getByRole('button', { name: 'Page settings' });
    assert.equal(await menu.getAttribute('aria-expanded'), 'false');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'page-menu');
    const outline = await page.evaluate(() => getComputedStyle(document.activeElement).outlineStyle);
    assert.notEqual(outline, 'none', 'the focus shows');
    await page.keyboard.press('Enter');
    assert.equal(await menu.getAttribute('aria-expanded'), 'true');
    const order = [];
    for (let i = 0; i < 4; i++) {
      await page.keyboard.press('Tab');
      order.push(await page.evaluate(() => document.activeElement.id));
    }
    assert.deepEqual(order, ['fit', 'relaxed', 'large-text', 'download-all']);
    assert.equal(await page.getByRole('checkbox', { name: /Relaxed play: no clock/ }).count(), 1);
    assert.equal(await page.getByRole('checkbox', { name: /Larger clock text/ }).count(), 1);

    // Space switches relaxed play on: kept beside the fit, never in the game's store.
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'relaxed');
    await page.keyboard.press('Space');
    assert.equal(await page.evaluate(() => localStorage.getItem('veldmoor.relaxed')), '1');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.relaxed), true);
    assert.ok(!JSON.stringify((await dump(page)).store).includes('relax'), 'the game\'s store keys are the design\'s');

    // Escape closes the panel and gives the focus back to its button; the game stays where it was.
    const screen = screenOf(await dump(page));
    await page.keyboard.press('Escape');
    assert.equal(await page.isHidden('#page-controls'), true);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'page-menu');
    await waitGame(page, 0.5);
    assert.equal(screenOf(await dump(page)), screen, 'the Escape that closed the panel was no back key');

    // A message's buttons: focused, Tab goes from one to the next, Enter works the focused one.
    await page.evaluate(() => {
      globalThis.chosen = [];
      globalThis.veldmoorMessages.choice('Choose', [
        { label: 'First', act(close) { globalThis.chosen.push('first'); close(); } },
        { label: 'Second', act(close) { globalThis.chosen.push('second'); close(); } }]);
    });
    assert.equal(await page.getByRole('alertdialog', { name: 'Choose' }).count(), 1);
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'First');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Second');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.evaluate(() => globalThis.chosen), ['second']);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

// The ten objects of the open level, where the dump shows them (design points): the sprites tagged 1
// to 10 that come after the panel's pictures, which carry the same tags.
async function objectsOfLevel(page) {
  const area = (await dump(page)).scene.children[0];
  const objects = [];
  for (let k = 1; k <= 10; k++) {
    const tagged = area.children.filter((n) => n.tag === k && n.type === 'Sprite');
    const o = tagged[tagged.length - 1];
    objects.push({ x: o.x, y: o.y });
  }
  return objects;
}

test('relaxed play chosen in the page plays a level to its end without the clock, and stays chosen', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    let { page, errors } = await openGame(browser, server.url);
    await page.click('#page-menu');
    await page.check('#relaxed');
    // A reload: the choice is read back before the game starts.
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => globalThis.veldmoor.relaxed), true);
    await page.click('#page-menu');
    assert.equal(await page.isChecked('#relaxed'), true);
    await page.click('#page-menu');

    await toPlayArea(page);
    await waitGame(page, 2.2);  // the play area takes taps 2.0 s after it opens
    const state = (d) => d.scene.children[0].state;
    let d = await dump(page);
    assert.equal(state(d).clockOff, true);
    assert.ok(findNode(d.scene, (n) => n.type === 'Label' && n.text === 'off'), 'the panel says the clock is off');
    const objects = await objectsOfLevel(page);
    for (const o of objects.slice(0, 5)) await tap(page, o.x, o.y);
    await waitGame(page, 1.5);  // the panel refills
    for (const o of objects.slice(5)) await tap(page, o.x, o.y);
    d = await waitForDump(page, (x) => findNode(x.scene, (n) => n.type === 'LevelComplete'), 'the result popup');
    const popup = findNode(d.scene, (n) => n.type === 'LevelComplete');
    assert.equal(popup.state.isCompleted, true);
    assert.equal(popup.state.clockOff, true);
    assert.equal(state(d).remainingSeconds, 180, 'no second went off a clock');
    await waitGame(page, 2.0);
    d = await dump(page);
    const shown = findNode(d.scene, (n) => n.type === 'LevelComplete');
    assert.ok(!findNode(shown, (n) => n.file === 'Popup_star.png' && n.visible), 'no star judges a time');
    assert.ok(findNode(shown, (n) => n.type === 'Label' && n.text === 'No clock, so no stars'));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});

test('where the system asks for reduced motion the page stops its transitions and tells the game', async () => {
  const server = await servePage();
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.emulateMedia({ reducedMotion: 'reduce' });
    await page.goto(server.url);
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => globalThis.veldmoor.reducedMotion), true);
    assert.equal(await page.$eval('#page-menu', (b) => getComputedStyle(b).transitionDuration), '0s');
    await page.emulateMedia({ reducedMotion: 'no-preference' });
    await page.waitForFunction(() => globalThis.veldmoor.reducedMotion === false);
  } finally {
    await browser.close();
    server.close();
  }
});
