// Debian's chromium (found on PATH, never downloaded), driven by playwright-core: headless with
// software WebGL; the only engine here whose driver emulates a phone whole (touch, its screen's
// density) and reaches the DevTools protocol.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { temporaryFolder, withPageHelpers } from './common.mjs';

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/deps.sh --web installs Debian\'s)');
}

function wrap(page) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  return withPageHelpers({
    raw: page,
    pageErrors: async () => errors.slice(),
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    goBack: () => page.goBack(),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    viewportSize: async () => page.viewportSize(),
    setViewportSize: (width, height) => page.setViewportSize({ width, height }),
    mouseClick: (x, y) => page.mouse.click(x, y),
    touchTap: (x, y) => page.touchscreen.tap(x, y),
    press: (key) => page.keyboard.press(key),
    screenshot: () => page.screenshot(),
    bringToFront: () => page.bringToFront(),
    close: () => page.close(),
  });
}

// Headless chromium with software WebGL, no network of its own, on a fresh profile (removed by
// close()) or the one given; `options`: Playwright's context options (viewport, hasTouch, ...). What
// chromium keeps beside a profile (its crash reports, which a killed renderer leaves, and its
// configuration and caches) goes to a folder of the launch's own, removed on close: nothing lands
// in the user's home.
export async function launchContext(profileDir, options) {
  const own = profileDir ? null : temporaryFolder('veldmoor-chromium-');
  const aside = temporaryFolder('veldmoor-chromium-aside-');
  const args = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', '--disable-renderer-backgrounding',
    '--disable-background-timer-throttling', `--crash-dumps-dir=${path.join(aside.dir, 'crashes')}`];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profileDir || own.dir, {
    executablePath: findChromium(), headless: true, args, ...options,
    env: { ...process.env, XDG_CONFIG_HOME: path.join(aside.dir, 'config'), XDG_CACHE_HOME: path.join(aside.dir, 'cache') },
  });
  return {
    context,
    async close() {
      await context.close();
      if (own) own.remove();
      aside.remove();
    },
  };
}

export async function launch({ device, profileDir }) {
  const browser = await launchContext(profileDir, {
    viewport: { width: device.width, height: device.height },
    hasTouch: !!device.touch, isMobile: !!device.mobile, deviceScaleFactor: device.scale || 1,
  });
  return {
    async newPage() {
      return wrap(await browser.context.newPage());
    },
    close: () => browser.close(),
  };
}
