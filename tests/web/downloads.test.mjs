// Downloads that fail or lie, on a phone: a location's part or the program that does not arrive, or
// arrives short or altered, is tried a few times with a pause and never used; then a message with
// Retry and Back (real buttons) lets the player go back, by the button, the back key or the
// browser's Back, and choose the place again later, or try once more.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  launch, servePage, openGame, dump, screenOf, waitForDump, toLevelSelect, tap, choiceText, PHONE, pageConstant,
} from './support.mjs';

// The page's service worker would fetch the parts itself, out of the test's reach: these tests
// break the network under the page, so the worker stays out.
const PHONE_WITHOUT_WORKER = { ...PHONE, serviceWorkers: 'block' };
const ATTEMPTS = pageConstant('veldmoor_download.js', 'ATTEMPTS');  // downloads of one part before it asks the player

// How a response goes wrong.
const FAULTS = {
  aborted: (route) => route.abort('connectionreset'),
  'HTTP 500': (route) => route.fulfill({ status: 500, body: 'no' }),
  truncated: async (route) => {
    const response = await route.fetch();
    const body = await response.body();
    await route.fulfill({ response, body: body.subarray(0, body.length >> 1) });
  },
  'altered bytes': async (route) => {
    const response = await route.fetch();
    const body = Buffer.from(await response.body());
    for (let i = 0; i < 64; i++) body[(body.length >> 1) + i] ^= 0x5a;  // the right length, other bytes
    await route.fulfill({ response, body });
  },
};

// Serves `file` with `fault` while `state.broken`, counting requests.
async function breakFile(page, file, fault) {
  const state = { broken: true, requests: 0 };
  await page.route('**/' + file, (route) => {
    state.requests += 1;
    return state.broken ? FAULTS[fault](route) : route.continue();
  });
  return state;
}

async function canvasFillsTheWindow(page) {
  const [rect, size] = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return [[r.width, r.height], [innerWidth, innerHeight]];
  });
  assert.deepEqual(rect, size, 'the canvas keeps its size under the message');
}

const LEAVE = {
  'the Back button': (page) => page.click('#choice button:text("Back")'),
  'the back key': (page) => page.keyboard.press('Escape'),
  "the browser's Back": (page) => page.goBack(),
};

const LOCATION_CASES = [
  { fault: 'aborted', leave: 'the Back button' },
  { fault: 'HTTP 500', leave: 'the back key' },
  { fault: 'truncated', leave: "the browser's Back" },
  { fault: 'altered bytes', leave: 'the Back button' },
];

for (const { fault, leave } of LOCATION_CASES) {
  test(`a location's part ${fault}: a few tries, a message, back by ${leave}, chosen again later`, async () => {
    const server = await servePage();
    const browser = await launch(null, PHONE_WITHOUT_WORKER);
    try {
      const { page, errors } = await openGame(browser, server.url);
      const part = await breakFile(page, 'veldmoor_thumbs_2.*.data', fault);
      await toLevelSelect(page, { touch: true, arrive: false });
      await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 30000 });
      assert.deepEqual(await choiceText(page),
        { text: 'The pictures of this place could not be loaded.', buttons: ['Retry', 'Back'] });
      await canvasFillsTheWindow(page);
      await page.waitForTimeout(2000);
      // (one more when the card's download ahead of the choice was on its way and failed)
      assert.ok(part.requests >= ATTEMPTS && part.requests <= ATTEMPTS + 1, `a few tries, no storm: ${part.requests}`);
      assert.equal(await page.evaluate(() => globalThis.veldmoor.hasPart('thumbs_2')), 0, 'the bad bytes are not used');

      await LEAVE[leave](page);
      // (The card's tap never opened its level select: the back key leaves the location select.)
      await waitForDump(page, (x) => screenOf(x) === 'MainScreen', 'back at the main menu');
      // (The page hears of the screen the game shows at the game's next frame, so the message goes
      // then; a dump read between the two frames already shows the main menu.)
      await page.waitForFunction(() => document.getElementById('choice').hidden, null, { timeout: 10000 });
      assert.equal(await choiceText(page), null, 'the message has gone');

      part.broken = false;
      await page.waitForTimeout(2800);
      await tap(page, 639.29, 336, { touch: true });  // Play
      await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select again');
      await page.waitForTimeout(2800);
      await tap(page, 696.32, 384, { touch: true });  // the same card again
      await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select again');
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
      assert.equal(await choiceText(page), null);
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      server.close();
    }
  });
}

