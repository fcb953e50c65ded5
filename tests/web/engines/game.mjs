// The game in a page of any engine, in its own terms: its first frame, its scene dump, game time,
// and the way from the main menu to a level.
export { servePage } from './page_server.mjs';

// Opens the page in a new tab of `browser` and waits for the game's first frame.
export async function openGame(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await started(page);
  return page;
}

export const started = (page, timeout = 90000) => page.waitForFunction(
  () => !!(globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null), undefined,
  { timeout, what: "the game's first frame" });

export async function dump(page) {
  return JSON.parse(await page.evaluate(() => globalThis.veldmoor.dump()));
}

// The running screen's class name.
export function screenOf(d) { return d.scene.children.length ? d.scene.children[0].type : 'Scene'; }
export const stateOf = (d) => d.scene.children[0].state || {};

export function findNode(node, test) {
  if (test(node)) return node;
  for (const c of node.children || []) {
    const f = findNode(c, test);
    if (f) return f;
  }
  return null;
}

// Waits until the dump satisfies `test` (polled), returning it.
export async function waitForDump(page, test, what, timeout = 90000) {
  const end = Date.now() + timeout;
  let d;
  for (;;) {
    d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; screen ${screenOf(d)} at ${d.time}s`);
    await page.waitForTimeout(100);
  }
}

// Waits `seconds` of game time from now.
export async function waitGame(page, seconds) {
  const start = (await dump(page)).time;
  await waitForDump(page, (d) => d.time >= start + seconds, `${seconds}s of game time`, 60000 + seconds * 10000);
}

// The page's panel with buttons, or null when none shows.
export const choiceOf = (page) => page.evaluate(() => {
  const c = document.getElementById('choice');
  return c.hidden ? null : { text: c.querySelector('.text').textContent,
    buttons: [...c.querySelectorAll('button')].map((b) => b.textContent) };
});

// From the main menu to the level select of the second location (`arrive` false: until its card is
// tapped, for a card whose thumbnails cannot be had).
export async function toLevelSelect(page, { touch = false, arrive = true } = {}) {
  await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
  await page.tap(639.29, 336, { touch });  // Play
  await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
  await waitGame(page, 2.7);
  await page.tap(696.32, 384, { touch });  // the second location's card
  if (!arrive) return;
  await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
}

// On to the first level of the second location, once its pictures are in.
export async function toPlayArea(page, { touch = false } = {}) {
  await toLevelSelect(page, { touch });
  await waitGame(page, 2.6);
  // The first level's pictures arrive while the level select is up (a tap on it waits for them).
  await page.waitForFunction(() => globalThis.veldmoor.hasPart('level_2_1') === 1, undefined,
    { timeout: 90000, what: "the second location's first level" });
  await waitGame(page, 0.2);
  await page.tap(234.46, 536.75, { touch });  // the first level
  return waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
}

// The stand-in host reports a rewarded video watched; resolves with the hint count once the game
// shows the reward (the frame that granted it has run).
export async function grantReward(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const hints = () => JSON.parse(globalThis.veldmoor.dump()).globals.totalHint;
    const before = hints();
    Module._veldmoor_host_success_video();
    const look = () => (hints() !== before ? resolve(hints()) : requestAnimationFrame(look));
    requestAnimationFrame(look);
  }));
}
