// Downloads tried again behind an ordinary static server and the browser's own HTTP cache: the pause
// between tries grows, every try after a bad one reaches the server (the cache keeps the bad copy),
// a download cut part-way goes on from where it stopped, "Download all locations" gets through a
// network that keeps dropping, and a download called off is no failure.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, openGame, toLevelSelect, tap, waitForDump, screenOf, waitGame, choiceText, PHONE } from './support.mjs';
import { serveHttp, FAULTS } from './http_server.mjs';

const NO_WORKER = { ...PHONE, serviceWorkers: 'block' };
const LOCATION_2 = /^\/veldmoor_thumbs_2\./;
const PAUSES_S = [0.5, 1, 2];

async function withGame(device, run) {
  const server = await serveHttp();
  const browser = await launch(null, device);
  try {
    const { page, errors } = await openGame(browser, server.url);
    await run({ server, browser, page, errors });
  } finally {
    await browser.close();
    server.close();
  }
}

test('a part that arrives altered: tries with growing pauses, each at the server, then Retry at the server too',
  () => withGame(NO_WORKER, async ({ server, page }) => {
    server.fault(LOCATION_2, 'altered bytes');  // with the file's validators: the cache keeps it
    await toLevelSelect(page, { touch: true, arrive: false });
    await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 60000 });
    const tries = server.requests.filter((r) => LOCATION_2.test(r.path));
    // (one more before them when the card's download ahead of the choice was on its way)
    assert.ok(tries.length >= 4 && tries.length <= 5, `${tries.length} tries at the server`);
    const last = tries.slice(-4);
    const gaps = last.slice(1).map((r, i) => (r.at - last[i].at) / 1000);
    gaps.forEach((gap, i) => assert.ok(gap >= PAUSES_S[i] * 0.9 && gap <= PAUSES_S[i] + 1.5,
      `pauses of about ${PAUSES_S.join(', ')} s: ${gaps.map((g) => g.toFixed(2)).join(', ')}`));

    server.heal();
    const before = server.count(LOCATION_2);
    await page.click('#choice button:text("Retry")');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
    assert.equal(server.count(LOCATION_2), before + 1, 'Retry asked the server, not the cache');
  }));

test('a part cut part-way goes on from where it stopped (a Range), and is checked whole',
  () => withGame(NO_WORKER, async ({ server, page }) => {
    let cut = false;
    server.fault(LOCATION_2, (req, res, body, answer) => {
      if (cut) return answer();
      cut = true;
      return answer({ dropAfter: 1 << 18 });
    });
    await toLevelSelect(page, { touch: true });
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
    const ranges = server.requests.filter((r) => LOCATION_2.test(r.path)).map((r) => r.headers.range || null);
    assert.ok(ranges.length >= 2 && ranges.at(-1) !== null && /^bytes=\d+-$/.test(ranges.at(-1)), ranges.join(' '));
    assert.ok(Number(/\d+/.exec(ranges.at(-1))[0]) >= 1 << 18, 'it went on past what had arrived');
  }));

test('"Download all locations" on a network that drops every quarter megabyte: it gets there, counting bytes',
  () => withGame(NO_WORKER, async ({ server, page }) => {
    server.fault(/^\/veldmoor_(thumbs_\d|level_\d_\d+|locations|play|music)\./, FAULTS.dropsAfter(1 << 18));
    const shown = [];
    await page.exposeFunction('seen', (text) => shown.push(text));
    await page.evaluate(() => {
      const button = document.getElementById('download-all');
      new MutationObserver(() => globalThis.seen(button.textContent)).observe(button, { childList: true });
    });
    await page.click('#page-menu');
    await page.click('#download-all');
    await page.waitForFunction(() => document.getElementById('download-all').textContent === 'All locations downloaded',
      null, { timeout: 240000 });
    // (each part checked whole before it counts; the game then lets go of the locations it does not show)
    const cut = server.requests.filter((r) => /^\/veldmoor_(thumbs|level)_/.test(r.path) && r.headers.range).length;
    assert.ok(cut >= 5, `the locations went on from where they stopped: ${cut} ranges`);
    const percents = shown.map((t) => /Downloading (\d+)%/.exec(t)).filter(Boolean).map((m) => Number(m[1]));
    assert.ok(percents.every((p, i) => i === 0 || p >= percents[i - 1]), percents.join(' '));
    // (A count of whole parts would show only multiples of one part's share.)
    assert.ok(percents.some((p) => ![0, 14, 29, 43, 57, 71, 86, 100].includes(p)), percents.join(' '));
  }));

test('a download ahead of the player called off by the player\'s choice is no failure',
  () => withGame(NO_WORKER, async ({ server, page }) => {
    // The first location's thumbnails (fetched ahead from the main menu on) take their time.
    server.fault(/^\/veldmoor_thumbs_1\./, (req, res, body, answer) => setTimeout(answer, 15000));
    await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
    await tap(page, 639.29, 336, { touch: true });  // Play
    await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    await waitGame(page, 2.7);
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_1') === 0, null, { timeout: 30000 });
    assert.ok(server.count(/^\/veldmoor_thumbs_1\./) >= 1, 'the first location\'s thumbnails were on their way');
    await tap(page, 696.32, 384, { touch: true });  // the second location's card
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
    // The card chosen went first: the first location's thumbnails were called off, not waited for.
    assert.equal(await page.evaluate(() => globalThis.veldmoor.hasPart('thumbs_1')), 0);
    const lines = await page.evaluate(() => globalThis.veldmoor.diagnostics());
    assert.deepEqual(lines.filter((l) => /thumbs_1/.test(l)), [], 'no failure line for the called-off download');
    assert.equal(await choiceText(page), null);
  }));
