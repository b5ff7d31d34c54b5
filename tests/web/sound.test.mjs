// Sound on the page: the game starts its background loops while it builds its scene, before
// the page has made its audio context or their clips (both wait until the first frame is up);
// once a touch let the context run, those loops sound, each on a looping buffer of its own,
// and the other clips are made too.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';

const audioState = (tab) => tab.page.evaluate(() => {
  const a = Module.rbWeb.audio;
  const loops = a.voices.filter((v) => v && v.node.loop && v.node.buffer && v.node.buffer.duration > 0);
  return { state: a.ctx ? a.ctx.state : 'none', time: a.ctx ? a.ctx.currentTime : 0, loops: loops.length,
           clips: a.buffers.filter(Boolean).length };
});

test('after the first touch the loops the game started before it sound', async () => {
  await withGame(async (game) => {
    const tab = await game.open('seconds=40');
    await tab.firstFrame();
    // (Headless chromium lets a page sound before any touch, so what a phone would keep
    // silent until then cannot be told here; the touch is the player's all the same.)
    // A tap on the open field, away from every button.
    await tab.tap([540, 1100]);
    let after;
    for (let i = 0; i < 50; ++i) {
      after = await audioState(tab);
      if (after.state === 'running' && after.loops > 0) break;
      await sleep(200);
    }
    assert.equal(after.state, 'running', 'the audio context does not run after a touch');
    assert.ok(after.loops >= 1, `no background loop sounds after the touch: ${JSON.stringify(after)}`);
    await sleep(500);
    const later = await audioState(tab);
    assert.ok(later.time > after.time, 'the audio clock stands still');
    // The other clips are made in the frames after the first: by now every one is there.
    assert.ok(later.clips > after.loops, `only ${later.clips} clips were made`);
  });
});
