// The page as one build, behind an ordinary static server and the browser's own HTTP cache: the
// program's script that arrives damaged or as another page is a failed start with a Retry that
// reaches the server; a build deployed while an older one is open is offered as a new version
// (never a Retry that cannot work, never two builds mixed), with or without the service worker;
// and an open page finds a new build when it becomes visible again, without leaving its screen.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync } from 'node:fs';
import {
  launch, openGame, dump, screenOf, waitForDump, toLevelSelect, choiceText, PHONE, pageConstant,
} from './support.mjs';
import { serveHttp, copyBuild, makeNextBuild, buildNames } from './http_server.mjs';

const NO_WORKER = { ...PHONE, serviceWorkers: 'block' };
const GLUE = /^\/veldmoor(\.[0-9a-f]{16})?\.js(\.gzip)?$/;  // the program's script (packed), whatever the build calls it
const ATTEMPTS = pageConstant('veldmoor_download.js', 'ATTEMPTS');  // downloads of one file before the page gives up

const started = (page) => page.waitForFunction(
  () => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null, null, { timeout: 60000 });
const choiceShown = (page, timeout = 30000) =>
  page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout });

const GLUE_CASES = [
  { fault: 'truncated', fails: true },
  { fault: 'cut short', fails: true },
  { fault: 'portal', fails: true },
  // The right bytes under the wrong type: the page checks the bytes, not the type, and starts.
  { fault: 'text/plain, nosniff', fails: false },
];

for (const { fault, fails } of GLUE_CASES) {
  test(`the program's script ${fault}: ${fails ? 'a failed start, and Retry asks the server again' : 'the game starts'}`,
    async () => {
      const server = await serveHttp();
      server.fault(GLUE, fault);
      const browser = await launch(null, NO_WORKER);
      try {
        const page = await browser.context.newPage();
        await page.goto(server.url);
        if (!fails) {
          await started(page);
          return;
        }
        await choiceShown(page);
        assert.deepEqual(await choiceText(page), { text: 'The game could not be loaded.', buttons: ['Retry'] });
        assert.equal(server.count(GLUE), ATTEMPTS);
        assert.equal(await page.evaluate(() => globalThis.veldmoor.timings.firstFrameMs), null);
        server.heal();
        await Promise.all([page.waitForEvent('load'), page.click('#choice button:text("Retry")')]);
        await started(page);
        assert.equal(server.count(GLUE), ATTEMPTS + 1, 'the script asked of the server once more');
        assert.equal(await choiceText(page), null);
      } finally {
        await browser.close();
        server.close();
      }
    });
}

// The page's own scripts and style, which index.html names with their digests.
for (const file of ['veldmoor_page.js', 'veldmoor_download.js', 'veldmoor_page.css']) {
  test(`${file} answered by a captive portal: a failed start, and Retry starts the game once the network is back`,
    async () => {
      const server = await serveHttp();
      const served = new RegExp('^/' + buildNames().names[file].replace(/\./g, '\\.') + '$');
      server.fault(served, 'portal');
      const browser = await launch(null, NO_WORKER);
      try {
        const page = await browser.context.newPage();
        await page.goto(server.url);
        await choiceShown(page);
        assert.deepEqual(await choiceText(page), { text: 'The game could not be loaded.', buttons: ['Retry'] });
        server.heal();
        const asked = server.count(served);
        await Promise.all([page.waitForEvent('load'), page.click('#choice button:text("Retry")')]);
        await started(page);
        assert.ok(server.count(served) > asked, 'asked of the server again');
      } finally {
        await browser.close();
        server.close();
      }
    });
}

// Opens build A from a server of its own, then deploys the next build over it.
async function openThenDeploy(device) {
  const dirA = copyBuild();
  const dirB = makeNextBuild(dirA);
  const server = await serveHttp({ dir: dirA });
  const browser = await launch(null, device);
  const { page, errors } = await openGame(browser, server.url);
  const buildA = buildNames(dirA).build;
  const buildB = buildNames(dirB).build;
  assert.notEqual(buildA, buildB);
  assert.equal(await page.evaluate(() => globalThis.veldmoor.build), buildA);
  return {
    server, browser, page, errors, buildA, buildB, dirB,
    deploy() { server.deploy(dirB); },
    async close() {
      await browser.close();
      server.close();
      rmSync(dirA, { recursive: true, force: true });
      rmSync(dirB, { recursive: true, force: true });
    },
  };
}

