// A program that cannot start is a failed start in every engine: whatever it throws from main()
// or from a frame before the first ends on "The game could not be
// loaded" with Retry (never "Starting" for good), and Retry starts the game once the cause has gone.
import assert from 'node:assert/strict';
import { engineTest, launch, DESKTOP } from './engines/index.mjs';
import { servePage, openGame, started, choiceOf, screenOf, waitForDump } from './engines/game.mjs';
import { pageDir } from './support.mjs';

// Each breaks the first start of a tab only (sessionStorage outlives the reload that Retry is), at
// a point inside the program's start, and says what it threw.
const CAUSES = {
  'a throw out of main()': () => {
    // main() reads the canvas' size first of all.
    const real = Element.prototype.getBoundingClientRect;
    Element.prototype.getBoundingClientRect = function () {
      if (this.id === 'canvas' && !sessionStorage.getItem('broken')) {
        sessionStorage.setItem('broken', 'main');
        throw new Error('forced: out of main()');
      }
      return real.call(this);
    };
  },
  'a throw in a frame before the first': () => {
    const real = globalThis.requestAnimationFrame.bind(globalThis);
    globalThis.requestAnimationFrame = (callback) => real((stamp) => {
      if (globalThis.Module && Module.calledRun && !sessionStorage.getItem('broken')) {
        sessionStorage.setItem('broken', 'frame');
        throw new Error('forced: in the first frame');
      }
      callback(stamp);
    });
  },
};

for (const [cause, initScript] of Object.entries(CAUSES)) {
  engineTest(`${cause}: "The game could not be loaded" with Retry, which then starts the game`, {}, async () => {
    const server = await servePage(pageDir, { initScript });
    const browser = await launch({ device: DESKTOP });
    try {
      const page = await browser.newPage();
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('choice').hidden, undefined,
        { timeout: 60000, what: 'the message' });
      assert.deepEqual(await choiceOf(page), { text: 'The game could not be loaded.', buttons: ['Retry'] });
      assert.equal(await page.evaluate(() => document.getElementById('loading-text').textContent),
        'The game could not be loaded');
      const said = await page.evaluate(() => globalThis.veldmoor.diagnostics()
        .filter((l) => l.startsWith('veldmoor: the game could not be loaded')));
      assert.equal(said.length, 1, said.join(' | '));
      await page.clickElement('#choice button', 'Retry');
      await started(page, 60000);
      assert.equal(await choiceOf(page), null);
    } finally {
      await browser.close();
      await server.close();
    }
  });
}

engineTest('a frame that throws once the game plays: "The game stopped" with Restart, which plays again', {},
  async () => {
    const server = await servePage(pageDir);
    const browser = await launch({ device: DESKTOP });
    try {
      const page = await openGame(browser, server.url);
      await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
      // The location select's first frame tells the page the parts it draws: that call throws.
      await page.evaluate(() => {
        globalThis.veldmoor.needParts = () => { throw new Error('forced: in a frame'); };
      });
      await page.tap(639.29, 336);  // Play
      await page.waitForFunction(() => !document.getElementById('choice').hidden, undefined,
        { timeout: 60000, what: 'the message' });
      assert.deepEqual(await choiceOf(page), { text: 'The game stopped.', buttons: ['Restart'] });
      const said = await page.evaluate(() => globalThis.veldmoor.diagnostics()
        .filter((l) => l.startsWith('veldmoor: the game stopped')));
      assert.equal(said.length, 1, said.join(' | '));
      await page.evaluate(() => { globalThis.stoppedDocument = true; });
      await page.clickElement('#choice button', 'Restart');
      await page.waitForFunction(() => !globalThis.stoppedDocument && !!globalThis.veldmoor &&
        globalThis.veldmoor.timings.firstFrameMs !== null, undefined, { timeout: 60000, what: 'the game again' });
      assert.equal(await choiceOf(page), null);
    } finally {
      await browser.close();
      await server.close();
    }
  });
