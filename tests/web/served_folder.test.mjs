// The folder a static server serves holds the page and nothing of the build's own (CMake's files
// would be served to anyone who asks): every file in it is one the page names, or the plain file a
// named one is made from.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { pageDir } from './support.mjs';
import { buildNames } from './http_server.mjs';

const FIXED = ['index.html', 'parts.json', 'page_files.json', 'veldmoor_sw.js', 'veldmoor.webmanifest',
  'favicon.png', 'icon_192.png', 'icon_512.png', 'icon_maskable_512.png'];

test('the served folder holds only the page', () => {
  const listing = buildNames();
  const parts = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const expected = new Set([...FIXED, ...Object.keys(listing.names), ...Object.values(listing.names),
    ...Object.values(listing.packed || {}),
    ...Object.values(parts).filter((p) => p && p.files).map((p) => p.data)]);
  const found = readdirSync(pageDir);
  assert.deepEqual(found.filter((f) => !expected.has(f)), [], 'files that are not the page\'s');
  assert.deepEqual([...expected].filter((f) => !found.includes(f)), [], 'files of the page missing');
});
