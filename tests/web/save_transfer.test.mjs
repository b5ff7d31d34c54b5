// A game moves between the desktop and the phone in both directions: the desktop's exported
// save imports on the page through the settings window and plays on there at the same level,
// and the page's export imports on the desktop and plays on there.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { freshDataDir, headless, importSave, makeDesktopSave, savedValue } from './lib/desktop.mjs';
import { artifactsDir, withGame } from './lib/fixture.mjs';
import { exportThroughSettings, importThroughSettings } from './lib/save_files.mjs';
import { startingMoney } from './lib/summary.mjs';

test('a desktop save plays on in the page at its level, and the page\'s save plays on at the desktop', async () => {
  const out = artifactsDir('save_transfer');
  const desk = makeDesktopSave(path.join(out, 'desktop-save.json'));
  assert.ok(desk.summary.level > 1, 'the desktop game did not level up');

  await withGame(async (game) => {
    const tab = await game.open('');
    await tab.firstFrame();
    await importThroughSettings(tab, desk.file);

    // The page plays on from the desktop's game: same level and upgrades, same balance at start.
    await tab.goto(game.site.url('seconds=4'));
    const onPage = await tab.summary();
    assert.equal(onPage.level, desk.summary.level);
    assert.deepEqual(onPage.upgrades, desk.summary.upgrades);
    assert.equal(startingMoney(onPage), desk.summary.money);

    // And back: the page's export, imported on the desktop, plays on there.
    await tab.goto(game.site.url(''));
    await tab.firstFrame();
    const exported = await exportThroughSettings(tab, path.join(out, 'downloads'));
    assert.match(exported.name, /\.json$/);
    assert.equal(exported.document.format, desk.document.format);
    assert.equal(exported.document.version, desk.document.version);
    assert.equal(savedValue(exported.document, 'CurrentLvl') + 1, onPage.level);

    const dir = freshDataDir('from-page');
    importSave(dir, exported.file);
    const onDesk = headless(dir, ['--seconds', '1']);
    assert.equal(onDesk.level, onPage.level);
    assert.deepEqual(onDesk.upgrades, onPage.upgrades);
    assert.equal(startingMoney(onDesk), Number(savedValue(exported.document, 'TotalMoney')));
  });
});
