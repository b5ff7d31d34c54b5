// Coming back to the page after three hours away offers exactly what the desktop offers for the
// same absence at the same upgrade levels.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { desktopOfflineOffer, makeDesktopSave } from './lib/desktop.mjs';
import { artifactsDir, withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';
import { importThroughSettings } from './lib/save_files.mjs';

const AWAY_SECONDS = 3 * 3600;

test('the page hidden for three hours offers what the desktop offers for three hours away', async () => {
  const out = artifactsDir('offline_earnings');
  // A game with its upgrades bought, the offline rate among them, on both sides.
  const desk = makeDesktopSave(path.join(out, 'desktop-save.json'));
  assert.ok(desk.summary.upgrades.Offline > 0, 'the desktop game has no offline upgrade');
  const expected = desktopOfflineOffer(desk.file, AWAY_SECONDS);
  assert.ok(expected.offered > 0);

  await withGame(async (game) => {
    const tab = await game.open('', { testClock: true });
    await tab.firstFrame();
    await importThroughSettings(tab, desk.file);

    await tab.goto(game.site.url('seconds=12'));
    await tab.firstFrame();
    await sleep(1500);
    // The phone's owner switches away; while the game is in the background the clock moves on
    // by exactly three hours; then the game is brought back.
    await tab.clock('freeze');
    await tab.hide();
    await tab.clock('advance', AWAY_SECONDS * 1000);
    await sleep(500);
    await tab.show();
    await tab.clock('release');
    await sleep(1000);
    await tab.screenshot(path.join(out, 'offline-window.png'));
    const s = await tab.summary();
    // The offer depends on the offline upgrade alone; the others may have grown on the page by a
    // free upgrade from a bonus meteor the self-aiming main gun mined.
    assert.equal(s.upgrades.Offline, expected.upgrades.Offline, 'the page came back at another offline level than the desktop');
    assert.equal(s.offline.offered, expected.offered, `the page offered ${s.offline.offered}, the desktop ${expected.offered}`);
  });
});
