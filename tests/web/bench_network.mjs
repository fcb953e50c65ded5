// The networks a phone meets, as chromium emulates them for a page, and what a network's link can do
// at best: the page's benchmark holds its waits against that floor.
export const SLOW = { name: 'slow phone network (1.6 Mbit/s, 150 ms)', down: 1.6e6, up: 0.75e6, latency: 150 };
export const FOUR_G = { name: '4G-like network (9 Mbit/s, 60 ms)', down: 9e6, up: 9e6, latency: 60 };

// Round trips before the first byte of what the page names can arrive: a connection, the page, then
// its scripts and files asked for together.
export const START_TRIPS = 3;

// The page's tab behind `network` (down and up in bits a second, the round trip's latency in ms).
export async function emulate(context, page, network) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: network.latency, downloadThroughput: network.down / 8, uploadThroughput: network.up / 8,
  });
  return cdp;
}

// The least time in ms the link takes to bring `bytes`: their bits at its rate and `trips` round trips.
export function linkMs(network, bytes, trips = 1) {
  return (bytes * 8 * 1000) / network.down + trips * network.latency;
}

// Every finished response of a browser context, on the wall clock (ms since 1970, as Date.now()):
// when it was asked for, when its last byte came, and its body's bytes as they travelled.
export function recordResponses(context) {
  const seen = [];
  context.on('requestfinished', (request) => {
    seen.push((async () => {
      const timing = request.timing();
      const { responseBodySize } = await request.sizes();
      return { path: new URL(request.url()).pathname, start: timing.startTime,
        end: timing.startTime + Math.max(0, timing.responseEnd), bytes: responseBodySize };
    })().catch(() => null));
  });
  return {
    // The bytes of the responses asked for from `from` that had come by `to`.
    async bytesBetween(from, to) {
      const all = (await Promise.all(seen)).filter(Boolean);
      return all.filter((r) => r.start >= from && r.end <= to).reduce((sum, r) => sum + r.bytes, 0);
    },
  };
}
