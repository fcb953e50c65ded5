// The browser's Back pressed twice in quick succession, or while the page is busy, is the game's back
// key, one a frame, and the player stays in the game.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame, screenOf, waitForDump, waitGame, toLevelSelect, PHONE } from './support.mjs';

const CASES = [
  { name: 'at once', gapMs: 0 },
  { name: '20 ms apart', gapMs: 20 },
  { name: 'during a 400 ms task', busyMs: 400 },
];

for (const { name, gapMs, busyMs } of CASES) {
  test(`two Backs ${name}: back keys for the game, and the page stays`, async () => {
    const server = await servePage();
    const browser = await launch(null, PHONE);
    try {
      const { page, errors } = await openGame(browser, server.url);
      await toLevelSelect(page, { touch: true });
      await waitGame(page, 3);  // the level select takes the back key once it has come in
      await page.evaluate(({ gap, busy }) => {
        globalThis.samePage = true;
        globalThis.backKeys = 0;
        // (the program's export puts its own function in place at its first call: kept behind this)
        let back = Module._veldmoor_back;
        Object.defineProperty(Module, '_veldmoor_back', { configurable: true,
          get: () => () => { globalThis.backKeys += 1; return back(); }, set: (f) => { back = f; } });
        history.back();
        if (busy) {
          const until = performance.now() + busy;
          while (performance.now() < until) { /* the main thread is busy */ }
          history.back();
        } else if (gap) {
          setTimeout(() => history.back(), gap);
        } else {
          history.back();
        }
      }, { gap: gapMs, busy: busyMs });
      // Back from the level select; the second back key reaches the location select as it comes
      // in, which lets it go.
      await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
      await waitGame(page, 1);
      assert.equal(await page.evaluate(() => globalThis.backKeys), 2, 'two back keys');
      assert.equal(await page.evaluate(() => globalThis.samePage === true), true, 'the page stays');
      assert.equal(new URL(page.url()).origin, new URL(server.url).origin);
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      server.close();
    }
  });
}
