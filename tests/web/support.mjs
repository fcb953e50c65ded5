// Shared by the browser tests and the benchmark page: Debian's chromium (found on PATH, never
// downloaded) driven by playwright-core, the page served from build-web/web by a plain static file
// server on 127.0.0.1, and helpers that speak in the game's design points and read its scene dump.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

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

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/deps.sh --web installs Debian\'s)');
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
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

// Headless chromium with software WebGL, no network of its own, a fresh profile each time (or the
// one given, to see what a closed and reopened browser keeps). What chromium keeps beside a profile
// (its crash reports, which a killed renderer leaves, and its configuration and caches) goes to a
// folder of the launch's own, removed on close: nothing lands in the user's home.
// `device`: playwright's context options (viewport, hasTouch, isMobile, deviceScaleFactor).
export async function launch(profileDir, device = { viewport: { width: 1024, height: 768 } }) {
  const ownProfile = !profileDir;
  const userDataDir = profileDir || mkdtempSync(path.join(tmpdir(), 'veldmoor-chromium-'));
  const aside = mkdtempSync(path.join(tmpdir(), 'veldmoor-chromium-aside-'));
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling', `--crash-dumps-dir=${path.join(aside, 'crashes')}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: findChromium(), headless: true, args, ...device,
    env: { ...process.env, XDG_CONFIG_HOME: path.join(aside, 'config'), XDG_CACHE_HOME: path.join(aside, 'cache') },
  });
  return {
    context,
    async close() {
      await context.close();
      if (ownProfile) rmSync(userDataDir, { recursive: true, force: true });
      rmSync(aside, { recursive: true, force: true });
    },
  };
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

export async function dump(page) {
  const text = await page.evaluate(() => globalThis.veldmoor.dump());
  return JSON.parse(text);
}

// The running screen's class name.
export function screenOf(d) { return d.scene.children.length ? d.scene.children[0].type : 'Scene'; }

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

// Opens a further tab of the game beside those open (it may not reach a first frame).
export async function openTab(browser, url) {
  const page = await browser.context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.bringToFront();
  await page.goto(url);
  return { page, errors };
}

// From the main menu to the level select of the second location (touch taps on a phone).
export async function toLevelSelect(page, { touch = false } = {}) {
  await waitForDump(page, (x) => screenOf(x) === 'MainScreen' && x.time >= 3, 'the main menu');
  await tap(page, 639.29, 336, { touch });  // Play
  await waitForDump(page, (x) => screenOf(x) === 'LevelScreen', 'the location select');
  await waitGame(page, 2.7);
  await tap(page, 696.32, 384, { touch });  // the second location's card
  await waitForDump(page, (x) => screenOf(x) === 'SubLevelScreen', 'the level select');
}

// On to the first level of the second location, once its pictures are in.
export async function toPlayArea(page, { touch = false } = {}) {
  await toLevelSelect(page, { touch });
  await waitGame(page, 2.6);
  await page.waitForFunction(() => globalThis.veldmoor.hasLocation(2) === 1, null, { timeout: 90000 });
  await waitGame(page, 0.2);
  await tap(page, 234.46, 536.75, { touch });  // the first level
  await waitForDump(page, (x) => screenOf(x).startsWith('Playarea'), 'the play area');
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