for (const worker of [false, true]) {
  test(`a build deployed while the older one plays (${worker ? 'with' : 'without'} the service worker): ` +
       'a location it renamed offers the new version, which then plays it', async () => {
    const run = await openThenDeploy(worker ? PHONE : NO_WORKER);
    try {
      const { page, server } = run;
      if (worker) await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('locations') === 1, null, { timeout: 60000 });
      run.deploy();
      await toLevelSelect(page, { touch: true, arrive: false });
      await choiceShown(page);
      assert.deepEqual(await choiceText(page), { text: 'A new version is ready.', buttons: ['Restart'] });
      // (one more when the card's download ahead of the choice was on its way)
      const asked = server.count(/^\/veldmoor_thumbs_2\./);
      assert.ok(asked >= 1 && asked <= 2, `a file that is gone is not asked for again and again: ${asked}`);

      await Promise.all([page.waitForEvent('load', { timeout: 60000 }), page.click('#choice button:text("Restart")')]);
      await started(page);
      assert.equal(await page.evaluate(() => globalThis.veldmoor.build), run.buildB);
      await toLevelSelect(page, { touch: true });
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
      assert.equal(await choiceText(page), null);
      if (worker) assert.equal((await page.evaluate(() => caches.keys())).length, 1, 'one build kept');
      assert.deepEqual(run.errors, []);
    } finally {
      await run.close();
    }
  });
}

test('a page started from the cache of an older build (its index.html kept ten minutes) gets to the new one whole',
  async () => {
    const dirA = copyBuild();
    const dirB = makeNextBuild(dirA);
    const server = await serveHttp({ dir: dirA,
      cacheControl: (p) => (p === '/' || p === '/index.html' ? 'max-age=600' : null) });
    const browser = await launch(null, NO_WORKER);
    try {
      const { page } = await openGame(browser, server.url);
      server.deploy(dirB);
      await page.goto('about:blank');
      await page.goto(server.url);
      // A's page from the cache meets B's server: a file of A gone (a failed start with Retry, or
      // the offer of the new version), or A whole from the cache, which finds B and offers it.
      // Never A's page on B's files; the player's one tap gets B.
      const offer = await page.waitForFunction(() => {
        if (!document.getElementById('update').hidden) return '#update';
        return document.getElementById('choice').hidden ? null : '#choice button';
      }, null, { timeout: 60000 });
      await Promise.all([page.waitForEvent('load', { timeout: 60000 }), page.click(await offer.jsonValue())]);
      await started(page);
      assert.equal(await page.evaluate(() => globalThis.veldmoor.build), buildNames(dirB).build);
    } finally {
      await browser.close();
      server.close();
      rmSync(dirA, { recursive: true, force: true });
      rmSync(dirB, { recursive: true, force: true });
    }
  });

test('an open page finds a new build when it is shown again, and offers it without leaving its screen', async () => {
  const run = await openThenDeploy(PHONE);
  try {
    const { page } = run;
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    assert.equal(await page.isVisible('#update'), false);
    run.deploy();
    // Put away, then shown again, as the browser tells the page (headless tabs stay visible).
    for (const hidden of [true, false]) {
      await page.evaluate((h) => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
    }
    await page.waitForSelector('#update', { state: 'visible', timeout: 60000 });
    assert.equal(screenOf(await dump(page)), 'MainScreen');
    assert.equal(await choiceText(page), null, 'nothing covers the game');
  } finally {
    await run.close();
  }
});

test('a file missing from the very build the server has: an ordinary failure with Retry, not a new version', async () => {
  const server = await serveHttp();
  const browser = await launch(null, NO_WORKER);
  try {
    const { page } = await openGame(browser, server.url);
    server.fault(/^\/veldmoor_thumbs_2\./, 'HTTP 404');
    await toLevelSelect(page, { touch: true, arrive: false });
    await choiceShown(page);
    assert.deepEqual(await choiceText(page),
      { text: 'The pictures of this place could not be loaded.', buttons: ['Retry', 'Back'] });
    server.heal();
    await page.click('#choice button:text("Retry")');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
  } finally {
    await browser.close();
    server.close();
  }
});
