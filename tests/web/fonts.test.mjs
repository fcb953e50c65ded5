// The page's fonts are cut to the glyphs the game draws: every text the game can show is covered by
// both fonts of the menus' part, and the cut leaves the fonts a fraction of their size.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { pageDir } from './support.mjs';

// The characters a TrueType font maps to glyphs (its Unicode cmap subtables of format 4).
function mappedCharacters(font) {
  const tables = font.readUInt16BE(4);
  let cmap = -1;
  for (let i = 0; i < tables; i++) {
    const at = 12 + 16 * i;
    if (font.toString('latin1', at, at + 4) === 'cmap') cmap = font.readUInt32BE(at + 8);
  }
  assert.ok(cmap >= 0, 'no cmap table');
  const mapped = new Set();
  const subtables = font.readUInt16BE(cmap + 2);
  for (let i = 0; i < subtables; i++) {
    const at = cmap + font.readUInt32BE(cmap + 4 + 8 * i + 4);
    if (font.readUInt16BE(at) !== 4) continue;
    const segments = font.readUInt16BE(at + 6) / 2;
    const ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments;
    const offsets = deltas + 2 * segments;
    for (let s = 0; s < segments; s++) {
      const end = font.readUInt16BE(ends + 2 * s), start = font.readUInt16BE(starts + 2 * s);
      const delta = font.readUInt16BE(deltas + 2 * s), offset = font.readUInt16BE(offsets + 2 * s);
      for (let c = start; c <= end && c !== 0xFFFF; c++) {
        let glyph;
        if (offset === 0) glyph = (c + delta) & 0xFFFF;
        else {
          glyph = font.readUInt16BE(offsets + 2 * s + offset + 2 * (c - start));
          if (glyph !== 0) glyph = (glyph + delta) & 0xFFFF;
        }
        if (glyph !== 0) mapped.add(String.fromCharCode(c));
      }
    }
  }
  return mapped;
}

// Every text the game shows: the level number and the hint count (whole numbers, and '-' should
// one be negative), the countdown ("m:ss"), and the captions of the loading and video overlays.
const TEXTS = ['0123456789', '-', '3:00', 'Loading', 'Rewarded video'];

test('the page\'s cut fonts cover every text the game can show', () => {
  const index = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
  const part = readFileSync(path.join(pageDir, index.menus.data));
  const fonts = index.menus.files.filter(([name]) => name.endsWith('.ttf'));
  assert.deepEqual(fonts.map(([name]) => name).sort(), ['arial.ttf', 'default.ttf']);
  for (const [name, offset, size] of fonts) {
    const mapped = mappedCharacters(part.subarray(offset, offset + size));
    for (const text of TEXTS)
      for (const c of text) assert.ok(mapped.has(c), `${name} has no glyph for ${JSON.stringify(c)} of "${text}"`);
    // The whole font in the pack the native build reads is several times larger.
    const whole = statSync(path.join(pageDir, '..', '..', 'build', 'assets', name), { throwIfNoEntry: false });
    if (whole) assert.ok(size * 2 < whole.size, `${name}: ${size} bytes cut from ${whole.size}`);
  }
});
