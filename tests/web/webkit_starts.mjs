// Starts the page in a fresh WebKitGTK (new profile, new display) again and again and tells how
// each start ended: the first frame, or what the page showed and the errors and diagnostics it
// wrote. For hunting a start that fails once in many; not part of the suite.
//   VELDMOOR_ENGINE=webkit node webkit_starts.mjs [STARTS] [AT_ONCE]   (after scripts/web.sh --build-only)
import { launch } from './engines/index.mjs';
import { servePage } from './engines/game.mjs';
import { pageDir } from './support.mjs';

const starts = Number(process.argv[2]) || 500;
const atOnce = Number(process.argv[3]) || 2;
const server = await servePage(pageDir);
const outcomes = {};
let next = 0;

async function oneStart(n) {
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    const end = Date.now() + 30000;
    let seen;
    for (;;) {
      seen = await page.evaluate(() => ({
        first: globalThis.veldmoor ? globalThis.veldmoor.timings.firstFrameMs : null,
        text: document.getElementById('loading-text').textContent,
        choice: document.getElementById('choice').hidden ? null : document.getElementById('choice').textContent,
        diagnostics: globalThis.veldmoor ? globalThis.veldmoor.diagnostics() : [],
      }));
      if (seen.first !== null || seen.choice || Date.now() > end) break;
      await page.waitForTimeout(200);
    }
    const errors = await page.pageErrors();
    const ok = seen.first !== null && errors.length === 0;
    const kind = ok ? 'first frame' : `stuck or failed: ${seen.text} / ${seen.choice}`;
    outcomes[kind] = (outcomes[kind] || 0) + 1;
    console.log(`start ${n}: ${ok ? `first frame at ${Math.round(seen.first)} ms` : 'FAILED'}`);
    if (!ok) console.log(JSON.stringify({ ...seen, errors }, null, 1));
  } catch (e) {
    outcomes['driver error'] = (outcomes['driver error'] || 0) + 1;
    console.log(`start ${n}: driver error: ${e.message}`);
  } finally {
    await browser.close();
  }
}

async function worker() {
  while (next < starts) await oneStart(++next);
}
await Promise.all(Array.from({ length: atOnce }, worker));
await server.close();
console.log(JSON.stringify(outcomes));
console.log(`${outcomes['first frame'] || 0} passed, ${starts - (outcomes['first frame'] || 0)} failed`);
