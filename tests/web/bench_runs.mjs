// The page's benchmark runs each figure a few times (BENCH_RUNS, 3 unless set) and prints the median
// with the least and the most beside it, and the floor the figure is held against.
export const RUNS = (() => {
  const n = Number(process.env.BENCH_RUNS || 3);
  if (!Number.isInteger(n) || n < 1) throw new Error(`BENCH_RUNS=${process.env.BENCH_RUNS}: a whole number of runs, 1 or more`);
  return n;
})();

// The middle value (the lower middle of an even count, a value that was seen).
export function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v[Math.floor((v.length - 1) / 2)];
}

// `fn(run)` called `runs` times one after another (a run at a time, so that they do not share the
// machine), its results in order.
export async function repeat(fn, runs = RUNS) {
  const results = [];
  for (let run = 0; run < runs; run++) results.push(await fn(run));
  return results;
}

// "X (A to B)": the median of `values` with the least and the most, shown by `show` (a number to
// text); a lone value as it is.
export function spread(values, show) {
  const kept = values.filter((v) => v !== null && v !== undefined && Number.isFinite(v));
  if (!kept.length) return 'not measured';
  if (kept.length === 1) return show(kept[0]);
  return `${show(median(kept))} (${show(Math.min(...kept))} to ${show(Math.max(...kept))})`;
}

export const seconds = (ms) => `${(ms / 1000).toFixed(1)} s`;
export const megabytes = (bytes) => `${(bytes / 1e6).toFixed(2)} MB`;
