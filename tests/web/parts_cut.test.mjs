// The pack's parts as the built page has them (web/pack_parts.py): one part a screen's pictures, so
// that each screen waits for no more than it draws. Every file is in one part; a level's part holds
// its background and its ten objects and nothing else; a location's thumbnails part its level
// select's ten; the location select's part its cards and none of what only later screens draw; and
// the same pack packed again gives the same bytes.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pageDir, root } from './support.mjs';

const parts = JSON.parse(readFileSync(path.join(pageDir, 'parts.json'), 'utf8'));
const filesOf = (name) => parts[name].files.map(([file]) => file).sort();
const numbers = (from, to) => Array.from({ length: to - from + 1 }, (_, i) => from + i);

test('each level, each level select and the location select have a part of their own pictures', () => {
  const owner = new Map();
  for (const [name, info] of Object.entries(parts)) {
    if (!info.files) continue;
    for (const [file] of info.files) {
      assert.ok(!owner.has(file), `${file} is in ${owner.get(file)} and ${name}`);
      owner.set(file, name);
    }
  }
  for (const location of numbers(1, 5)) {
    assert.deepEqual(filesOf(`thumbs_${location}`),
      numbers(1, 10).map((n) => `Bunch_${location}_Thumb_${n}.png`).sort());
    for (const level of numbers(1, 10)) {
      assert.deepEqual(filesOf(`level_${location}_${level}`), [`Hidden_Obj_${location}_BG_${level}.png`,
        ...numbers(1, 10).map((n) => `Hidden_Obj_${location}_Level_${level}_Obj_${n}.png`)].sort());
    }
  }
  const locations = filesOf('locations');
  for (const card of numbers(1, 5)) assert.ok(locations.includes(`Bunch_${card}.png`), `card ${card}`);
  for (const later of ['Back.png', 'Panel_Main.png', 'popup.png', 'Popup_pause.png', 'hint.png'])
    assert.equal(owner.get(later), 'play', later);
  assert.equal(owner.get('bg_new.mp3'), 'music');
});

test('the same pack packed again gives the same parts, byte for byte', () => {
  const out = mkdtempSync(path.join(tmpdir(), 'veldmoor-parts-'));
  try {
    // The build's own interpreter: the one that has fontTools for the fonts' cut.
    const python = ['/usr/bin/python3', 'python3'].find((p) => {
      try {
        execFileSync(p, ['-c', 'import fontTools.subset'], { stdio: 'ignore' });
        return true;
      } catch {
        return false;
      }
    });
    execFileSync(python, [path.join(root, 'web/pack_parts.py'), path.join(root, 'build/assets'), out]);
    const again = JSON.parse(readFileSync(path.join(out, 'parts.json'), 'utf8'));
    const withoutProgram = Object.fromEntries(Object.entries(parts).filter(([, info]) => info.files));
    assert.deepEqual(again, withoutProgram);
    for (const name of readdirSync(out).filter((f) => f.endsWith('.data')))
      assert.ok(readFileSync(path.join(out, name)).equals(readFileSync(path.join(pageDir, name))), name);
  } finally {
    rmSync(out, { recursive: true, force: true });
  }
});
