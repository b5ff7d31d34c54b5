// A finger on the phone's screen aims the main gun, and its beam mines money.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { findMeteor } from './lib/field_view.mjs';
import { artifactsDir, withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';
import { FIELD_LEFT } from './lib/layout.mjs';

test('a touch drag across the field aims the main gun and its mining earns money', async () => {
  const out = artifactsDir('touch_aim');
  await withGame(async (game) => {
    // Untouched, the main gun does not aim by itself (auto mining starts off): only the side
    // guns earn.
    const idle = await game.open('seconds=6&seed=3');
    const still = await idle.summary();
    assert.equal(still.earned.main_gun, 0, JSON.stringify(still));
    await idle.close();

    const tab = await game.open('seconds=18&seed=3');
    await tab.firstFrame();
    await sleep(1500);  // the first meteors fly in
    // Down on the field and more than 30 px sideways: that starts the aim. Then the finger goes
    // to a meteor it sees and follows it, held down all the while, as a player keeps a finger
    // on the rock being mined.
    const start = [FIELD_LEFT[0] + 120, FIELD_LEFT[1] + 200];
    await tab.press(start);
    await tab.moveTo([start[0] + 140, start[1]]);
    let at = null;
    const until = Date.now() + 12_000;
    let shot = false;
    while (Date.now() < until) {
      const meteor = await findMeteor(tab, { near: at });
      if (meteor) {
        await tab.moveTo(meteor, { steps: 3, stepMs: 16 });
        at = meteor;
        if (!shot) {
          await sleep(400);
          await tab.screenshot(path.join(out, 'aiming.png'));
          shot = true;
        }
      } else {
        await sleep(100);
      }
    }
    await tab.release();
    const s = await tab.summary();
    assert.ok(s.earned.main_gun > 0, `the main gun earned nothing while aimed: ${JSON.stringify(s)}`);
    assert.ok(s.money_earned >= s.earned.main_gun);
  });
});
