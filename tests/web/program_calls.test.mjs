// The calls between the page and the program (web/page/veldmoor_program.js), without a browser: the
// rule for a call the program is not ready for, the answers of a page without its parts, and that
// both sides name the same calls (every export the page calls is one the program has, every name the
// program asks for is a row of the page's table).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';
import { root } from './support.mjs';

const read = (file) => readFileSync(path.join(root, file), 'utf8');
const PROGRAM_JS = read('web/page/veldmoor_program.js');

// veldmoor_program.js run on its own in a fresh global, with what the test puts there.
function loadCalls(globals = {}) {
  const context = vm.createContext({ addEventListener() {}, ...globals });
  vm.runInContext(PROGRAM_JS, context);
  return context;
}

test('a call before the program is loaded does nothing; once it is, it reaches the export', () => {
  const context = loadCalls();
  assert.equal(context.veldmoorProgram.call('back'), undefined);
  const called = [];
  context.Module = { _veldmoor_covered: (n) => { called.push(n); return 7; } };
  assert.equal(context.veldmoorProgram.call('covered', 3), 7);
  assert.deepEqual(called, [3]);
  assert.equal(context.veldmoorProgram.call('back'), undefined, 'an export the module lacks');
});

test('a page without its parts answers as a page that loads the pack whole, with no host', () => {
  const { veldmoorProgram } = loadCalls();
  assert.equal(veldmoorProgram.answer('hasPart', 'level_2_1'), 1);
  assert.equal(veldmoorProgram.answer('partsArrived', 'locations,thumbs_2'), 0);
  assert.equal(veldmoorProgram.answer('needFailed'), false);
  assert.equal(veldmoorProgram.answer('letterbox'), false);
  assert.equal(veldmoorProgram.answer('hostHas', 'OnShowAd', '(I)V'), false);
  assert.equal(veldmoorProgram.answer('needParts', 'level_2_1'), undefined);
  assert.equal(veldmoorProgram.answer('resized'), true, 'the first question finds the window new');
  assert.equal(veldmoorProgram.answer('resized'), false);
  assert.throws(() => veldmoorProgram.answer('noSuchCall'), /does not know/);
});

test("the page's answers come from its state and its host", () => {
  const asked = [];
  const { veldmoorProgram } = loadCalls({
    veldmoor: { letterbox: true, hasPart: (name) => name === 'thumbs_4', needParts: (names) => asked.push(names) },
    veldmoorHost: { has: (name, signature) => name + signature === 'GetAdFlag(I)Z', call: () => true },
  });
  assert.equal(veldmoorProgram.answer('letterbox'), true);
  assert.equal(veldmoorProgram.answer('hasPart', 'thumbs_4'), true);
  assert.equal(veldmoorProgram.answer('hasPart', 'thumbs_3'), false);
  veldmoorProgram.answer('needParts', 'play,thumbs_5');
  assert.deepEqual(asked, ['play,thumbs_5']);
  assert.equal(veldmoorProgram.answer('hostHas', 'GetAdFlag', '(I)Z'), true);
  assert.equal(veldmoorProgram.answer('hostCall', 'GetAdFlag', '(I)Z', 10), true);
});

test('the page and the program name the same calls', () => {
  const cpp = ['web/web_main.cpp', 'web/browser_store.cpp', 'web/page_host.cpp'].map(read).join('\n');
  const exports = new Set([...cpp.matchAll(/EMSCRIPTEN_KEEPALIVE[^(]*\bveldmoor_(\w+)\(/g)].map((m) => m[1]));
  const asked = new Set([...cpp.matchAll(/veldmoorProgram\.answer\('(\w+)'/g)].map((m) => m[1]));
  for (const m of cpp.matchAll(/pageAsks\("(\w+)"\)/g)) asked.add(m[1]);
  const table = PROGRAM_JS.slice(PROGRAM_JS.indexOf('const FROM_PROGRAM'), PROGRAM_JS.indexOf('function answer'));
  const rows = new Set([...table.matchAll(/^ {4}(\w+):/gm)].map((m) => m[1]));
  assert.ok(exports.size > 5 && asked.size > 5, 'the sources were read');
  for (const name of asked) assert.ok(rows.has(name), `the program asks for ${name}, which FROM_PROGRAM lacks`);
  const pageDir = path.join(root, 'web/page');
  for (const file of readdirSync(pageDir).filter((f) => f.endsWith('.js') && f !== 'veldmoor_program.js')) {
    const text = readFileSync(path.join(pageDir, file), 'utf8');
    for (const m of text.matchAll(/veldmoorProgram\.call\('(\w+)'/g))
      assert.ok(exports.has(m[1]), `${file} calls ${m[1]}, which the program does not export`);
    assert.doesNotMatch(text, /_veldmoor_/, `${file} calls the program around veldmoor_program.js`);
  }
});
