// Downloads of the page's parts (the program, the menus', each location's), each checked against the
// size and SHA-256 parts.json gives before anything uses it. A download that fails or comes back
// different is tried again a few times after a growing pause (so a bad network sees a handful of
// requests, not a storm); past that the caller hears of it and offers the player Retry.
'use strict';
(function () {
  const ATTEMPTS = 4;
  const FIRST_PAUSE_MS = 500;  // then twice as long each time
  const STALL_MS = 20000;      // a download that sends nothing for this long is given up

  // SHA-256 of `bytes` in hex. The browser's own digest where it offers one (secure pages); else
  // this plain version, for a page served over plain http on a home network.
  async function sha256Hex(bytes) {
    if (globalThis.crypto && crypto.subtle) {
      const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
      return Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    }
    return plainSha256Hex(bytes);
  }

  const K = new Uint32Array([
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2]);

  function plainSha256Hex(bytes) {
    const h = new Uint32Array([0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
      0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19]);
    // The message, a 1 bit, zeros, and its length in bits (big-endian), to a multiple of 64 bytes.
    const padded = new Uint8Array((((bytes.length + 8) >> 6) + 1) << 6);
    padded.set(bytes);
    padded[bytes.length] = 0x80;
    const view = new DataView(padded.buffer);
    view.setUint32(padded.length - 8, Math.floor(bytes.length / 0x20000000));
    view.setUint32(padded.length - 4, (bytes.length << 3) >>> 0);
    const w = new Uint32Array(64);
    const rotr = (x, n) => (x >>> n) | (x << (32 - n));
    for (let block = 0; block < padded.length; block += 64) {
      for (let i = 0; i < 16; i++) w[i] = view.getUint32(block + 4 * i);
      for (let i = 16; i < 64; i++) {
        const s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >>> 3);
        const s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >>> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
      }
      let [a, b, c, d, e, f, g, k] = h;
      for (let i = 0; i < 64; i++) {
        const t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + K[i] + w[i];
        const t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        k = g; g = f; f = e; e = (d + t1) | 0; d = c; c = b; b = a; a = (t1 + t2) | 0;
      }
      h[0] += a; h[1] += b; h[2] += c; h[3] += d; h[4] += e; h[5] += f; h[6] += g; h[7] += k;
    }
    return Array.from(h, (x) => x.toString(16).padStart(8, '0')).join('');
  }

  // A file named by its content that the server no longer has: a newer build has replaced this one
  // (asking again cannot help).
  function goneError(message) {
    const e = new Error(message);
    e.gone = true;
    return e;
  }

  // One download of `info.data` into `got` ({body, loaded}: what earlier tries brought), which a
  // server that allows it (206 to a Range request) continues where the last try stopped; resolves
  // once `got` holds every byte, or rejects saying what was wrong. A download tried again bypasses
  // the browser's cache, which may hold the damaged copy.
  async function fetchOnce(info, got, onProgress, again, signal) {
    const abort = new AbortController();
    if (signal) signal.addEventListener('abort', () => abort.abort(), { once: true });
    let stall = setTimeout(() => abort.abort(), STALL_MS);
    const alive = () => {
      clearTimeout(stall);
      stall = setTimeout(() => abort.abort(), STALL_MS);
    };
    try {
      const from = got.loaded;
      const headers = from > 0 && from < info.size ? { Range: 'bytes=' + from + '-' } : undefined;
      const response = await fetch(info.data, { signal: abort.signal, cache: again ? 'reload' : 'default', headers });
      if (response.status === 404 || response.status === 410) throw goneError('HTTP ' + response.status);
      if (!response.ok) throw new Error('HTTP ' + response.status);
      const range = /^bytes (\d+)-/.exec(response.headers.get('Content-Range') || '');
      got.loaded = response.status === 206 && range && Number(range[1]) === from ? from : 0;
      if (got.loaded > 0) got.resumed = true;
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        alive();
        if (got.loaded + value.length > got.body.length) throw new Error('longer than ' + info.size + ' bytes');
        got.body.set(value, got.loaded);
        got.loaded += value.length;
        got.furthest = Math.max(got.furthest, got.loaded);
        if (onProgress) onProgress(got.loaded / info.size);
      }
      if (got.loaded !== info.size) throw new Error(got.loaded + ' of ' + info.size + ' bytes');
      if ((await sha256Hex(got.body)) !== info.sha256) {
        got.loaded = 0;  // the next try starts again from the first byte
        throw new Error('damaged (its SHA-256 differs)');
      }
    } finally {
      clearTimeout(stall);
    }
  }

  // Runs `attempt(n)` until it resolves, at most `attempts` times, after a growing pause each time;
  // `onFailure(error, attemptNumber)` hears of each failure. Rejects with the last error, at once
  // for an error that asking again cannot mend (`gone`) or a download called off. A try for which
  // `progressed()` says true does not count against `attempts`.
  async function retrying(attempt, onFailure, attempts = ATTEMPTS, progressed = () => false) {
    let pause = FIRST_PAUSE_MS;
    let failures = 0;
    for (let n = 1; ; n++) {
      try {
        return await attempt(n);
      } catch (error) {
        if (error.name === 'AbortError') throw error;  // called off: no failure, no further try
        if (onFailure) onFailure(error, n);
        if (error.gone) throw error;
        if (progressed()) pause = FIRST_PAUSE_MS;
        else failures += 1;
        if (failures >= attempts) throw error;
      }
      await new Promise((resolve) => setTimeout(resolve, pause));
      pause *= 2;
    }
  }

  // The part's checked bytes, after at most ATTEMPTS downloads.
  // `signal`: calls the download off (it then rejects with an AbortError and is not tried again);
  // `attempts`: how many downloads at most (ATTEMPTS); `patient`: a try that brought bytes further
  // than any before it is not counted (a slow network that drops now and then still gets there);
  // `fresh`: the first download too bypasses the browser's cache (an earlier one failed). `got`
  // (optional) holds the bytes so far, kept from one call to the next of the same part, and receives
  // `resumed`: whether a download continued another.
  function fetchVerified(info, { onProgress, onFailure, signal, attempts, patient = false, fresh = false, got: seen } = {}) {
    const calledOff = () => new DOMException('called off', 'AbortError');
    // (`seen` may hold what an earlier download of the same part brought: it goes on from there)
    const got = seen || {};
    if (!got.body || got.body.length !== info.size) Object.assign(got, { body: new Uint8Array(info.size), loaded: 0 });
    Object.assign(got, { furthest: got.loaded, resumed: false });
    let furthestBefore = 0;
    const progressed = () => {
      const further = got.furthest > furthestBefore;
      furthestBefore = got.furthest;
      return patient && further;
    };
    return retrying(async (n) => {
      if (signal && signal.aborted) throw calledOff();
      try {
        await fetchOnce(info, got, onProgress, fresh || n > 1, signal);
        return got.body;
      } catch (e) {
        if (signal && signal.aborted) throw calledOff();
        const error = new Error(info.data + ': ' + (e.name === 'AbortError' ? 'no answer' : e.message));
        error.gone = !!e.gone;
        throw error;
      }
    }, onFailure, attempts, progressed);
  }

  globalThis.veldmoorDownload = { fetchVerified, retrying, goneError, sha256Hex, plainSha256Hex, ATTEMPTS };
})();
