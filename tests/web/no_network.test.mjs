// The phone without a network: a boost asks for a video, which needs one, so the no-connection
// window opens; and the game, cached by its service worker on the first visit, still loads and
// plays.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { artifactsDir, withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';
import { DOUBLE_MONEY_WATCH, ROW_RIGHT_ARROW } from './lib/layout.mjs';

test('with the network off a boost press opens the no-connection window, and a reload still loads and plays', async () => {
  const out = artifactsDir('no_network');
  await withGame(async (game) => {
    const tab = await game.open('seconds=14&seed=2');
    await tab.firstFrame();
    // The first visit: the service worker takes the site into its cache.
    await tab.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await tab.setOffline(true);
    assert.equal(await tab.page.evaluate(() => navigator.onLine), false);
    await sleep(2500);  // the game reads the connection every 1.5 s
    await tab.tap(ROW_RIGHT_ARROW);
    await sleep(1200);  // the row slides to its right end
    await tab.tap(DOUBLE_MONEY_WATCH);
    await sleep(800);
    await tab.screenshot(path.join(out, 'no-connection.png'));
    const offline = await tab.summary();
    assert.ok(offline.adverts.no_connection >= 1, `no no-connection window: ${JSON.stringify(offline.adverts)}`);
    assert.equal(offline.adverts.shown, 0, 'a video was shown with the network off');

    // A new load with the network still off comes from the service worker and plays on from
    // the saved state.
    await tab.goto(game.site.url('seconds=8'));
    await tab.firstFrame();
    const again = await tab.summary();
    // Played: game time went by (at the frame rate this machine's software GL allows) and the
    // side guns mined.
    assert.ok(again.seconds > 2, `the game hardly ran: ${again.seconds} s in ${again.frames} frames`);
    assert.ok(again.money_earned > 0, 'the side guns earned nothing');
    assert.equal(again.money - again.money_earned + again.money_spent, offline.money, 'the balance was not kept');
    await tab.screenshot(path.join(out, 'offline-reload.png'));
  });
});
