// What the page keeps, in every engine: hints granted by the stand-in video survive a reload and a
// browser closed and opened again on the same profile; a browser that refuses IndexedDB plays on
// with one message.
import assert from 'node:assert/strict';
import { engineTest, launch } from './engines/index.mjs';
import { temporaryFolder } from './engines/common.mjs';
import { servePage, openGame, started, dump, screenOf, waitForDump } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const FREE_HINTS_BUTTON = [924, 384];

// What the page lives through, and the engines whose driver can make it happen.
const ENDINGS = {
  reload: { async end(page) { await page.reload(); await started(page); return page; } },
  'browser restart': {
    // MiniBrowser under WebKitWebDriver keeps a session's website data in memory only.
    engines: ['chromium', 'firefox'], why: 'its driver\'s browser keeps no website data once closed',
    async end(page, browser) {
      await browser.current.close();
      browser.current = await launch({ profileDir: browser.profile });
      return openGame(browser.current, browser.url);
    },
  },
};

for (const [ending, { engines, why, end }] of Object.entries(ENDINGS)) {
  engineTest(`hints from the stand-in video are kept across a ${ending}`, { engines, why }, async () => {
    const server = await servePage(pageDir);
    const profile = temporaryFolder('veldmoor-profile-');
    const browser = { profile: profile.dir, url: server.url, current: null };
    try {
      browser.current = await launch({ profileDir: profile.dir });
      let page = await openGame(browser.current, server.url);
      let d = await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
      assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'indexeddb');
      const before = d.globals.totalHint;
      await page.tap(...FREE_HINTS_BUTTON);
      await page.waitForFunction(() => globalThis.veldmoorHost.videoPlaying(), undefined, { timeout: 30000 });
      d = await waitForDump(page, (x) => x.globals.totalHint === before + 2, 'the reward', 60000).catch(async (e) => {
        const seen = await page.evaluate(() => JSON.stringify({ video: globalThis.veldmoorHost.videoPlaying(),
          visibility: document.visibilityState, log: globalThis.veldmoor.log().slice(-12),
          diagnostics: globalThis.veldmoor.diagnostics() }));
        throw new Error(`${e.message}; the page: ${seen}`);
      });
      await page.waitForFunction(() => globalThis.veldmoor.syncs.ok > 0, undefined, { timeout: 30000 });
      const log = await page.evaluate(() => globalThis.veldmoor.log());
      assert.ok(log.includes('host: OnShowAd(10)'), 'the placement went through the host');

      page = await end(page, browser);
      d = await dump(page);
      assert.equal(d.globals.totalHint, before + 2, `kept across a ${ending}`);
      assert.equal(d.store.totalHint, before + 2, `in the store after a ${ending}`);
    } finally {
      if (browser.current) await browser.current.close();
      await server.close();
      profile.remove();
    }
  });
}

engineTest('a browser that refuses IndexedDB plays on in memory with one message', {}, async () => {
  const server = await servePage(pageDir, { initScript: () => {
    Object.defineProperty(globalThis, 'indexedDB', {
      configurable: true,
      get() { throw new DOMException('refused', 'SecurityError'); },
    });
  } });
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url);
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen', 'the main menu');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'memory');
    const said = (await page.evaluate(() => globalThis.veldmoor.diagnostics()))
      .filter((l) => l.includes('does not keep saved games'));
    assert.equal(said.length, 1);
  } finally {
    await browser.close();
    await server.close();
  }
});

// A frame's time stamp is the frame's start, which may come before the moment the video began.
engineTest('a rewarded video whose frames are stamped before it began still ends with the reward', {},
  async () => {
  const server = await servePage(pageDir, { initScript: () => {
    const request = globalThis.requestAnimationFrame.bind(globalThis);
    globalThis.requestAnimationFrame = (callback) => request((stamp) => callback(stamp - 50));
  } });
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url);
    const d = await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await page.tap(...FREE_HINTS_BUTTON);
    await waitForDump(page, (x) => x.globals.totalHint === d.globals.totalHint + 2, 'the reward', 20000);
    assert.equal(await page.evaluate(() => document.getElementById('video').hidden), true);
  } finally {
    await browser.close();
    await server.close();
  }
});
