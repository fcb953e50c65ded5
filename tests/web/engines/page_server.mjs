// The built page served on 127.0.0.1 (a port of its own) by a small static server that a test can
// steer in any engine: a path that fails on purpose (cut off, HTTP 500, cut short, altered bytes),
// the network off (every connection reset), every answer held back for a while, and a script put
// into the page ahead of its own (what the browser offers, stood in for), each request counted by
// path.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.json': 'application/json',
  '.wasm': 'application/wasm', '.css': 'text/css', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream',
};

// Put in ahead of the page's own scripts: its uncaught errors kept for the test to read (the one
// way that works in every engine's driver).
const ERROR_LISTENER = `<script>globalThis.veldmoorTestErrors = [];
addEventListener('error', (e) => veldmoorTestErrors.push(String(e.error || e.message)));
addEventListener('unhandledrejection', (e) => veldmoorTestErrors.push('unhandled rejection: ' + String(e.reason)));
</script>`;

// What a fault does to the file's bytes (null: the connection is reset before any answer).
export const FAULTS = {
  aborted: () => null,
  'HTTP 500': () => ({ status: 500, body: Buffer.from('no') }),
  truncated: (body) => ({ status: 200, body: body.subarray(0, body.length >> 1) }),
  'altered bytes': (body) => {
    const out = Buffer.from(body);
    for (let i = 0; i < 64; i++) out[(out.length >> 1) + i] ^= 0x5a;  // the right length, other bytes
    return { status: 200, body: out };
  },
};

// `dir`: the folder served. `initScript`: a function run in the page before its own scripts.
export async function servePage(dir, { initScript } = {}) {
  const faults = [];  // {pattern, fault, requests}
  const requests = [];  // every path asked for, in order
  let offline = false;
  let held = null;  // while answers are held: {until, paths}
  const server = createServer(async (request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    requests.push(url.pathname);
    if (held) {
      held.paths.push(url.pathname);
      await held.until;
    }
    if (offline) { request.socket.destroy(); return; }
    // (an absolute path normalised never climbs above the served folder)
    const file = path.join(dir, path.posix.normalize(decodeURIComponent(url.pathname)));
    const name = url.pathname.endsWith('/') ? path.join(file, 'index.html') : file;
    let body;
    try {
      body = await readFile(name);
    } catch {
      response.writeHead(404);
      response.end();
      return;
    }
    if (name.endsWith('index.html')) {
      const own = initScript ? `<script>(${initScript})();</script>` : '';
      body = Buffer.from(body.toString('utf8').replace('<head>', `<head>${ERROR_LISTENER}${own}`));
    }
    let status = 200;
    const broken = faults.find((f) => f.broken && f.pattern.test(url.pathname));
    if (broken) {
      broken.requests += 1;
      const out = FAULTS[broken.fault](body);
      if (!out) { request.socket.destroy(); return; }
      ({ status, body } = out);
    } else {
      for (const f of faults) if (f.pattern.test(url.pathname)) f.requests += 1;
    }
    response.writeHead(status, { 'content-type': TYPES[path.extname(name)] || 'application/octet-stream',
      'content-length': body.length, 'cache-control': 'no-cache' });
    response.end(body);
  });
  const sockets = new Set();
  server.on('connection', (s) => { sockets.add(s); s.on('close', () => sockets.delete(s)); });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    // Serves the files matching `pattern` with `fault` while the returned state's `broken` holds.
    breakFiles(pattern, fault) {
      const state = { pattern, fault, broken: true, requests: 0 };
      faults.push(state);
      return state;
    },
    // From now on every request waits for its answer until `release()`; `paths` lists them.
    holdAnswers() {
      let release;
      held = { until: new Promise((resolve) => { release = resolve; }), paths: [] };
      const state = held;
      return {
        paths: state.paths,
        release() {
          if (held === state) held = null;
          release();
        },
      };
    },
    setOffline(off) {
      offline = off;
      if (off) for (const s of sockets) s.destroy();
    },
    close() {
      for (const s of sockets) s.destroy();
      return new Promise((resolve) => server.close(() => resolve()));
    },
  };
}
