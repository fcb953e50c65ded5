// Shared by the tests that only Playwright can drive and the benchmark page: Debian's chromium
// (found on PATH, never downloaded) driven by playwright-core, the page served from build-web/web
// by a plain static file server on 127.0.0.1, and helpers that speak in the game's design points
// and read its scene dump.
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchContext } from './engines/chromium.mjs';
// The game's own helpers serve a Playwright page as they serve the driver layer's.
import { dump, screenOf, findNode, waitForDump, waitGame, grantReward } from './engines/game.mjs';
import { freePort } from './engines/free_port.mjs';

export { dump, screenOf, findNode, waitForDump, waitGame, grantReward };

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, '../..');
export const pageDir = process.env.VELDMOOR_WEB_DIR || path.join(root, 'build-web/web');
export const DESIGN = { width: 1024, height: 768 };

// A number the page's code defines (`const NAME = N;` in web/page/FILE), read from it so that a test
// follows the page rather than a copy of the number.
export function pageConstant(file, name) {
  const text = readFileSync(path.join(root, 'web/page', file), 'utf8');
  const found = text.match(new RegExp(`\\bconst ${name} = ([0-9]+);`));
  if (!found) throw new Error(`web/page/${file} defines no const ${name}`);
  return Number(found[1]);
}

// A plain static file server (no special headers, so no cross-origin isolation and no threads), of
// the built page or of another folder.
export async function servePage(dir = pageDir) {
  const port = await freePort();
  const server = spawn('python3', ['-m', 'http.server', '--bind', '127.0.0.1', '--directory', dir, String(port)],
    { stdio: 'ignore' });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; i < 100; i++) {
    try {
      const r = await fetch(url);
      if (r.ok) break;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  return { url, close: () => server.kill() };
}

// Headless chromium (engines/chromium.mjs: software WebGL, no network of its own, its crash reports
// and caches in a folder of the launch's own), on a fresh profile each time or the one given, to see
// what a closed and reopened browser keeps. `device`: playwright's context options (viewport,
// hasTouch, isMobile, deviceScaleFactor).
export function launch(profileDir, device = { viewport: { width: 1024, height: 768 } }) {
  return launchContext(profileDir, device);
}

// Opens the page in a new tab and waits for the game's first frame. `initScript` runs in the page
// before its own scripts (a stand-in for what the browser offers).
export async function openGame(browser, url, { initScript } = {}) {
  const page = await browser.context.newPage();
  // Only this tab is open, and in front: a tab behind another counts as hidden.
  for (const other of browser.context.pages()) if (other !== page) await other.close();
  await page.bringToFront();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  if (initScript) await page.addInitScript(initScript);
  await page.goto(url);
  await page.waitForFunction(() => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null,
    null, { timeout: 60000 });
  return { page, errors };
}

// A design point (origin bottom left) in the page's CSS pixels (the canvas fills the window).
export async function toPage(page, x, y) {
  const size = page.viewportSize();
  return { x: (x * size.width) / DESIGN.width, y: ((DESIGN.height - y) * size.height) / DESIGN.height };
}

// A tap at a design point: real mouse events, or a touch tap on a phone.
export async function tap(page, x, y, { touch = false } = {}) {
  const p = await toPage(page, x, y);
  if (touch) await page.touchscreen.tap(p.x, p.y);
  else await page.mouse.click(p.x, p.y);
}

// A phone held sideways.
export const PHONE = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true };

// From the main menu to the level select of the second location (`arrive` false: until its card is
// tapped, for a card whose thumbnails cannot be had) (touch taps on a phone).
export async function toLevelSelect(page, { touch = false, arrive = true } = {}) {
  await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
  await tap(page, 639.29, 336, { touch });  // Play
  await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
  await waitGame(page, 2.7);
  await tap(page, 696.32, 384, { touch });  // the second location's card
  if (!arrive) return;
  await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
}

// On to the first level of the second location, once its pictures are in.
export async function toPlayArea(page, { touch = false } = {}) {
  await toLevelSelect(page, { touch });
  await waitGame(page, 2.6);
  await page.waitForFunction(() => globalThis.veldmoor.hasPart('level_2_1') === 1, null, { timeout: 90000 });
  await waitGame(page, 0.2);
  await tap(page, 234.46, 536.75, { touch });  // the first level
  await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
}

// Records every request of a browser context; `before(time)` then gives the bytes of the responses
// to the requests made before `time` (the wall clock, as the page's Date.now()), as the server sent
// them, and their paths.
export function recordRequests(context) {
  const requests = [];
  context.on('request', (r) => requests.push(r));
  // `promise`, or `fallback` once `ms` have passed without it.
  const within = (promise, ms, fallback) =>
    Promise.race([promise, new Promise((resolve) => setTimeout(() => resolve(fallback), ms))]);
  return {
    async before(time) {
      let bytes = 0;
      const paths = [];
      for (const r of requests) {
        // A request still unanswered long after `time` (one the page calls off or a worker holds)
        // was no part of what came before it.
        const response = await within(r.response(), 10000, null);
        if (!response || r.timing().startTime > time) continue;
        if (!(await within(response.finished().then(() => true), 10000, false))) {
          paths.push(new URL(r.url()).pathname + ' (unfinished)');
          continue;
        }
        bytes += (await r.sizes()).responseBodySize;
        paths.push(new URL(r.url()).pathname);
      }
      return { bytes, paths };
    },
  };
}

// The page's message with buttons, as the player sees it (null when none shows).
export function choiceText(page) {
  return page.evaluate(() => {
    const c = document.getElementById('choice');
    return c.hidden ? null : { text: c.querySelector('.text').textContent,
      buttons: [...c.querySelectorAll('button')].map((b) => b.textContent) };
  });
}
