// Debian's firefox-esr, driven by puppeteer-core over WebDriver BiDi (no geckodriver), headless.
// Its driver sets the viewport and the screen's density; a tap is a touch pointer of WebDriver's
// actions. It has no phone emulation beyond that (no coarse pointer, no mobile viewport).
import puppeteer from 'puppeteer-core';
import { temporaryFolder, withPageHelpers } from './common.mjs';

const FIREFOX = process.env.VELDMOOR_FIREFOX || '/usr/bin/firefox-esr';

function wrap(page, device) {
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  return withPageHelpers({
    raw: page,
    pageErrors: async () => errors.slice(),
    async goto(url) { await page.goto(url); },
    async reload() { await page.reload(); },
    async goBack() { await page.goBack(); },
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    viewportSize: async () => ({ width: device.width, height: device.height }),
    async setViewportSize(width, height) {
      device.width = width;
      device.height = height;
      await page.setViewport({ width, height, deviceScaleFactor: device.scale || 1 });
    },
    mouseClick: (x, y) => page.mouse.click(x, y),
    touchTap: (x, y) => page.touchscreen.tap(x, y),
    press: (key) => page.keyboard.press(key),
    screenshot: async () => Buffer.from(await page.screenshot()),
    bringToFront: () => page.bringToFront(),
    close: () => page.close(),
  });
}

export async function launch({ device, profileDir }) {
  const own = profileDir ? null : temporaryFolder('veldmoor-firefox-');
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', executablePath: FIREFOX, headless: true,
    // (Firefox's own sound policy: the game's audio context may stay suspended, as for a player
    // without a sound device, and the game plays on.)
    userDataDir: profileDir || own.dir,
  });
  const pages = [];
  return {
    async newPage() {
      const page = await browser.newPage();
      const size = { ...device };
      await page.setViewport({ width: size.width, height: size.height, deviceScaleFactor: size.scale || 1,
        hasTouch: !!size.touch, isMobile: !!size.mobile });
      const wrapped = wrap(page, size);
      pages.push(wrapped);
      return wrapped;
    },
    async close() {
      await browser.close();
      if (own) own.remove();
    },
  };
}
