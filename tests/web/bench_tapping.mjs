// A player on a slow phone network who taps at once, for the page's benchmark: a phone's profile
// (915 x 412 CSS pixels at 2.625 device pixels each, the CPU slowed 4x), a fresh profile with no
// service worker (each run cold), the slow network. The player taps Play the moment the main menu
// takes taps, the first location's card the moment the location select does, the first level's
// thumbnail the moment the level select does. Read from the outside only: the scene dump after each
// of the game's frames (which screen runs, the game's time), the page's note of the game's loading
// overlay (veldmoor.timings.overlayMs and overlaySince), and the browser's record of the network.
// Nothing here knows how the pack is cut into parts.
import { launch, toPage } from './support.mjs';
import { SLOW, START_TRIPS, emulate, linkMs, recordResponses } from './bench_network.mjs';

export const PHONE = { viewport: { width: 915, height: 412 }, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true };

// Every screen takes no tap for its first 2.0 s (the pause popup aside); then the game's own waits
// after a tap on the way: Play 0.6 s, a location's card 0.5 s, a level's thumbnail 0.5 s.
export const DESIGN = { listensAfter: 2.0, play: 0.6, card: 0.5, thumbnail: 0.5 };

const PLAY = [639.29, 336];
const FIRST_CARD = [327.68, 384];
const FIRST_THUMBNAIL = [234.46, 536.75];

