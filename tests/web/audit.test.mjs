// The page audited as a phone held sideways sees it: Lighthouse's accessibility and best-practices
// categories both at 1.00, in Debian's chromium (started by chrome-launcher, never downloaded).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import * as chromeLauncher from 'chrome-launcher';
import lighthouse from 'lighthouse';
import { servePage } from './support.mjs';

const LANDSCAPE_PHONE = { mobile: true, width: 915, height: 412, deviceScaleFactor: 2.625, disabled: false };

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH');
}

test('Lighthouse scores accessibility and best practices 1.00 on a phone held sideways', async () => {
  const server = await servePage();
  const flags = ['--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath(), chromeFlags: flags, logLevel: 'silent' });
  try {
    const result = await lighthouse(server.url, { port: chrome.port, logLevel: 'error', output: 'json' }, {
      extends: 'lighthouse:default',
      settings: {
        onlyCategories: ['accessibility', 'best-practices'],
        formFactor: 'mobile',
        screenEmulation: LANDSCAPE_PHONE,
        throttlingMethod: 'provided',
        // The game draws for as long as the page is open: the page is loaded once its first frame shows.
        maxWaitForLoad: 60000,
      },
    });
    const { categories, audits } = result.lhr;
    const failed = (category) => category.auditRefs
      .filter((ref) => ref.weight > 0 && audits[ref.id].score !== null && audits[ref.id].score < 1)
      .map((ref) => `${ref.id}: ${audits[ref.id].title} ${JSON.stringify(audits[ref.id].details?.items ?? [])
        .slice(0, 600)}`);
    assert.equal(result.lhr.runtimeError, undefined, JSON.stringify(result.lhr.runtimeError));
    assert.equal(categories.accessibility.score, 1, failed(categories.accessibility).join('\n'));
    assert.equal(categories['best-practices'].score, 1, failed(categories['best-practices']).join('\n'));
  } finally {
    await chrome.kill();
    server.close();
  }
});
