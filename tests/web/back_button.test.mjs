// The browser's Back pressed twice in quick succession, or while the page is busy, is the game's back
// key, one a frame, and the player stays in the game, in every engine.
import assert from 'node:assert/strict';
import { engineTest, launch, PHONE } from './engines/index.mjs';
import { servePage, openGame, screenOf, waitForDump, waitGame, toLevelSelect } from './engines/game.mjs';
import { pageDir } from './support.mjs';

// WebKit runs two history.back() of one task as one navigation (its navigation scheduler keeps the
// last one asked for): the page never hears of the first, so those cases are for the others.
const ONE_TASK = { engines: ['chromium', 'firefox'], why: 'WebKit runs two history.back() of one task as one navigation' };
const CASES = [
  { name: 'at once', gapMs: 0, where: ONE_TASK },
  { name: '20 ms apart', gapMs: 20, where: {} },
  { name: 'during a 400 ms task', busyMs: 400, where: ONE_TASK },
];

for (const { name, gapMs, busyMs, where } of CASES) {
  engineTest(`two Backs ${name}: back keys for the game, and the page stays`, where, async () => {
    const server = await servePage(pageDir);
    const browser = await launch({ device: PHONE });
    try {
      const page = await openGame(browser, server.url);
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
      assert.equal(await page.evaluate(() => location.origin), new URL(server.url).origin);
      assert.deepEqual(await page.pageErrors(), []);
    } finally {
      await browser.close();
      await server.close();
    }
  });
}
