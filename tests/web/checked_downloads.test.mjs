// Downloads that fail or lie, in the engines whose drivers cannot reroute a request (chromium runs
// the same cases through Playwright's routing, in downloads.test.mjs): the page server breaks the
// file itself, so the page and its service worker meet the fault as on a real network. A location's
// part or the program that does not arrive, or arrives short or altered, is tried a few times and
// never used; then a message with Retry and Back (a location) or Retry (the program).
import assert from 'node:assert/strict';
import { engineTest, PHONE, launch } from './engines/index.mjs';
import { servePage, openGame, started, screenOf, waitForDump, toLevelSelect, choiceOf } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const ENGINES = { engines: ['firefox', 'webkit'], why: 'downloads.test.mjs runs these cases through Playwright' };
const ATTEMPTS = 4;  // the page's downloads of one part before it asks the player

// The page's own tries of a part that failed, as it reports them (a browser may ask the server again
// by itself for a connection reset before any answer, so the server's count says less).
const triesOf = (page, part) => page.evaluate((name) => globalThis.veldmoor.diagnostics()
  .filter((l) => l.startsWith(`veldmoor: cannot load ${name} (try `)).length, part);

async function canvasFillsTheWindow(page) {
  const [rect, size] = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [[r.width, r.height], [innerWidth, innerHeight]].map((p) => p.map(Math.round));
  });
  assert.deepEqual(rect, size, 'the canvas keeps its size under the message');
}

const LEAVE = {
  'the Back button': (page) => page.clickElement('#choice button', 'Back'),
  'the back key': (page) => page.press('Escape'),
  "the browser's Back": (page) => page.goBack(),
};

const LOCATION_CASES = [
  { fault: 'aborted', leave: 'the Back button' },
  { fault: 'HTTP 500', leave: 'the back key' },
  { fault: 'truncated', leave: "the browser's Back" },
  { fault: 'altered bytes', leave: 'the Back button' },
];

for (const { fault, leave } of LOCATION_CASES) {
  engineTest(`a location's part ${fault}: a few tries, a message, back by ${leave}, Retry once it is whole`, ENGINES,
    async () => {
      const server = await servePage(pageDir);
      const browser = await launch({ device: PHONE });
      try {
        const page = await openGame(browser, server.url);
        const part = server.breakFiles(/\/veldmoor_thumbs_2\.[0-9a-f]+\.data$/, fault);
        await toLevelSelect(page, { touch: true, arrive: false });
        await page.waitForFunction(() => !document.getElementById('choice').hidden, undefined,
          { timeout: 60000, what: 'the message' });
        assert.deepEqual(await choiceOf(page),
          { text: 'The pictures of this place could not be loaded.', buttons: ['Retry', 'Back'] });
        await canvasFillsTheWindow(page);
        await page.waitForTimeout(2000);
        // (one more when the card's download ahead of the choice was on its way and failed)
        const tries = await triesOf(page, 'thumbs_2');
        assert.ok(tries >= ATTEMPTS && tries <= ATTEMPTS + 1, `a few tries, no storm: ${tries}`);
        assert.ok(part.requests >= tries, `each try reached the server: ${part.requests}`);
        assert.equal(await page.evaluate(() => globalThis.veldmoor.hasPart('thumbs_2')), 0, 'the bad bytes are not used');

        await LEAVE[leave](page);
        // (The card's tap never opened its level select: the back key leaves the location select.)
        await waitForDump(page, (x) => screenOf(x) === 'MainScreen', 'back at the main menu');
        // (the page hears of the screen's change at the next frame)
        await page.waitForFunction(() => document.getElementById('choice').hidden, undefined,
          { timeout: 5000, what: 'the message gone' });

        part.broken = false;
        await page.waitForTimeout(2800);
        await page.tap(639.29, 336, { touch: true });  // Play
        await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select again');
        await page.waitForTimeout(2800);
        await page.tap(696.32, 384, { touch: true });  // the same card again
        await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select again');
        await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, undefined,
          { timeout: 60000, what: 'the location' });
        assert.equal(await choiceOf(page), null);
        assert.deepEqual(await page.pageErrors(), []);
      } finally {
        await browser.close();
        await server.close();
      }
    });
}

for (const fault of ['aborted', 'truncated', 'altered bytes']) {
  engineTest(`the program ${fault}: a message with Retry, which starts the game once the network is back`, ENGINES,
    async () => {
      const server = await servePage(pageDir);
      const browser = await launch({ device: PHONE });
      try {
        const program = server.breakFiles(/\/veldmoor\.[0-9a-f]{16}\.wasm(\.gzip)?$/, fault);  // the program (packed where the browser unpacks), named by its digest
        const page = await browser.newPage();
        await page.goto(server.url);
        await page.waitForFunction(() => !document.getElementById('choice').hidden, undefined,
          { timeout: 60000, what: 'the message' });
        assert.deepEqual(await choiceOf(page), { text: 'The game could not be loaded.', buttons: ['Retry'] });
        assert.equal(await triesOf(page, 'program'), ATTEMPTS);
        assert.ok(program.requests >= ATTEMPTS, `each try reached the server: ${program.requests}`);
        assert.equal(await page.evaluate(() => globalThis.veldmoor.timings.firstFrameMs), null);
        program.broken = false;
        await page.clickElement('#choice button', 'Retry');
        await started(page);
        assert.equal(await choiceOf(page), null);
      } finally {
        await browser.close();
        await server.close();
      }
    });
}
