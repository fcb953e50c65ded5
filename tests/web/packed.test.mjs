// The program and its script travel packed (gzip), from any static server, and are unpacked and
// checked by the page: a browser that can unpack never fetches the unpacked files; a server that
// compresses on its own still starts the game; a browser without DecompressionStream fetches the
// files themselves; a packed file that passes its own check but unpacks to other bytes is a failed
// start, never run.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { launch, choiceText, pageDir, PHONE } from './support.mjs';
import { serveHttp, copyBuild, buildNames } from './http_server.mjs';

const NO_WORKER = { ...PHONE, serviceWorkers: 'block' };
const started = (page) => page.waitForFunction(
  () => globalThis.veldmoor && globalThis.veldmoor.timings.firstFrameMs !== null, null, { timeout: 60000 });
const exactly = (name) => new RegExp('^/' + name.replace(/\./g, '\\.') + '$');

async function startOn(server, { beforeStart } = {}) {
  const browser = await launch(null, NO_WORKER);
  const page = await browser.context.newPage();
  if (beforeStart) await page.addInitScript(beforeStart);
  await page.goto(server.url);
  return { browser, page };
}

const CASES = [
  { name: 'a plain static server: only the packed files travel', fetched: 'packed' },
  { name: 'a server that compresses on its own: the game starts', compress: true, fetched: 'packed' },
  { name: 'a browser that cannot unpack: the files themselves', fetched: 'plain',
    beforeStart: () => { delete globalThis.DecompressionStream; } },
];

for (const { name, compress, fetched, beforeStart } of CASES) {
  test(name, async () => {
    const server = await serveHttp({ compress });
    const { browser, page } = await startOn(server, { beforeStart });
    try {
      await started(page);
      const names = buildNames();
      for (const file of ['veldmoor.wasm', 'veldmoor.js']) {
        const packed = server.count(exactly(names.packed[file]));
        const plain = server.count(exactly(names.names[file]));
        // (index.html's preload asks for the packed program in every browser)
        if (fetched === 'packed') assert.deepEqual({ packed: packed > 0, plain }, { packed: true, plain: 0 }, file);
        else assert.ok(plain > 0, file);
      }
    } finally {
      await browser.close();
      server.close();
    }
  });
}

test('the packed files are less than half the size of the files themselves', () => {
  const parts = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  for (const key of ['program', 'glue']) assert.ok(parts[key].packed.size < parts[key].size / 2, key);
});

test('a packed script that passes its own check but unpacks to other bytes: a failed start, not run', async () => {
  const dir = copyBuild();
  const parts = JSON.parse(readFileSync(path.join(dir, 'parts.json'), 'utf8'));
  const glue = readFileSync(path.join(dir, parts.glue.data));
  const other = gzipSync(Buffer.concat([glue, Buffer.from('\nglobalThis.otherBytesRan = true;\n')]));
  writeFileSync(path.join(dir, parts.glue.packed.data), other);
  parts.glue.packed.size = other.length;
  parts.glue.packed.sha256 = createHash('sha256').update(other).digest('hex');
  writeFileSync(path.join(dir, 'parts.json'), JSON.stringify(parts));
  const server = await serveHttp({ dir });
  const { browser, page } = await startOn(server);
  try {
    await page.waitForFunction(() => !document.getElementById('choice').hidden, null, { timeout: 30000 });
    assert.deepEqual(await choiceText(page), { text: 'The game could not be loaded.', buttons: ['Retry'] });
    assert.equal(await page.evaluate(() => globalThis.otherBytesRan === true), false);
  } finally {
    await browser.close();
    server.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
