// Debian's WebKitGTK (the engine of every iPhone browser): its MiniBrowser driven through
// WebKitWebDriver by selenium-webdriver, on an Xvfb display of its own. The browser's data (its
// IndexedDB, caches, service workers) lives in a fresh home folder. Its driver has no touch (a
// touch action arrives as mouse events) and no phone emulation: the window is sized to the viewport.
// Its sound policy is WebKit's own: the audio context waits for the first click, and the game plays on.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { Builder, Key, Origin } from 'selenium-webdriver';
import { callSource, temporaryFolder, withPageHelpers } from './common.mjs';
import { startXvfb } from './xvfb.mjs';
import { freePort } from './free_port.mjs';

const MINIBROWSER = process.env.VELDMOOR_MINIBROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const KEYS = { Escape: Key.ESCAPE, Backspace: Key.BACK_SPACE, Enter: Key.ENTER };

async function waitForDriver(url) {
  for (let i = 0; i < 200; i++) {
    try {
      if ((await fetch(url + '/status')).ok) return;
    } catch { /* not up yet */ }
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('WebKitWebDriver did not answer');
}

// The page's uncaught errors, kept by a listener the page server puts in ahead of the page's scripts.
const readErrors = () => (globalThis.veldmoorTestErrors ? globalThis.veldmoorTestErrors.splice(0) : []);

export async function launch({ device, profileDir }) {
  const own = profileDir ? null : temporaryFolder('veldmoor-webkit-');
  const home = profileDir || own.dir;
  for (const d of ['data', 'cache', 'config']) mkdirSync(path.join(home, d), { recursive: true });
  const x = await startXvfb();
  const port = await freePort();
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: x.display, HOME: home, XDG_DATA_HOME: path.join(home, 'data'),
      XDG_CACHE_HOME: path.join(home, 'cache'), XDG_CONFIG_HOME: path.join(home, 'config'),
      MESA_SHADER_CACHE_DISABLE: 'true' },
  });
  const server = `http://127.0.0.1:${port}`;
  let driver;
  try {
    await waitForDriver(server);
    driver = await new Builder().usingServer(server).withCapabilities({
      browserName: 'MiniBrowser',
      'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
    }).build();
    await driver.manage().setTimeouts({ script: 120000, pageLoad: 120000 });
  } catch (e) {
    driverProcess.kill();
    await x.close();
    if (own) own.remove();
    throw e;
  }
  let current = null;  // the window handle the driver is on
  const focus = async (handle) => {
    if (current !== handle) await driver.switchTo().window(handle);
    current = handle;
  };

  async function sizeWindow(handle, width, height) {
    await focus(handle);
    // The window's frame is around the viewport: set, measure, set again with the difference.
    await driver.manage().window().setRect({ x: 0, y: 0, width, height });
    for (let i = 0; i < 3; i++) {
      const inner = await driver.executeScript('return [innerWidth, innerHeight]');
      if (inner[0] === width && inner[1] === height) return;
      const rect = await driver.manage().window().getRect();
      await driver.manage().window().setRect({ width: rect.width + width - inner[0], height: rect.height + height - inner[1] });
    }
  }

  function wrap(handle, size) {
    const errors = [];
    const keepErrors = async () => {
      try {
        errors.push(...(await driver.executeScript(`return (${readErrors})()`)));
      } catch { /* a page between documents */ }
    };
    const page = withPageHelpers({
      async goto(url) { await focus(handle); await keepErrors(); await driver.get(url); },
      async reload() { await focus(handle); await keepErrors(); await driver.navigate().refresh(); },
      async goBack() { await focus(handle); await driver.navigate().back(); },
      async evaluate(fn, arg) {
        await focus(handle);
        const answer = await driver.executeAsyncScript(
          'const done = arguments[arguments.length - 1];' +
          `Promise.resolve().then(() => ${callSource(fn, arg)})` +
          '.then((value) => done({ value: value === undefined ? null : value }), (e) => done({ error: String(e) }));');
        if (answer && answer.error) throw new Error(answer.error);
        return answer ? answer.value : null;
      },
      viewportSize: async () => ({ width: size.width, height: size.height }),
      async setViewportSize(width, height) {
        size.width = width;
        size.height = height;
        await sizeWindow(handle, width, height);
      },
      async mouseClick(x, y) {
        await focus(handle);
        await driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: Origin.VIEWPORT, duration: 0 })
          .press().release().perform();
      },
      // WebKitGTK's driver has no touch input of its own: a tap arrives as a mouse click.
      async touchTap(x, y) { await page.mouseClick(x, y); },
      async press(key) {
        await focus(handle);
        const k = KEYS[key] || key;
        await driver.actions().keyDown(k).keyUp(k).perform();
      },
      async screenshot() { await focus(handle); return Buffer.from(await driver.takeScreenshot(), 'base64'); },
      async bringToFront() { await focus(handle); },
      async close() { await focus(handle); await driver.close(); current = null; },
    });
    page.pageErrors = async () => { await keepErrors(); return errors.slice(); };
    return page;
  }

  let first = true;
  return {
    async newPage() {
      let handle;
      if (first) {
        first = false;
        handle = await driver.getWindowHandle();
      } else {
        // A window, not a tab: MiniBrowser shows one tab of a window, and input sent to a tab not
        // shown never arrives.
        await driver.switchTo().newWindow('window');
        handle = await driver.getWindowHandle();
      }
      current = handle;
      const size = { width: device.width, height: device.height };
      await sizeWindow(handle, size.width, size.height);
      return wrap(handle, size);
    },
    async close() {
      try { await driver.quit(); } catch { /* already gone */ }
      const ended = new Promise((resolve) => (driverProcess.exitCode !== null ? resolve() : driverProcess.on('exit', resolve)));
      driverProcess.kill();
      await ended;
      await x.close();
      if (own) own.remove();
    },
  };
}
