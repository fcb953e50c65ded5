// The folder a static server serves holds the page and nothing else: every file in it is one the
// page names (its fixed files, the files named by their content and their packed forms, the pack's
// parts). Neither the build's own files (CMake's would be served to anyone who asks) nor the
// plain-named files the content-named ones are made from, which the page never fetches. The same
// holds for the next build the update tests deploy.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { pageDir } from './support.mjs';
import { buildNames, makeNextBuild } from './http_server.mjs';

const FIXED = ['index.html', 'parts.json', 'page_files.json', 'veldmoor_sw.js', 'veldmoor.webmanifest',
  'favicon.png', 'icon_192.png', 'icon_512.png', 'icon_maskable_512.png'];

function assertOnlyThePage(dir) {
  const listing = buildNames(dir);
  const parts = JSON.parse(readFileSync(path.join(dir, 'parts.json'), 'utf8'));
  const expected = new Set([...FIXED, ...Object.values(listing.names), ...Object.values(listing.packed),
    ...Object.values(parts).filter((p) => p && p.files).map((p) => p.data)]);
  const found = readdirSync(dir);
  assert.deepEqual(found.filter((f) => !expected.has(f)), [], 'files that are not the page\'s');
  assert.deepEqual([...expected].filter((f) => !found.includes(f)), [], 'files of the page missing');
}

test('the served folder holds only the page', () => assertOnlyThePage(pageDir));

test('the next build the update tests make holds only the page, under names of its own', () => {
  const dir = makeNextBuild();
  try {
    assertOnlyThePage(dir);
    assert.notEqual(buildNames(dir).build, buildNames().build);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
