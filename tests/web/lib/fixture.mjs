// What every page test starts from: the built site on a loopback port, a fresh chromium on a
// profile of its own and a folder for what the test leaves behind (screenshots, downloads,
// saves).
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchChromium } from './chromium.mjs';
import { GamePage } from './game_page.mjs';
import { startSite } from './site_server.mjs';

// ROCKBEAM_WEB_ARTIFACTS/<name> (the test runner sets it inside the build folder), else a
// temporary folder.
export function artifactsDir(name) {
  const root = process.env.ROCKBEAM_WEB_ARTIFACTS;
  if (!root) return mkdtempSync(path.join(tmpdir(), `rockbeam-web-${name}-`));
  const dir = path.join(root, name);
  rmSync(dir, { recursive: true, force: true });
  mkdirSync(dir, { recursive: true });
  return dir;
}

// Runs `body(game)` with a server and a browser, stopping both after. The game object:
//   site          the server (site.url(query) is the game's address with that query)
//   browser       the running browser (puppeteer)
//   open(query, options)  a new phone tab with the game loaded at that query
//   restart()     the browser closed and started again on the same profile, as a phone's owner
//                 who closes the browser and comes back
export async function withGame(body, { extraFlags = [] } = {}) {
  const site = await startSite();
  const profile = mkdtempSync(path.join(tmpdir(), 'rockbeam-profile-'));
  let chrome;
  try {
    chrome = await launchChromium({ extraFlags, profile });
    const game = {
      site,
      get browser() { return chrome.browser; },
      open: async (query = '', options = {}) => {
        const tab = await GamePage.newTab(chrome.browser, options);
        await tab.goto(site.url(query));
        return tab;
      },
      restart: async () => {
        const old = chrome;
        chrome = null;
        await old.close();
        chrome = await launchChromium({ extraFlags, profile });
      },
    };
    return await body(game);
  } finally {
    if (chrome) await chrome.close();
    await site.stop();
    rmSync(profile, { recursive: true, force: true });
  }
}
