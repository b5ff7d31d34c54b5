// The page is the game and nothing else: the canvas fills the phone's screen at its full pixel
// density, the game's picture fills it edge to edge across, with black bars only above and
// below where the screen is taller than the game, and nothing scrolls.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { PHONE } from './lib/chromium.mjs';
import { artifactsDir, withGame } from './lib/fixture.mjs';
import { REFERENCE } from './lib/game_page.mjs';
import { readPng } from './lib/png.mjs';

const isBlack = ([r, g, b]) => r + g + b <= 12;

test('the first frame fills the screen, with no scrollbars and no margins but the letterbox', async () => {
  const out = artifactsDir('first_frame');
  await withGame(async (game) => {
    const tab = await game.open('seconds=4');
    await tab.firstFrame();
    const file = path.join(out, 'first-frame.png');
    await tab.screenshot(file);

    const page = await tab.page.evaluate(() => {
      const s = document.scrollingElement;
      const c = document.querySelector('canvas');
      const r = c.getBoundingClientRect();
      const corners = [[1, 1], [innerWidth - 2, 1], [1, innerHeight - 2], [innerWidth - 2, innerHeight - 2]]
        .map(([x, y]) => document.elementFromPoint(x, y) === c);
      return {
        scroll: [s.scrollWidth, s.scrollHeight, s.clientWidth, s.clientHeight],
        window: [innerWidth, innerHeight, scrollX, scrollY],
        rect: [r.left, r.top, r.width, r.height],
        canvas: [c.width, c.height],
        corners,
      };
    });
    assert.deepEqual(page.window, [PHONE.width, PHONE.height, 0, 0]);
    assert.deepEqual(page.scroll, [PHONE.width, PHONE.height, PHONE.width, PHONE.height], 'the page scrolls');
    assert.deepEqual(page.rect, [0, 0, PHONE.width, PHONE.height], 'the canvas does not cover the screen');
    assert.deepEqual(page.canvas, [PHONE.width * PHONE.deviceScaleFactor, PHONE.height * PHONE.deviceScaleFactor],
                     'the canvas is not drawn at the screen\'s pixel density');
    assert.deepEqual(page.corners, [true, true, true, true], 'something covers the canvas at the corners');

    // The picture: 1170 x 2532 device pixels; the game's 9:16 screen is 1170 wide and
    // 1170 * 1920 / 1080 = 2080 high, so 226 rows of black above and below.
    const png = readPng(file);
    assert.equal(png.width, PHONE.width * PHONE.deviceScaleFactor);
    assert.equal(png.height, PHONE.height * PHONE.deviceScaleFactor);
    const pictureHeight = Math.round((png.width * REFERENCE.height) / REFERENCE.width);
    const bar = Math.floor((png.height - pictureHeight) / 2);
    const share = (rows, cols, keep) => {
      let n = 0, all = 0;
      for (const y of rows) for (const x of cols) { all += 1; if (keep(png.pixel(x, y))) n += 1; }
      return n / all;
    };
    const range = (a, b, step = 1) => Array.from({ length: Math.ceil((b - a) / step) }, (_, i) => a + i * step);
    const everyColumn = range(0, png.width, 3);
    // The bars are black from edge to edge...
    assert.ok(share(range(0, bar - 2), everyColumn, isBlack) > 0.99, 'the top bar is not black');
    assert.ok(share(range(png.height - bar + 2, png.height), everyColumn, isBlack) > 0.99, 'the bottom bar is not black');
    // ...and the game's picture starts right after them and reaches both side edges: its outer
    // columns and its first and last rows show space, not black.
    const picture = range(bar + 2, png.height - bar - 2, 4);
    for (const x of [0, 1, png.width - 2, png.width - 1]) {
      assert.ok(share(picture, [x], (p) => !isBlack(p)) > 0.9, `column ${x} of the picture is black: a side margin`);
    }
    for (const y of [bar + 2, png.height - bar - 3]) {
      assert.ok(share([y], everyColumn, (p) => !isBlack(p)) > 0.9, `row ${y} is black: the picture does not reach the bar`);
    }
  });
});
