// Runs the browser tests in one engine: `node engines/run.mjs ENGINE`. Chromium runs every test file;
// another engine runs the files written on this driver layer (each test there says which engines
// run it). The rest drive chromium through Playwright for what only it offers, each named below
// with the reason; a new test file must be one or the other.
import { spawnSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const CHROMIUM_ONLY = {
  'access.test.mjs': 'sets the system\'s wish for reduced motion on a running page (Playwright\'s emulateMedia)',
  'app.test.mjs': 'counts the bytes of each response and reroutes requests (Playwright), emulates the network off',
  'audit.test.mjs': 'Lighthouse audits the page through chromium\'s DevTools protocol (chrome-launcher)',
  'builds.test.mjs': 'written on Playwright\'s contexts behind http_server.mjs (its deploys, the browser\'s HTTP cache); not yet on the driver layer',
  'downloads.test.mjs': 'breaks responses through Playwright\'s routing (checked_downloads.test.mjs: the other engines)',
  'drawing_buffer.test.mjs': 'emulates a phone\'s screen density and compares screenshots pixel for pixel',
  'menu_screenshot.test.mjs': 'compares the page\'s pixels with the offscreen renderer\'s (software WebGL of chromium)',
  'page_shell.test.mjs': 'turns an emulated phone (coarse pointer, portrait) and resizes its viewport',
  'retries.test.mjs': 'written on Playwright\'s contexts behind http_server.mjs (its faults per path, the browser\'s HTTP cache); not yet on the driver layer',
  'saving.test.mjs': 'crashes the renderer through the DevTools protocol and stands in for storage before the page',
  'text_sizes.test.mjs': 'measures text on an emulated phone viewport',
  'worker.test.mjs': 'sets the origin\'s storage quota through the DevTools protocol (Storage.overrideQuotaForOrigin)',
  'zoom.test.mjs': 'two fingers on the glass through the DevTools protocol (WebKitGTK\'s driver has no touch)',
  'arriving.test.mjs': 'slows the network through the DevTools protocol (Network.emulateNetworkConditions)',
  'loading_bar.test.mjs': 'slows the network through the DevTools protocol (Network.emulateNetworkConditions)',
  'packed.test.mjs': 'written on Playwright\'s contexts behind http_server.mjs (a server that compresses, a browser without DecompressionStream); not yet on the driver layer',
  'page_control.test.mjs': 'an emulated phone touched (Playwright\'s isMobile and hasTouch); the control\'s box read from the page',
  'served_folder.test.mjs': 'no browser (node alone: the served folder\'s listing)',
  'program_calls.test.mjs': 'no browser (node alone: the page\'s and the program\'s calls compared)',
  'digest.test.mjs': 'no browser (node alone)',
  'fonts.test.mjs': 'no browser (node alone)',
  'parts_cut.test.mjs': 'no browser (node alone)',
};

const here = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
const engine = process.argv[2] || 'chromium';
const files = readdirSync(here).filter((f) => f.endsWith('.test.mjs')).sort();
const onLayer = (f) => readFileSync(path.join(here, f), 'utf8').includes("from './engines/index.mjs'");
const unsorted = files.filter((f) => !onLayer(f) && !CHROMIUM_ONLY[f]);
if (unsorted.length) {
  console.error(`written on neither the driver layer nor Playwright with a reason: ${unsorted.join(' ')}`);
  process.exit(2);
}
const chosen = engine === 'chromium' ? files : files.filter(onLayer);
if (engine !== 'chromium') {
  for (const f of files.filter((x) => !onLayer(x))) console.log(`# not run in ${engine}: ${f}: ${CHROMIUM_ONLY[f]}`);
}
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', ...chosen],
  { cwd: here, stdio: 'inherit', env: { ...process.env, VELDMOOR_ENGINE: engine } });
process.exit(run.status === null ? 1 : run.status);
