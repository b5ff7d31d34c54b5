// A finger on the phone's screen aims the main gun, and its beam mines money.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { artifactsDir, withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';
import { FIELD_LEFT, FIELD_RIGHT } from './lib/layout.mjs';

test('a touch drag across the field aims the main gun and its mining earns money', async () => {
  const out = artifactsDir('touch_aim');
  await withGame(async (game) => {
    // Untouched, the main gun does not aim by itself (auto mining starts off): only the side
    // guns earn.
    const idle = await game.open('seconds=6&seed=3');
    const still = await idle.summary();
    assert.equal(still.earned.main_gun, 0, JSON.stringify(still));
    await idle.close();

    const tab = await game.open('seconds=16&seed=3');
    await tab.firstFrame();
    await sleep(1500);  // the first meteors fly in
    // Down left of the middle and more than 30 px sideways (that starts the aim), then the finger
    // sweeps slowly across the band the meteors cross, held down all the way.
    await tab.press([FIELD_LEFT[0] + 120, FIELD_LEFT[1] + 200]);
    await tab.moveTo([FIELD_LEFT[0] + 260, FIELD_LEFT[1] + 200]);
    for (let i = 0; i < 4; ++i) {
      await tab.moveTo(FIELD_RIGHT, { steps: 50, stepMs: 20 });
      if (i === 0) await tab.screenshot(path.join(out, 'aiming.png'));
      await tab.moveTo(FIELD_LEFT, { steps: 50, stepMs: 20 });
    }
    await tab.release();
    const s = await tab.summary();
    assert.ok(s.earned.main_gun > 0, `the main gun earned nothing while aimed: ${JSON.stringify(s.earned)}`);
    assert.ok(s.money_earned >= s.earned.main_gun);
  });
});
