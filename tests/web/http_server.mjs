// A static file server as a page meets in the world, for tests that need the browser's own HTTP
// cache (Playwright's routing turns it off): validators (ETag, Last-Modified) and conditional
// answers (304), no Cache-Control unless a test sets one (so the browser caches by its heuristics,
// as behind an ordinary server), byte ranges (206), on a free port. A test can deploy another
// build's folder between two loads, break a file its own way (faults below), and read every
// request the server saw.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { createHash } from 'node:crypto';
import { gzipSync } from 'node:zlib';
import {
  appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, renameSync, rmSync, statSync, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pageDir, root } from './support.mjs';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
  '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.data': 'application/octet-stream', '.gzip': 'application/gzip',
};

// Ways a response goes wrong, each `(request, response, body) => void`.
export const FAULTS = {
  // The right Content-Length, then half the bytes, then the connection drops.
  truncated: (req, res, body) => {
    res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': body.length });
    res.write(body.subarray(0, body.length >> 1), () => res.destroy());
  },
  // A file cut short on the server (a deploy interrupted): half its bytes, sent whole.
  'cut short': (req, res, body) => {
    const half = body.subarray(0, body.length >> 1);
    res.writeHead(200, { 'Content-Type': 'text/javascript', 'Content-Length': half.length });
    res.end(half);
  },
  // What a captive portal answers for any address.
  portal: (req, res) => {
    const page = '<!doctype html><title>Sign in</title><p>Sign in to use this network.</p>';
    res.writeHead(200, { 'Content-Type': 'text/html', 'Content-Length': Buffer.byteLength(page) });
    res.end(page);
  },
  // The file as text, which a browser told "nosniff" never runs.
  'text/plain, nosniff': (req, res, body) => {
    res.writeHead(200, { 'Content-Type': 'text/plain', 'X-Content-Type-Options': 'nosniff', 'Content-Length': body.length });
    res.end(body);
  },
  'HTTP 500': (req, res) => { res.writeHead(500, { 'Content-Length': 2 }); res.end('no'); },
  'HTTP 404': (req, res) => { res.writeHead(404, { 'Content-Length': 9 }); res.end('not found'); },
  // A network that drops: the connection goes after `bytes` bytes of the answer it would give.
  dropsAfter: (bytes) => (req, res, body, answer) => answer({ dropAfter: bytes }),
  'altered bytes': (req, res, body, answer) => answer({ alter: true }),
};

function etagOf(body) {
  return '"' + createHash('sha1').update(body).digest('hex').slice(0, 16) + '"';
}

