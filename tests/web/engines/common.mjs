// What every engine's driver offers the tests, built on the few calls each implements: a page's
// waits, its taps in the game's design points, and the errors it threw.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const DESIGN = { width: 1024, height: 768 };

// A fresh folder for a browser's profile (or what else it keeps), removed by the returned function.
export function temporaryFolder(prefix) {
  const dir = mkdtempSync(path.join(tmpdir(), prefix));
  // (A browser's helper processes may still be writing there a moment after it has closed.)
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 }) };
}

// Adds the shared waits and taps to an engine's page, which implements: evaluate(fn, arg),
// viewportSize(), mouseClick(x, y), touchTap(x, y) (CSS pixels).
export function withPageHelpers(page) {
  page.waitForTimeout = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // Polls `fn(arg)` in the page until it is truthy; resolves with its value.
  page.waitForFunction = async (fn, arg, { timeout = 30000, what = String(fn) } = {}) => {
    const end = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await page.evaluate(fn, arg);
      } catch (e) {
        // A page on its way between two documents has no script to answer.
        if (!/navigat|context|destroyed|unload|detached|JavaScript|no such/i.test(String(e))) throw e;
      }
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
      await page.waitForTimeout(100);
    }
  };
  // A design point (origin bottom left) in the page's CSS pixels (the canvas fills the window).
  page.toPage = async (x, y) => {
    const size = await page.viewportSize();
    return { x: (x * size.width) / DESIGN.width, y: ((DESIGN.height - y) * size.height) / DESIGN.height };
  };
  // A tap at a design point: a mouse click, or a touch on an engine that can make one.
  page.tap = async (x, y, { touch = false } = {}) => {
    const p = await page.toPage(x, y);
    if (touch) await page.touchTap(p.x, p.y);
    else await page.mouseClick(p.x, p.y);
  };
  // A click on the first element matching `selector` whose text is `text` (any, without it), at its
  // centre, by the mouse as a player would.
  page.clickElement = async (selector, text) => {
    const at = await page.waitForFunction(([s, t]) => {
      const el = [...document.querySelectorAll(s)].find((e) => t === undefined || e.textContent === t);
      if (!el || el.offsetParent === null) return null;
      const r = el.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, [selector, text], { what: `${selector} ${text || ''}` });
    await page.mouseClick(at.x, at.y);
  };
  return page;
}

// The source of a function with its argument, as one expression (engines that take only strings).
export function callSource(fn, arg) {
  return `(${fn})(${arg === undefined ? '' : JSON.stringify(arg)})`;
}
