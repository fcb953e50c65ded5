// The page's own SHA-256, used where the browser offers none (a page on plain http on a home
// network), gives the digest node gives, across the lengths where its padding changes shape.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { root } from './support.mjs';

const source = readFileSync(path.join(root, 'web/page/veldmoor_download.js'), 'utf8');
const sandbox = { globalThis: {} };
vm.runInNewContext(source, sandbox);
const { plainSha256Hex } = sandbox.globalThis.veldmoorDownload;

// Empty; around 55 bytes, the most whose padding still fits their block; a block and around two;
// many blocks. (Lengths past 512 MB, which fill the high word of the bit count, are too big to try.)
const LENGTHS = [0, 1, 54, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 65537];

test('the plain SHA-256 matches node\'s', () => {
  for (const length of LENGTHS) {
    const bytes = new Uint8Array(length).map((_, i) => (i * 131 + 7) & 255);
    assert.equal(plainSha256Hex(bytes), createHash('sha256').update(bytes).digest('hex'), `${length} bytes`);
  }
});