test("a location's part that fails, then Retry once the network is back: the card's tap opens its level select", async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE_WITHOUT_WORKER);
  try {
    const { page } = await openGame(browser, server.url);
    const part = await breakFile(page, 'veldmoor_thumbs_2.*.data', 'aborted');
    await toLevelSelect(page, { touch: true, arrive: false });
    await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 30000 });
    part.broken = false;
    await page.click('#choice button:text("Retry")');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
    assert.equal(await choiceText(page), null);
    await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
  } finally {
    await browser.close();
    server.close();
  }
});

for (const fault of ['aborted', 'truncated', 'altered bytes']) {
  test(`the program ${fault}: a message with Retry, which starts the game once the network is back`, async () => {
    const server = await servePage();
    const browser = await launch(null, PHONE_WITHOUT_WORKER);
    try {
      const page = await browser.context.newPage();
      const program = await breakFile(page, 'veldmoor.*.wasm.gzip', fault);
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 30000 });
      assert.deepEqual(await choiceText(page), { text: 'The game could not be loaded.', buttons: ['Retry'] });
      assert.equal(program.requests, ATTEMPTS);
      assert.equal(await page.evaluate(() => globalThis.veldmoor.timings.firstFrameMs), null);
      program.broken = false;
      await page.click('#choice button:text("Retry")');
      await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
        null, { timeout: 60000 });
      assert.equal(await choiceText(page), null);
    } finally {
      await browser.close();
      server.close();
    }
  });
}

test("the location select's part that cannot be had: after Play, a message with Retry and no storm; Retry once the network is back",
  async () => {
    const server = await servePage();
    const browser = await launch(null, PHONE_WITHOUT_WORKER);
    try {
      const page = await browser.context.newPage();
      const part = await breakFile(page, 'veldmoor_locations.*.data', 'aborted');
      await page.goto(server.url);
      await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
        null, { timeout: 60000 });
      await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
      await tap(page, 639.29, 336, { touch: true });  // Play
      await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 30000 });
      assert.deepEqual(await choiceText(page),
        { text: 'The pictures of the game could not be loaded.', buttons: ['Retry', 'Back'] });
      const asked = part.requests;
      assert.equal(asked, ATTEMPTS);
      await page.waitForTimeout(3000);
      assert.equal(part.requests, asked, 'not asked again until Retry');
      part.broken = false;
      await page.click('#choice button:text("Retry")');
      await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
      assert.equal(await choiceText(page), null);
    } finally {
      await browser.close();
      server.close();
    }
  });

test('the music that cannot be had: a message with Retry and Play on, the game goes on, Retry once the network is back',
  async () => {
    const server = await servePage();
    const browser = await launch(null, PHONE_WITHOUT_WORKER);
    try {
      const page = await browser.context.newPage();
      const part = await breakFile(page, 'veldmoor_music.*.data', 'aborted');
      await page.goto(server.url);
      await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 60000 });
      assert.deepEqual(await choiceText(page),
        { text: 'The music could not be loaded.', buttons: ['Retry', 'Play on'] });
      assert.equal(part.requests, ATTEMPTS);
      await page.waitForFunction(() => globalThis.veldmoor.hasPart('locations') === 1, null, { timeout: 60000 });
      part.broken = false;
      await page.click('#choice button:text("Retry")');
      assert.equal(await choiceText(page), null);
      for (let i = 0; i < 300 && part.requests === ATTEMPTS; i++) await page.waitForTimeout(100);
      assert.equal(part.requests, ATTEMPTS + 1, 'Retry asks for the music once more');
      await page.waitForTimeout(1500);
      assert.equal(await choiceText(page), null, 'the music arrived: no message again');
      await tap(page, 639.29, 336, { touch: true });  // Play: the game went on meanwhile
      await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
    } finally {
      await browser.close();
      server.close();
    }
  });

test("a location's part on a device that is offline: the message says so, and Retry once online plays on", async () => {
  const server = await servePage();
  const browser = await launch(null, PHONE_WITHOUT_WORKER);
  try {
    const { page } = await openGame(browser, server.url);
    // (what the first frame fetches ahead, up to the shared part, is in: the music's own message is not this test's)
    await page.waitForFunction(() => ['locations', 'music', 'play'].every((p) => globalThis.veldmoor.hasPart(p) === 1),
      null, { timeout: 60000 });
    await browser.context.setOffline(true);
    await toLevelSelect(page, { touch: true, arrive: false });
    await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 30000 });
    assert.deepEqual(await choiceText(page), {
      text: 'The pictures of this place could not be loaded: this device is offline.', buttons: ['Retry', 'Back'] });
    await browser.context.setOffline(false);
    await page.click('#choice button:text("Retry")');
    await page.waitForFunction(() => globalThis.veldmoor.hasPart('thumbs_2') === 1, null, { timeout: 60000 });
    assert.equal(await choiceText(page), null);
  } finally {
    await browser.close();
    server.close();
  }
});
