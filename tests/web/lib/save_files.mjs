// The settings window's "Export save" and "Import save", used as a player does: the gear, the
// button, then the browser's download or its file chooser.
import { mkdirSync, readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { sleep } from './game_page.mjs';
import { SETTINGS_EXPORT, SETTINGS_GEAR, SETTINGS_IMPORT } from './layout.mjs';

export async function openSettings(tab) {
  await tab.tap(SETTINGS_GEAR);
  await sleep(700);  // the window slides in
}

// Taps "Import save" and answers the file chooser with `file`. An accepted file makes the page
// reload from the imported state; a refused one shows its reason in a banner.
export async function importThroughSettings(tab, file) {
  await openSettings(tab);
  const chooser = tab.page.waitForFileChooser({ timeout: 15_000 });
  await tab.tap(SETTINGS_IMPORT);
  const reloaded = tab.page.waitForNavigation({ timeout: 20_000, waitUntil: 'load' });
  await (await chooser).accept([file]);
  try {
    await reloaded;
  } catch (e) {
    const banner = await tab.page.evaluate(() => [...document.querySelectorAll('.rockbeam-banner')].map((b) => b.textContent).join(' | '));
    throw new Error(`the page did not reload after the import${banner ? `; it says: ${banner}` : ''} (${e.message})`);
  }
}

// Taps "Export save" and waits for the download in `dir`; the file's path and its document.
export async function exportThroughSettings(tab, dir) {
  mkdirSync(dir, { recursive: true });
  const session = await tab.browser.target().createCDPSession();
  try {
    await session.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir, eventsEnabled: true });
    const done = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error('no download finished within 20 s of "Export save"')), 20_000);
      session.on('Browser.downloadWillBegin', (e) => { session.suggested = e.suggestedFilename; });
      session.on('Browser.downloadProgress', (e) => {
        if (e.state === 'completed') { clearTimeout(timer); resolve(e); }
        if (e.state === 'canceled') { clearTimeout(timer); reject(new Error('the export download was cancelled')); }
      });
    });
    await openSettings(tab);
    await tab.tap(SETTINGS_EXPORT);
    await done;
    const file = session.suggested ? path.join(dir, session.suggested)
                                   : path.join(dir, readdirSync(dir).find((n) => n.endsWith('.json')));
    return { file, name: session.suggested, document: JSON.parse(readFileSync(file, 'utf8')) };
  } finally {
    await session.detach().catch(() => {});
  }
}
