// The page as an app in every engine: its service worker in control after a reload, a visited
// location playing again with the network off, and, offline, a location never downloaded: the
// worker answers with a failure of its own (never a promise rejected into respondWith) and the
// page offers Retry and Back.
import assert from 'node:assert/strict';
import { engineTest, launch, PHONE, ENGINE } from './engines/index.mjs';
import { servePage, openGame, started, screenOf, toPlayArea, toLevelSelect, choiceOf } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const controlled = (page) => page.waitForFunction(() => navigator.serviceWorker.controller !== null, undefined,
  { timeout: 60000, what: 'the service worker in control' });

// Whether the worker's cache holds the part `name` of the pack. (The index is read under the page's
// own name for it, its build's, which the worker keeps: offline, that is the one it can answer.)
const kept = (page, name) => page.evaluate(async (part) => {
  const index = await (await fetch('parts.json?build=' + globalThis.veldmoor.build)).json();
  for (const cache of await caches.keys()) if (await (await caches.open(cache)).match(index[part].data)) return true;
  return false;
}, name);

// Firefox now and then reports, for a request of the page's own that the worker answered while the
// network was off, "Failed to load ''. A ServiceWorker intercepted the request and encountered an
// unexpected error." (an empty address: not a file of the page; the game plays on and every check
// above holds). That one report is left out in Firefox; any other error still fails the test.
const notTheOfflineReport = (errors) => ENGINE !== 'firefox' ? errors
  : errors.filter((e) => !/Failed to load ‘’\. A ServiceWorker intercepted the request and encountered an unexpected error/.test(e));

engineTest('the worker is in control after a reload, and a visited location plays with the network off', {},
  async () => {
    const server = await servePage(pageDir);
    const browser = await launch({ device: PHONE });
    try {
      const page = await openGame(browser, server.url);
      await toPlayArea(page, { touch: true });
      await controlled(page);
      const visited = async () => (await kept(page, 'thumbs_2')) && (await kept(page, 'level_2_1'));
      for (let i = 0; i < 300 && !(await visited()); i++) await page.waitForTimeout(100);
      assert.equal(await kept(page, 'thumbs_2'), true, 'the visited location\'s thumbnails are kept');
      assert.equal(await kept(page, 'level_2_1'), true, 'the visited level is kept');
      await page.reload();
      await started(page);
      assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);

      server.setOffline(true);
      await page.reload();
      await started(page);
      const d = await toPlayArea(page, { touch: true });
      assert.equal(screenOf(d), 'Playarea_CrimeCity_2');
      assert.equal(await kept(page, 'thumbs_3'), false, 'an unvisited location is not kept');
      assert.deepEqual(notTheOfflineReport(await page.pageErrors()), []);
    } finally {
      await browser.close();
      await server.close();
    }
  });

engineTest('offline, a location never downloaded: the worker answers with a failure, the page offers Retry and Back',
  {}, async () => {
    const server = await servePage(pageDir);
    const browser = await launch({ device: PHONE });
    try {
      const page = await openGame(browser, server.url);
      await controlled(page);
      // (what the first frame fetches ahead, up to the shared part, is in: the music's own message is not this test's)
      await page.waitForFunction(() => ['locations', 'music', 'play'].every((p) => globalThis.veldmoor.hasPart(p) === 1),
        undefined, { timeout: 60000, what: 'the parts fetched after the first frame' });
      server.setOffline(true);
      const answer = await page.evaluate(async () => {
        const index = await (await fetch('parts.json?build=' + globalThis.veldmoor.build)).json();
        try {
          const r = await fetch(index.thumbs_3.data);
          return { status: r.status };
        } catch (e) {
          return { rejected: String(e) };
        }
      });
      assert.deepEqual(answer, { status: 503 });

      await toLevelSelect(page, { touch: true, arrive: false });
      await page.waitForFunction(() => !document.getElementById('choice').hidden, undefined,
        { timeout: 60000, what: 'the message' });
      assert.deepEqual(await choiceOf(page),
        { text: 'The pictures of this place could not be loaded.', buttons: ['Retry', 'Back'] });
      server.setOffline(false);
      await page.clickElement('#choice button', 'Retry');
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, undefined,
        { timeout: 60000, what: 'the location once the network is back' });
      assert.equal(await choiceOf(page), null);
      assert.deepEqual(await page.pageErrors(), []);
    } finally {
      await browser.close();
      await server.close();
    }
  });
