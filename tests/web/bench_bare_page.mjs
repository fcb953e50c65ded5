// The page's first frame against a bare page showing the same main menu, for the page's benchmark:
// both clocks stop at the first composited frame (the animation frame after the one that drew the
// main menu begins once the compositor has shown that one), measured from the navigation's start.
import { copyFileSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, root, servePage } from './support.mjs';
import { median, spread } from './bench_runs.mjs';

// The main menu's pictures as the game names them (menus/menu_pictures.cpp): every MainScreen_ picture
// of the pack and the free hints' popup.
function mainMenuPictures(assetDir) {
  return readdirSync(assetDir).filter((f) => /^MainScreen_\d+\.png$/.test(f) || f === 'gettips.png').sort();
}

// The bare page: a WebGL canvas of the game's size, the main menu's pictures fetched, decoded,
// uploaded and drawn whole over it once, and the composited frame noted. It leaves out all that the
// first frame does not need: no program to download and compile, no pack to unpack, no audio, no
// fonts, no store, no layout of a scene; what is left is what any page showing these pictures pays.
const BARE_PAGE = `<!doctype html><html><head><meta charset="utf-8"><title>bare</title>
<style>html,body{margin:0;height:100%;background:#000}canvas{width:100%;height:100%;display:block}</style></head>
<body><canvas id="c" width="1024" height="768"></canvas><script>
(async () => {
  const gl = document.getElementById('c').getContext('webgl2');
  const vs = 'attribute vec2 p; varying vec2 t; void main(){ t = vec2(p.x, 1.0 - p.y) * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }';
  const fs = 'precision mediump float; varying vec2 t; uniform sampler2D s; void main(){ gl_FragColor = texture2D(s, t); }';
  const program = gl.createProgram();
  for (const [type, text] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
    const shader = gl.createShader(type); gl.shaderSource(shader, text); gl.compileShader(shader); gl.attachShader(program, shader);
  }
  gl.linkProgram(program); gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  gl.enable(gl.BLEND); gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  const files = FILES;
  const pictures = await Promise.all(files.map(async (f) => createImageBitmap(await (await fetch(f)).blob())));
  requestAnimationFrame(() => {
    gl.clearColor(0, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
    for (const picture of pictures) {
      gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, picture);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    }
    requestAnimationFrame(() => { globalThis.compositedMs = performance.now(); });
  });
})();
</script></body></html>`;

// In the game's page, before its scripts: the page's first-frame call is followed to the animation
// frame after it (the composited one), noted as compositedMs.
function followFirstFrame() {
  let api;
  Object.defineProperty(globalThis, 'veldmoor', {
    configurable: true,
    get() { return api; },
    set(value) {
      api = value;
      const first = value.firstFrame;
      value.firstFrame = function firstFrame(...args) {
        const result = first.apply(this, args);
        requestAnimationFrame(() => { globalThis.compositedMs = performance.now(); });
        return result;
      };
    },
  });
}

async function compositedMs(url, initScript) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    for (const other of browser.context.pages()) if (other !== page) await other.close();
    await page.bringToFront();
    if (initScript) await page.addInitScript(initScript);
    await page.goto(url);
    return await (await page.waitForFunction(() => globalThis.compositedMs || null, null,
      { timeout: 120000, polling: 20 })).jsonValue();
  } finally {
    await browser.close();
  }
}

// The time to the first composited frame of the game's page (at `url`) and of the bare page, over
// `runs` fresh browsers each, alternating which goes first; printed as medians (least and most
// beside them) with the ratio of the medians.
export async function firstCompositedFrame(url, runs = 7) {
  const assetDir = process.env.VELDMOOR_ASSET_DIR || path.join(root, 'build/assets');
  const dir = mkdtempSync(path.join(tmpdir(), 'veldmoor-bare-page-'));
  const files = mainMenuPictures(assetDir);
  for (const f of files) copyFileSync(path.join(assetDir, f), path.join(dir, f));
  writeFileSync(path.join(dir, 'index.html'), BARE_PAGE.replace('FILES', JSON.stringify(files)));
  const bare = await servePage(dir);
  try {
    const ours = [], plain = [];
    for (let run = 0; run < runs; run++) {
      if (run % 2 === 0) {
        ours.push(await compositedMs(url, followFirstFrame));
        plain.push(await compositedMs(bare.url));
      } else {
        plain.push(await compositedMs(bare.url));
        ours.push(await compositedMs(url, followFirstFrame));
      }
    }
    const a = median(ours), b = median(plain);
    const ms = (n) => `${n.toFixed(0)} ms`;
    console.log(`first composited frame, the median of ${runs} fresh browsers each: the page ${spread(ours, ms)}, ` +
      `a bare page presenting the main menu's ${files.length} pictures (its floor) ${spread(plain, ms)}; ratio of the medians ${(a / b).toFixed(2)}`);
    return { ours: a, bare: b };
  } finally {
    bare.close();
    rmSync(dir, { recursive: true, force: true });
  }
}
