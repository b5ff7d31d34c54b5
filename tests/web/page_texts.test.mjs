// The page's own banners speak the game's language, from the same language files as every
// other text: a second tab of the game in German says in German that it keeps no progress.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { withGame } from './lib/fixture.mjs';
import { SOURCE_DIR } from './lib/site_server.mjs';

// key -> text of one of the game's language files.
function languageFile(name) {
  const lines = readFileSync(path.join(SOURCE_DIR, 'Localization', name), 'utf8').split('\n').slice(1);
  return Object.fromEntries(lines.filter((l) => l.includes(';')).map((l) => l.split(';').slice(0, 2)));
}

test('a second tab\'s banner is in the game\'s language', async () => {
  const german = languageFile('German');
  assert.ok(german.page_second_tab && german.page_close, 'the German file has no page texts');
  await withGame(async (game) => {
    const first = await game.open('language=German&seconds=60');
    await first.firstFrame();
    const second = await game.open('language=German&seconds=60');
    await second.firstFrame();
    const banner = await second.page.waitForFunction(() => {
      const el = document.querySelector('#rockbeam-banner-storage');
      if (!el) return null;
      const text = el.querySelector('.rockbeam-banner-text').textContent;
      // English until the game has handed over its language's texts.
      return /another tab/.test(text) ? null : { text, close: el.querySelector('button').getAttribute('aria-label') };
    }, { timeout: 20_000, polling: 100 }).then((h) => h.jsonValue());
    assert.equal(banner.text, german.page_second_tab);
    assert.equal(banner.close, german.page_close);
    assert.equal(await second.page.evaluate(() => Module.rbWeb.storage), 'memory');
    // The first tab keeps the saved state and shows no banner.
    assert.equal(await first.page.evaluate(() => document.querySelector('.rockbeam-banner')), null);
  });
});