// `serveHttp({ dir, cacheControl, compress })`: `cacheControl(pathname)` gives the header for a
// file, or nothing; `compress`: every whole answer gzipped on the way (Content-Encoding), as a
// server set to compress does, to a browser that accepts it. Returns { url, deploy(dir), fault(test, fn), heal(), requests, count(test), close() }.
export async function serveHttp({ dir = pageDir, cacheControl = () => null, compress = false } = {}) {
  let root = dir;
  let faults = [];
  const requests = [];
  const matches = (test, pathname) => (typeof test === 'string' ? pathname === test : test.test(pathname));

  // `dropAfter`: the connection goes after so many bytes; `alter`: other bytes of the right length,
  // with the file's own validators (so that the browser's cache keeps them as the file).
  function answer(req, res, { dropAfter = Infinity, alter = false } = {}) {
    const pathname = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(root, pathname.endsWith('/') ? pathname + 'index.html' : pathname);
    if (!file.startsWith(root + path.sep) && file !== root) return fail(res, 403);
    let stat;
    let body;
    try {
      stat = statSync(file);
      body = readFileSync(file);
    } catch {
      return fail(res, 404);
    }
    const etag = etagOf(body);
    const headers = {
      'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Last-Modified': stat.mtime.toUTCString(), ETag: etag, 'Accept-Ranges': 'bytes',
    };
    const control = cacheControl(pathname);
    if (control) headers['Cache-Control'] = control;
    if (req.headers['if-none-match'] === etag ||
        (!req.headers['if-none-match'] && req.headers['if-modified-since'] &&
         Date.parse(req.headers['if-modified-since']) >= Math.floor(stat.mtimeMs / 1000) * 1000)) {
      res.writeHead(304, headers);
      return res.end();
    }
    let status = 200;
    let slice = body;
    const range = /^bytes=(\d+)-(\d*)$/.exec(req.headers.range || '');
    if (range && Number(range[1]) < body.length) {
      const from = Number(range[1]);
      const to = range[2] ? Math.min(Number(range[2]), body.length - 1) : body.length - 1;
      status = 206;
      slice = body.subarray(from, to + 1);
      headers['Content-Range'] = `bytes ${from}-${to}/${body.length}`;
    }
    if (alter) {
      slice = Buffer.from(slice);
      for (let i = 0; i < 64; i++) slice[(slice.length >> 1) + i] ^= 0x5a;
    }
    if (compress && status === 200 && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      slice = gzipSync(slice);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = slice.length;
    res.writeHead(status, headers);
    if (slice.length > dropAfter) res.write(slice.subarray(0, dropAfter), () => res.destroy());
    else res.end(slice);
  }

  function fail(res, status) {
    res.writeHead(status, { 'Content-Length': 0 });
    res.end();
  }

  const server = createServer((req, res) => {
    const pathname = new URL(req.url, 'http://x').pathname;
    requests.push({ path: pathname, url: req.url, headers: req.headers, at: Date.now() });
    const fault = faults.find((f) => matches(f.test, pathname));
    if (!fault) return answer(req, res);
    let body = Buffer.alloc(0);
    try { body = readFileSync(path.join(root, pathname)); } catch { /* a fault needs no file */ }
    fault.fn(req, res, body, (options) => answer(req, res, options));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    requests,
    // Serves another folder from now on (a deploy).
    deploy(next) { root = next; },
    // Answers the paths `test` matches (a path, or a RegExp of paths) with `fn` until healed.
    fault(test, fn) { faults.push({ test, fn: typeof fn === 'string' ? FAULTS[fn] : fn }); },
    heal() { faults = []; },
    count(test) { return requests.filter((r) => matches(test, r.path)).length; },
    close() { server.closeAllConnections(); server.close(); },
  };
}

// The build's file names (page_files.json, written by the build): `name('veldmoor.js')` is the
// glue's name in this build.
export function buildNames(dir = pageDir) {
  return JSON.parse(readFileSync(path.join(dir, 'page_files.json'), 'utf8'));
}

// A copy of the built page in a folder of its own (to deploy, or to change).
export function copyBuild(from = pageDir) {
  const dir = mkdtempSync(path.join(tmpdir(), 'veldmoor-build-'));
  cpSync(from, dir, { recursive: true });
  return dir;
}

// The next build, made from a copy of `from` by the build's own naming steps: one page script
// changed, and every location's parts (thumbnails, levels) under a new name (as a change of its
// pictures gives), so that the older build's names of them are gone from the server. The naming
// reads the plain-named files from a staging folder of its own, as the build does: each one is the
// served copy that page_files.json names for it.
export function makeNextBuild(from = pageDir) {
  const dir = copyBuild(from);
  const stage = mkdtempSync(path.join(tmpdir(), 'veldmoor-stage-'));
  for (const [plain, named] of Object.entries(buildNames(dir).names)) {
    cpSync(path.join(dir, named), path.join(stage, plain));
  }
  appendFileSync(path.join(stage, 'veldmoor_page.js'), '\n// the next build\n');
  const parts = JSON.parse(readFileSync(path.join(dir, 'parts.json'), 'utf8'));
  for (const [name, info] of Object.entries(parts)) {
    if (!/^(thumbs|level)_/.test(name)) continue;
    const renamed = info.data.replace(/\.([0-9a-f]{16})\.data$/,
      (m, hash) => '.' + createHash('sha256').update(hash + ' next').digest('hex').slice(0, 16) + '.data');
    renameSync(path.join(dir, info.data), path.join(dir, renamed));
    info.data = renamed;
  }
  writeFileSync(path.join(dir, 'parts.json'), JSON.stringify(parts));
  for (const name of readdirSync(dir)) if (/\.[0-9a-f]{16}\.(js|css|wasm)(\.gzip)?$/.test(name)) rmSync(path.join(dir, name));
  const version = /const CACHE = 'veldmoor-(.+)-[0-9a-f]{16}'/.exec(readFileSync(path.join(dir, 'veldmoor_sw.js'), 'utf8'))[1];
  execFileSync('python3', [path.join(root, 'web/page_names.py'), path.join(root, 'web/page/index.html'), stage, dir]);
  rmSync(stage, { recursive: true, force: true });
  execFileSync('python3', [path.join(root, 'web/service_worker.py'), path.join(root, 'web/page/veldmoor_sw.js.in'), dir, version]);
  return dir;
}
