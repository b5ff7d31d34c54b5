// The desktop program beside the page: its saves and its offline offer, for comparing the two.
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

// The rockbeam program the build made (ROCKBEAM_BINARY, set by the test runner).
export function desktopBinary(env = process.env) {
  const bin = env.ROCKBEAM_BINARY;
  if (!bin) throw new Error('ROCKBEAM_BINARY is not set: the desktop program is needed to compare against');
  return bin;
}

export function freshDataDir(tag = 'desktop') {
  return mkdtempSync(path.join(tmpdir(), `rockbeam-${tag}-`));
}

// Runs the program with `args` on `dataDir`; throws with its output when it exits non-zero.
export function runDesktop(dataDir, args, { expectCode = 0 } = {}) {
  const r = spawnSync(desktopBinary(), ['--data-dir', dataDir, ...args], {
    encoding: 'utf8',
    timeout: 300_000,
    env: { ...process.env, SDL_AUDIODRIVER: 'dummy', SDL_VIDEODRIVER: 'dummy' },
  });
  if (r.error) throw r.error;
  if (r.status !== expectCode) {
    throw new Error(`rockbeam ${args.join(' ')} exited ${r.status} (wanted ${expectCode})\n${r.stderr}\n${r.stdout}`);
  }
  return r;
}

// A headless run; its summary, parsed.
export function headless(dataDir, args) {
  const r = runDesktop(dataDir, ['--headless', ...args]);
  const line = r.stdout.trim().split('\n').pop();
  return JSON.parse(line);
}

export function exportSave(dataDir, file) {
  runDesktop(dataDir, ['--export-save', file]);
  return JSON.parse(readFileSync(file, 'utf8'));
}

export function importSave(dataDir, file) {
  runDesktop(dataDir, ['--import-save', file]);
}

export function writeJson(file, value) {
  writeFileSync(file, JSON.stringify(value, null, 2));
  return file;
}

// What the desktop offers on coming back after `awaySeconds`, for the saved state in `saveFile`:
// the state imported into a fresh folder, a second of play ending at clock `t0` + 1 s (the quit
// writes the away stamp), then a start at the stamp plus the absence. Half a second more is
// added so that the whole seconds counted are exactly `awaySeconds` however the game clock's
// frames add up.
export function desktopOfflineOffer(saveFile, awaySeconds, t0 = Date.UTC(2026, 11, 25, 10, 0, 0)) {
  const dir = freshDataDir('offline');
  importSave(dir, saveFile);
  headless(dir, ['--seconds', '1', '--clock', new Date(t0).toISOString()]);
  const back = new Date(t0 + 1000 + awaySeconds * 1000 + 500).toISOString();
  const summary = headless(dir, ['--seconds', '1', '--clock', back]);
  return { offered: summary.offline.offered, upgrades: summary.upgrades, summary };
}

// A desktop game five minutes in (the simulated player bought upgrades and levelled up),
// exported to `file`: its document and the summary of the run that made it.
export function makeDesktopSave(file, { seed = 3, seconds = 300 } = {}) {
  const dir = freshDataDir('save');
  const summary = headless(dir, ['--autoplay', '--seconds', String(seconds), '--seed', String(seed)]);
  const document = exportSave(dir, file);
  return { file, document, summary };
}

// The value of `key` in an exported save document.
export function savedValue(document, key) {
  const entry = document.keys.find((k) => k.key === key);
  return entry ? entry.value : undefined;
}
