// Starting the system's chromium for the page tests: found on PATH (or named by
// ROCKBEAM_CHROMIUM), headless, on a fresh profile, never a browser of its own download.
import { accessSync, constants, mkdtempSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';

const require = createRequire(import.meta.url);
const puppeteer = require('puppeteer-core');

// The flags every run gets. The background-networking ones keep chromium from reaching out on
// its own (updates, sync, field trials): the tests talk to the loopback server and nothing else.
export const CHROMIUM_FLAGS = [
  '--headless',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-dev-shm-usage',
  '--enable-precise-memory-info',
];

// A phone held upright: 390 x 844 CSS pixels at three device pixels each, touch, mobile.
export const PHONE = Object.freeze({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
export const PHONE_USER_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0.0.0 Mobile Safari/537.36';

function executable(file) {
  try {
    accessSync(file, constants.X_OK);
    return true;
  } catch {
    return false;
  }
}

// The chromium to drive: ROCKBEAM_CHROMIUM when set (a path or a command name), else the first
// of chromium or chromium-browser found on PATH. Throws with a readable message when none is.
export function findChromium(env = process.env) {
  const wanted = env.ROCKBEAM_CHROMIUM;
  const names = wanted ? [wanted] : ['chromium', 'chromium-browser'];
  for (const name of names) {
    if (name.includes('/')) {
      if (executable(name)) return path.resolve(name);
      continue;
    }
    for (const dir of (env.PATH || '').split(path.delimiter)) {
      if (dir && executable(path.join(dir, name))) return path.join(dir, name);
    }
  }
  throw new Error(wanted ? `ROCKBEAM_CHROMIUM names "${wanted}", which is not an executable program`
                         : 'chromium was not found on PATH (install Debian\'s chromium, or set ROCKBEAM_CHROMIUM)');
}

// Chromium refuses to start as root with its sandbox on; only then is it turned off.
export function sandboxFlags() {
  return process.getuid?.() === 0 ? ['--no-sandbox'] : [];
}

// A running chromium on a profile folder of its own, removed again by close(). With `profile`
// it starts on that folder (a browser restarted on the same profile) and close() keeps it.
export async function launchChromium({ extraFlags = [], profile: given } = {}) {
  const profile = given || mkdtempSync(path.join(tmpdir(), 'rockbeam-chromium-'));
  const owned = !given;
  let browser;
  try {
    browser = await puppeteer.launch({
      executablePath: findChromium(),
      headless: true,
      userDataDir: profile,
      args: [...CHROMIUM_FLAGS, ...sandboxFlags(), ...extraFlags],
      defaultViewport: null,
      protocolTimeout: 120_000,
    });
  } catch (e) {
    if (owned) rmSync(profile, { recursive: true, force: true });
    throw e;
  }
  const close = async () => {
    try {
      await browser.close();
    } finally {
      if (owned) rmSync(profile, { recursive: true, force: true });
    }
  };
  return { browser, profile, close };
}
