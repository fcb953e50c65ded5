// What the page keeps when storage misbehaves: IndexedDB that never answers, or answers too late,
// does not hold the start; a reward shown is kept whatever ends the page the next moment (reload,
// closed tab, killed renderer) or whichever copy was refused; a save of which no copy was kept is
// told once per cause while the game plays on, and a save kept is never told as lost.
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

// IndexedDB's requests answer, but `ms` late (an upgrade is answered at once, as it must be).
function answerLate(ms) {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    const real = open.apply(this, args);
    const late = { get result() { return real.result; }, get error() { return real.error; },
      get transaction() { return real.transaction; }, get readyState() { return real.readyState; } };
    for (const type of ['success', 'error', 'upgradeneeded', 'blocked']) {
      real['on' + type] = (event) => {
        const handler = late['on' + type];
        if (!handler) return;
        if (type === 'upgradeneeded') return handler.call(late, { target: late, oldVersion: event.oldVersion });
        setTimeout(() => {
          handler.call(late, { target: late });
          globalThis.lateAnswers = (globalThis.lateAnswers || 0) + 1;
        }, ms);
      };
    }
    return late;
  };
}

test('IndexedDB that answers 6 s late, past the time limit: the game plays in memory, and stays there', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url, { initScript: `(${answerLate})(6000)` });
    assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'memory');
    await page.waitForFunction(() => globalThis.lateAnswers >= 1, null, { timeout: 30000 });
    await waitGame(page, 0.5);
    assert.equal(await page.evaluate(() => globalThis.veldmoor.storage), 'memory', 'a late answer is no success');
    assert.equal(await page.evaluate(() => globalThis.veldmoor.flush()), false, 'nothing claims to be in IndexedDB');
  } finally {
    await browser.close();
    server.close();
  }
});

test('a flush from idle makes one sync; three flushes asked from idle all end, after two syncs', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url);
    const [alone, answers, syncs] = await page.evaluate(async () => {
      const v = globalThis.veldmoor;
      await v.flush();  // whatever sync was on its way has ended
      const idle = v.syncs.ok;
      await v.flush();  // from idle: no sync in flight
      const before = v.syncs.ok;
      const all = await Promise.race([Promise.all([v.flush(), v.flush(), v.flush()]),
        new Promise((resolve) => setTimeout(() => resolve('still waiting'), 10000))]);
      return [before - idle, all, v.syncs.ok - before];
    });
    assert.equal(alone, 1, 'a flush from idle makes one sync');
    assert.deepEqual(answers, [true, true, true]);
    assert.equal(syncs, 2, 'one sync, and one more for the flushes asked meanwhile');
    const syncs_ = await page.evaluate(() => globalThis.veldmoor.syncs.ok);
    await page.waitForTimeout(1000);
    assert.equal(await page.evaluate(() => globalThis.veldmoor.syncs.ok), syncs_, 'no syncs after the last');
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

// Stand-ins for storage that fails, put in the page once the game plays.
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

// Which copies fail, and whether the save is lost (told, by its cause) or kept by the other copy.
const SAVE_CASES = [
  { failing: ['journal'], told: null },
  { failing: ['indexeddb'], told: null },
  { failing: ['journal', 'indexeddb'], told: 'storage' },
  { failing: ['store'], told: 'store' },
];

for (const { failing, told } of SAVE_CASES) {
  test(`a save when ${failing.join(' and ')} ${failing.length > 1 ? 'fail' : 'fails'}: ${told ? 'told once, and the game plays on' : 'kept, and not told as lost'}`,
    async () => {
      const server = await servePage();
      const browser = await launch(null, PHONE);
      try {
        const { page, errors } = await openGame(browser, server.url);
        for (const cause of failing) await page.evaluate(FAILING[cause]);
        const first = await grantReward(page);
        await page.evaluate(() => globalThis.veldmoor.flush());
        if (told) {
          await page.waitForFunction(() => !document.getElementById('notice').hidden, null, { timeout: 10000 });
          assert.equal(await noticeText(page), 'Your hints could not be saved.');
        } else {
          assert.equal(await noticeText(page), null);
        }
        assert.equal(await grantReward(page), first + 2, 'the game plays on');
        await page.evaluate(() => globalThis.veldmoor.flush());
        assert.deepEqual(await page.evaluate(() => globalThis.veldmoor.saveFailures), told ? [told] : [], 'told once');
        if (!told) {
          await page.reload();
          await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
            null, { timeout: 60000 });
          assert.equal((await dump(page)).globals.totalHint, first + 2, 'the other copy kept it');
        }
        assert.deepEqual(errors, []);
      } finally {
        await browser.close();
        server.close();
      }
    });
}

test('a journal ahead of IndexedDB, then localStorage full: a reward kept in IndexedDB alone wins at the reload', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url);
    await page.evaluate(() => globalThis.veldmoor.flush());
    // At the next start, before the page's scripts (after the flush the page makes as it goes): the
    // journal far ahead of IndexedDB (as after flushes whose syncs did not land), and localStorage
    // full from then on, so the journal stays ahead. The journal is taken at start; the flushes after
    // it must number on from the journal's sequence, or the journal wins at the next start again.
    await page.addInitScript(() => {
      if (!sessionStorage.getItem('journal ahead')) {
        sessionStorage.setItem('journal ahead', '1');
        const journal = JSON.parse(localStorage.getItem('veldmoor.journal'));
        journal.seq += 1000;
        localStorage.setItem('veldmoor.journal', JSON.stringify(journal));
      }
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (this === localStorage) throw new DOMException('full', 'QuotaExceededError');
        return setItem.call(this, key, value);
      };
    });
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    assert.ok((await page.evaluate(() => globalThis.veldmoor.diagnostics()))
      .includes('veldmoor: the saved game was taken from the journal'), 'the journal ahead is taken at start');
    const ahead = await page.evaluate(() => JSON.parse(localStorage.getItem('veldmoor.journal')).seq);
    assert.ok(ahead > 1000, `the journal stays ahead of IndexedDB: ${ahead}`);
    const hints = await grantReward(page);
    assert.equal(await page.evaluate(() => globalThis.veldmoor.flush()), true);
    await page.reload();
    await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
      null, { timeout: 60000 });
    assert.equal((await dump(page)).globals.totalHint, hints, 'the reward is kept');
  } finally {
    await browser.close();
    server.close();
  }
});

test('a browser that keeps nothing (private mode): one notice, not replaced by a failed save', async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE);
  try {
    const { page } = await openGame(browser, server.url, { initScript: () => {
      IDBFactory.prototype.open = () => { throw new DOMException('private', 'InvalidStateError'); };
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    } });
    // (the notice's last words, shown or gone by itself since)
    const lastNotice = () => page.evaluate(() => document.getElementById('notice').textContent);
    assert.equal(await lastNotice(), 'Your hints may not be kept on this device.');
    await grantReward(page);
    await page.evaluate(() => globalThis.veldmoor.flush());
    assert.equal(await lastNotice(), 'Your hints may not be kept on this device.');
    assert.deepEqual(await page.evaluate(() => globalThis.veldmoor.saveFailures), []);
  } finally {
    await browser.close();
    server.close();
  }
});
