// What the page keeps when storage misbehaves: IndexedDB that never answers does not hold the start;
// a reward shown is kept whatever ends the page the next moment (reload, closed tab, killed
// renderer); a save that fails is told once per cause while the game plays on.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, servePage, openGame, dump, waitGame, grantReward, PHONE } from './support.mjs';

const noticeText = (page) => page.evaluate(() => {
  const n = document.getElementById('notice');
  return n.hidden ? null : n.textContent;
});

test('IndexedDB that never answers: the game starts in memory and says once that hints may not be kept', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url, { initScript: () => {
      IDBFactory.prototype.open = function () { return {}; };  // a request that never fires
    } });
    assert.ok(await page.evaluate(() => globalThis.veldmoor.timings.firstFrameMs) < 15000, 'started in time');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'memory');
    assert.equal(await noticeText(page), 'Your hints may not be kept on this device.');
    await waitGame(page, 1);
    const said = (await page.evaluate(() => globalThis.veldmoor.diagnostics()))
      .filter((l) => l.includes('does not keep saved games'));
    assert.deepEqual(said, ['veldmoor: this browser does not keep saved games (IndexedDB did not answer); ' +
      'playing on without saving']);
  } finally {
    await browser.close();
    server.close();
  }
});

test('flushes asked while a sync is in flight all end, after one more sync', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url);
    const answers = await page.evaluate(() => {
      const v = globalThis.veldmoor;
      return Promise.race([Promise.all([v.flush(), v.flush(), v.flush()]),
        new Promise((resolve) => setTimeout(() => resolve('still waiting'), 10000))]);
    });
    assert.deepEqual(answers, [true, true, true]);
    const syncs = await page.evaluate(() => globalThis.veldmoor.syncs.ok);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => globalThis.veldmoor.syncs.ok), syncs, 'no syncs after the last');
  } finally {
    await browser.close();
    server.close();
  }
});

// How the page ends right after the reward, `ms` after the frame that showed it.
const ENDINGS = {
  reload: async (page, ms) => {
    const reloaded = page.waitForEvent('load');
    page.evaluate(async (delay) => {
      const hints = () => JSON.parse(globalThis.veldmoor.dump()).globals.totalHint;
      const before = hints();
      Module._veldmoor_host_success_video();
      await new Promise((resolve) => {
        const look = () => (hints() !== before ? resolve() : requestAnimationFrame(look));
        requestAnimationFrame(look);
      });
      if (delay === 0) location.reload();
      else setTimeout(() => location.reload(), delay);
    }, ms).catch(() => {});  // the page goes while it runs
    await reloaded;
  },
  'closed tab': async (page, ms) => {
    await grantReward(page);
    if (ms) await page.waitForTimeout(ms);
    await page.close();
  },
  'killed renderer': async (page, ms) => {
    const cdp = await page.context().newCDPSession(page);
    await grantReward(page);
    if (ms) await page.waitForTimeout(ms);
    const crashed = page.waitForEvent('crash');
    cdp.send('Page.crash').catch(() => {});  // no answer comes from a renderer that has gone
    await crashed;
    await page.close();
  },
};
const DELAYS_MS = [0, 1, 5, 20];
const TIMES_EACH = 5;

for (const [ending, end] of Object.entries(ENDINGS)) {
  test(`no reward shown is lost to a ${ending} 0 to 20 ms after it`, async () => {
    const server = await servePage();
    const profile = mkdtempSync(path.join(tmpdir(), 'veldmoor-profile-'));
    const browser = await launch(profile, PHONE);
    try {
      let { page } = await openGame(browser, server.url);
      let expected = (await dump(page)).globals.totalHint;
      const lost = [];
      for (const ms of DELAYS_MS) {
        for (let i = 0; i < TIMES_EACH; i++) {
          await end(page, ms);
          expected += 2;
          if (page.isClosed()) ({ page } = await openGame(browser, server.url));
          else await page.waitForFunction(() => globalThis.veldmoor.timings.firstFrameMs !== null, null, { timeout: 60000 });
          const kept = (await dump(page)).globals.totalHint;
          if (kept !== expected) lost.push(`${ms} ms: ${kept} of ${expected}`);
          expected = kept;
        }
      }
      assert.deepEqual(lost, []);
    } finally {
      await browser.close();
      server.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });
}

// A stand-in for storage that fails, put in the page once the game plays.
const FAILING = {
  journal: () => {
    Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
  },
  indexeddb: () => {
    IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); };
  },
  store: () => {
    Module.FS.rename = () => { throw new Module.FS.ErrnoError(51); };  // no space left
  },
};

for (const [cause, fail] of Object.entries(FAILING)) {
  test(`a save that fails (${cause}) is told once, and the game plays on`, async () => {
    const server = await servePage();
    const browser = await launch(null, PHONE);
    try {
      const { page, errors } = await openGame(browser, server.url);
      await page.evaluate(fail);
      const first = await grantReward(page);
      await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 });
      assert.equal(await noticeText(page), 'Your hints could not be saved.');
      assert.equal(await grantReward(page), first + 2, 'the game plays on');
      await page.evaluate(() => globalThis.veldmoor.flush());
      assert.deepEqual(await page.evaluate(() => globalThis.veldmoor.saveFailures), [cause], 'told once');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      server.close();
    }
  });
}
