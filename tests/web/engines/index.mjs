// The browser engines a phone has, each behind the same small driver (chromium.mjs, firefox.mjs,
// webkit.mjs): a run of the browser tests is for one engine, VELDMOOR_ENGINE (chromium unless set),
// and each test says which engines run it, with the reason when it leaves one out.
import { test } from 'node:test';
import { launch as chromium } from './chromium.mjs';
import { launch as firefox } from './firefox.mjs';
import { launch as webkit } from './webkit.mjs';

const LAUNCH = { chromium, firefox, webkit };
export const ALL = Object.keys(LAUNCH);
export const ENGINE = process.env.VELDMOOR_ENGINE || 'chromium';
if (!LAUNCH[ENGINE]) throw new Error(`VELDMOOR_ENGINE=${ENGINE}: not one of ${ALL.join(', ')}`);

// Devices, in CSS pixels: a desktop window (the mouse), and a phone held sideways (touch where the
// engine's driver can touch, on the phone's screen density where it can set one).
export const DESKTOP = { width: 1024, height: 768 };
export const PHONE = { width: 915, height: 412, touch: true, mobile: true, scale: 2.625 };

// The engine of this run: `launch({device, profileDir})` gives a browser whose newPage() opens a tab.
export function launch({ device = DESKTOP, profileDir } = {}) {
  return LAUNCH[ENGINE]({ device: { ...device }, profileDir });
}

// A test that runs in `engines` (every engine unless given; `why` says why the others are left out)
// and is skipped, with that reason, in a run for another engine.
export function engineTest(name, { engines = ALL, why = '' } = {}, fn) {
  const skip = engines.includes(ENGINE) ? false : `not in ${ENGINE}: ${why}`;
  return test(name, { skip }, fn);
}
