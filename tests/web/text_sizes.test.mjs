// Every text the page itself shows (its loading screen, the video stand-in, its messages and the
// prompt to turn the phone) is at least 12 CSS px on a phone held sideways, whichever of them is
// showing; the game's own words are drawn into its pictures and checked with the pack.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launch, servePage, openGame } from './support.mjs';

const PHONE = { viewport: { width: 915, height: 412 }, hasTouch: true, isMobile: true, deviceScaleFactor: 1 };
const SMALLEST_PX = 12;

test('the page writes no text under 12 CSS px on a phone', async () => {
  const server = await servePage();
  const browser = await launch(undefined, PHONE);
  try {
    const { page, errors } = await openGame(browser, server.url);
    // Each element with words of its own, in every look the page gives it (the message is also a
    // toast); hidden ones are measured as they would be shown.
    const sizes = await page.evaluate(() => {
      const filledLater = new Set(['message', 'loading-text']);  // their words come from the page's code
      const found = [];
      const measure = (look) => {
        for (const el of document.body.querySelectorAll('*')) {
          const own = [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim());
          if (!own && !filledLater.has(el.id)) continue;
          const name = el.id ? `#${el.id}` : `${el.parentElement.id ? '#' + el.parentElement.id + ' ' : ''}.${el.className}`;
          found.push({ what: `${name} (${look})`, px: parseFloat(getComputedStyle(el).fontSize) });
        }
      };
      measure('as the page starts');
      const message = document.getElementById('message');
      const before = message.className;
      message.className = 'toast';
      measure('as a toast');
      message.className = before;
      return found;
    });
    for (const id of ['#message (as a toast)', '#loading-text (as the page starts)']) {
      assert.ok(sizes.some((s) => s.what === id), `${id} is measured`);
    }
    for (const s of sizes) assert.ok(s.px >= SMALLEST_PX, `${s.what}: ${s.px} px`);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    server.close();
  }
});
