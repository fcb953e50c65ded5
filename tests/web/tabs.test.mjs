// Two tabs of the game on one browser profile, in every engine: the second waits with "Play here"
// instead of playing over the first; taking the game over stops the first, which can take it back
// in turn, and a tab reloaded later asks again. No hint granted in either tab is lost.
import assert from 'node:assert/strict';
import { engineTest, launch, PHONE } from './engines/index.mjs';
import { servePage, openGame, started, dump, waitGame, grantReward, choiceOf } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const says = (page, text) => page.waitForFunction(
  (t) => !document.getElementById('choice').hidden && document.getElementById('choice').textContent.startsWith(t),
  text, { timeout: 30000, what: `"${text}"` });

// The tabs agree through a Web Lock, or where a page has none (plain http), a BroadcastChannel.
const WAYS = {
  'a Web Lock': undefined,
  'a BroadcastChannel': () => {
    Object.defineProperty(Navigator.prototype, 'locks', { configurable: true, get: () => undefined });
  },
};

for (const [way, initScript] of Object.entries(WAYS)) engineTest(`through ${way}: a second tab waits for ` +
  '"Play here", takes the game over, and no hint granted in either is lost', {}, async () => {
  const server = await servePage(pageDir, { initScript });
  const browser = await launch({ device: PHONE });
  try {
    const first = await openGame(browser, server.url);
    const start = (await dump(first)).globals.totalHint;
    await grantReward(first);
    await grantReward(first);

    const second = await browser.newPage();
    await second.goto(server.url);
    await says(second, 'Veldmoor is open in another tab');
    assert.deepEqual(await choiceOf(second), { text: 'Veldmoor is open in another tab', buttons: ['Play here'] });
    await second.waitForTimeout(1000);
    assert.equal(await second.evaluate(() => globalThis.veldmoor.timings.firstFrameMs), null, 'the second waits');

    await first.bringToFront();
    assert.equal(await grantReward(first), start + 6, 'the first plays on meanwhile');

    await second.bringToFront();
    await second.clickElement('#choice button', 'Play here');
    await started(second);
    assert.equal((await dump(second)).globals.totalHint, start + 6, 'the second has every hint of the first');
    await says(first, 'Veldmoor is now playing in another tab');
    assert.equal(await grantReward(second), start + 8);

    // The first has stopped: it takes the game back by its own "Play here".
    await first.bringToFront();
    const held = (await dump(first)).time;
    await first.waitForTimeout(1000);
    assert.equal((await dump(first)).time, held, 'the first holds still');
    // ("Play here" in a tab that was stopped reloads it: the game starts in a new document.)
    await first.evaluate(() => { globalThis.stoppedDocument = true; });
    await first.clickElement('#choice button', 'Play here');
    await first.waitForFunction(() => !globalThis.stoppedDocument && !!globalThis.veldmoor &&
      globalThis.veldmoor.timings.firstFrameMs !== null, undefined, { timeout: 60000, what: 'the game again' });
    assert.equal((await dump(first)).globals.totalHint, start + 8, 'back in the first, with the second\'s hints');
    await says(second, 'Veldmoor is now playing in another tab');
    await waitGame(first, 0.5);

    // The second takes it back in turn; a reload of the first then asks again, and never takes the
    // game silently on the strength of its earlier "Play here".
    await second.bringToFront();
    await second.clickElement('#choice button', 'Play here');
    await started(second);
    await says(first, 'Veldmoor is now playing in another tab');
    await first.bringToFront();
    await first.reload();
    await says(first, 'Veldmoor is open in another tab');
    assert.equal(await first.evaluate(() => globalThis.veldmoor.timings.firstFrameMs), null, 'the first waits');
    await second.bringToFront();
    await waitGame(second, 0.5);
    assert.deepEqual(await second.pageErrors(), []);
  } finally {
    await browser.close();
    await server.close();
  }
});