// Run in the page before its own scripts: after each of the game's frames, the running screen and
// the game's time from the scene dump; for each screen as it came, when it showed, when it first
// showed with no loading overlay over it, and when it began to take taps (its first `listensAfter`
// seconds of game time over, and no loading overlay over it, which holds input), on the page's
// clock (performance.now(), ms from the navigation's start); each touch's start, with the time the
// overlay had shown in all by then.
function watchScreens(listensAfter) {
  const watch = { origin: performance.timeOrigin, screens: [], touches: [], lastTime: 0, frames: 0, ownMs: 0 };
  globalThis.veldmoorBench = watch;
  const overlayMs = (now) => {
    const t = globalThis.veldmoor.timings;
    return t.overlayMs + (t.overlaySince !== null ? now - t.overlaySince : 0);
  };
  watch.overlayMs = () => overlayMs(performance.now());
  addEventListener('touchstart', () => {
    const now = performance.now();
    watch.touches.push({ at: now, time: watch.lastTime, overlayMs: overlayMs(now) });
  }, { capture: true, passive: true });
  const afterFrame = () => {
    const begun = performance.now();
    const text = globalThis.veldmoor.dump();
    const now = performance.now();
    const time = Number(/"time":([-0-9.e]+)/.exec(text)[1]);
    const found = /"scene":\{"type":"\w+"[^{]*?"children":\[\{"type":"(\w+)"/.exec(text);
    const type = found ? found[1] : 'Scene';
    watch.lastTime = time;
    let screen = watch.screens[watch.screens.length - 1];
    if (!screen || screen.type !== type) {
      screen = { type, shownAt: now, shownTime: time, clearAt: null, listensAt: null, overlayMsAtListening: null };
      watch.screens.push(screen);
    }
    const overlay = globalThis.veldmoor.timings.overlaySince !== null;
    if (screen.clearAt === null && !overlay) screen.clearAt = now;
    if (screen.listensAt === null && !overlay && time >= screen.shownTime + listensAfter - 1e-6) {
      screen.listensAt = now;
      screen.overlayMsAtListening = overlayMs(now);
    }
    watch.frames += 1;
    watch.ownMs += performance.now() - begun;  // what this watching costs a frame
  };
  const hook = () => {
    const api = globalThis.veldmoor;
    if (globalThis.Module && api && api.timings && api.timings.firstFrameMs !== null) {
      Module.postMainLoop = afterFrame;
      afterFrame();
    } else {
      requestAnimationFrame(hook);
    }
  };
  requestAnimationFrame(hook);
}

// Waits until `type` is the running screen and takes taps; gives its record.
async function untilItListens(page, type, timeout) {
  const found = await page.waitForFunction((t) => {
    const s = globalThis.veldmoorBench.screens;
    const last = s[s.length - 1];
    return last && last.type.startsWith(t) && last.listensAt !== null ? last : null;
  }, type, { timeout, polling: 'raf' });
  return found.jsonValue();
}

// Taps `point` on `type` the moment it takes taps, and again if the tap came a frame too soon (no
// next screen and no loading overlay within a second of game time); gives the time of the tap
// that took, with the overlay's time in all by then, and how many taps were lost.
async function tapAtOnce(page, type, point, next, timeout) {
  let lost = 0;
  for (;;) {
    await untilItListens(page, type, timeout);
    const before = (await page.evaluate(() => globalThis.veldmoorBench.touches.length));
    const p = await toPage(page, ...point);
    await page.touchscreen.tap(p.x, p.y);
    const took = await page.waitForFunction(({ t, n }) => {
      const w = globalThis.veldmoorBench;
      if (w.screens[w.screens.length - 1].type.startsWith(t)) return 'next';
      if (globalThis.veldmoor.timings.overlaySince !== null) return 'held';
      return w.touches.length > n && w.lastTime > w.touches[n].time + 1.0 ? 'lost' : null;
    }, { t: next, n: before }, { timeout: 300000, polling: 'raf' });
    const outcome = await took.jsonValue();
    if (outcome === 'lost') {
      lost += 1;
      if (lost > 5) throw new Error(`taps on ${type} go nowhere`);
      continue;
    }
    const touch = await page.evaluate((n) => globalThis.veldmoorBench.touches[n], before);
    return { ...touch, lost };
  }
}

// One cold run over `network` (the slow one unless given): the moments of the path, on the page's
// clock, and the bytes behind them.
export async function tappingAtOnce(url, network = SLOW) {
  const browser = await launch(null, { ...PHONE, serviceWorkers: 'block' });
  try {
    const page = await browser.context.newPage();
    for (const other of browser.context.pages()) if (other !== page) await other.close();
    await page.bringToFront();
    const cdp = await emulate(browser.context, page, network);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    const responses = recordResponses(browser.context);
    await page.addInitScript(watchScreens, DESIGN.listensAfter);
    await page.goto(url);
    const wait = 600000;
    const play = await tapAtOnce(page, 'MainScreen', PLAY, 'LevelScreen', wait);
    const card = await tapAtOnce(page, 'LevelScreen', FIRST_CARD, 'SubLevelScreen', wait);
    const thumbnail = await tapAtOnce(page, 'SubLevelScreen', FIRST_THUMBNAIL, 'Playarea', wait);
    const level = await untilItListens(page, 'Playarea', wait);
    const { origin, screens, frames, ownMs } = await page.evaluate(() => globalThis.veldmoorBench);
    const first = (type) => screens.find((s) => s.type.startsWith(type));
    const menu = first('MainScreen'), select = first('LevelScreen');
    const wall = (at) => origin + at;
    return {
      menuShown: menu.shownAt, menuListens: menu.listensAt,
      play, card, thumbnail, selectShown: select.shownAt,
      levelShown: level.shownAt, levelClear: level.clearAt, levelListens: level.listensAt,
      overlayMs: level.overlayMsAtListening - play.overlayMs,
      overlaySteps: [card.overlayMs - play.overlayMs, thumbnail.overlayMs - card.overlayMs,
        level.overlayMsAtListening - thumbnail.overlayMs],
      lostTaps: play.lost + card.lost + thumbnail.lost, watchMsPerFrame: ownMs / frames,
      bytesToMenu: await responses.bytesBetween(0, wall(menu.shownAt)),
      bytesToLevel: await responses.bytesBetween(0, wall(level.clearAt)),
      bytesFromSelect: await responses.bytesBetween(wall(select.shownAt), wall(level.clearAt)),
    };
  } finally {
    await browser.close();
  }
}

// The floors of one run's figures (ms): the link's time for the bytes the page took and the game's
// own waits on the way.
export function tappingFloors(run, network = SLOW) {
  const waits = 4 * DESIGN.listensAfter + DESIGN.play + DESIGN.card + DESIGN.thumbnail;
  const menu = linkMs(network, run.bytesToMenu, START_TRIPS);
  return {
    open: Math.max(menu + waits * 1000, linkMs(network, run.bytesToLevel, START_TRIPS) + DESIGN.listensAfter * 1000),
    // From the card's tap: the level's pictures come at the earliest a link's time for what the page
    // took after the location select showed, and not before the game's own waits.
    cardPictures: Math.max((DESIGN.card + DESIGN.listensAfter + DESIGN.thumbnail) * 1000,
      run.selectShown + linkMs(network, run.bytesFromSelect) - run.card.at),
    cardPlayable: Math.max((DESIGN.card + 2 * DESIGN.listensAfter + DESIGN.thumbnail) * 1000,
      run.selectShown + linkMs(network, run.bytesFromSelect) + DESIGN.listensAfter * 1000 - run.card.at),
  };
}
