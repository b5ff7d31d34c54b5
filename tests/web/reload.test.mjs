// The progress a player made on the page is still there after a reload, after the tab was
// closed and opened again, and after the browser was closed and started again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';
import { startingMoney, totalUpgrades } from './lib/summary.mjs';

test('a reload, a closed tab and a browser restart keep the balance and the upgrades', async () => {
  await withGame(async (game) => {
    // The simulated player plays half a minute: it earns, buys upgrades and levels up.
    let tab = await game.open('autoplay&seconds=40&seed=3');
    let before = await tab.summary({ timeoutMs: 90_000 });
    assert.ok(totalUpgrades(before) > 0, `the player bought nothing: ${JSON.stringify(before)}`);
    assert.ok(before.money > 0);

    // Each way of leaving and coming back, then a short run without the player: what it
    // starts from is what the run before ended with.
    const ways = [
      ['another load in the same tab', async () => { await tab.goto(game.site.url('seconds=3')); }],
      ['a reload', async () => { await tab.reload(); }],
      ['a closed tab', async () => {
        await tab.close();
        tab = await game.open('seconds=3');
      }],
      ['a browser restart', async () => {
        // A moment after the game quit, as a player closes the browser: the page logs its
        // summary right after the last save, and the browser takes a little longer to have
        // written it to IndexedDB.
        await sleep(1000);
        await game.restart();
        tab = await game.open('seconds=3');
      }],
    ];
    for (const [way, comeBack] of ways) {
      await comeBack();
      const after = await tab.summary();
      assert.deepEqual(after.upgrades, before.upgrades, `${way}: the upgrades changed`);
      assert.equal(startingMoney(after), before.money, `${way}: the balance at the start is not the one left`);
      assert.ok(after.level >= before.level, `${way}: the level went down`);
      before = after;
    }
  });
});
