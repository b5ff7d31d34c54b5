// Looking at the field as a player does: where a meteor is on the screen now, from a screenshot.
// Meteors wear rings of saturated colour (red, orange, yellow on the first levels); stars and
// space are grey or dark and the beams cyan and pink, so the patch of the field with the most
// saturated ring pixels is a meteor.
import { readPng } from './png.mjs';

const CELL = 40;  // reference pixels a side

function hue([r, g, b]) {
  const hi = Math.max(r, g, b), d = hi - Math.min(r, g, b);
  if (d === 0) return 0;
  const h = hi === r ? ((g - b) / d + 6) % 6 : hi === g ? (b - r) / d + 2 : (r - g) / d + 4;
  return h * 60;
}

// A ring's pixel: bright and saturated, and not of the beams' cyan or pink (where beams cross,
// their lines would pile up into a patch of their own).
function saturated(p) {
  const hi = Math.max(p[0], p[1], p[2]), lo = Math.min(p[0], p[1], p[2]);
  if (!(hi > 150 && hi - lo > 110)) return false;
  const h = hue(p);
  return !(h > 165 && h < 205) && !(h > 290 && h < 345);
}

// The centre of the most meteor-like cell in the band [top, bottom] (reference y) of the field,
// preferring cells within `nearRadius` of `near` when a meteor is there; null when none.
export async function findMeteor(tab, { top = 330, bottom = 1250, near = null, nearRadius = 260 } = {}) {
  const lb = await tab.letterbox();
  const clip = { x: lb.left, y: lb.top + top * lb.scale, width: lb.width, height: (bottom - top) * lb.scale };
  const png = readPng(Buffer.from(await tab.page.screenshot({ type: 'png', clip, captureBeyondViewport: false })));
  const perRef = png.width / 1080;  // device pixels per reference pixel
  const cols = Math.floor(1080 / CELL), rows = Math.floor((bottom - top) / CELL);
  let best = null, bestNear = null;
  for (let r = 0; r < rows; ++r) {
    for (let c = 0; c < cols; ++c) {
      let n = 0;
      const x0 = Math.floor(c * CELL * perRef), y0 = Math.floor(r * CELL * perRef), size = Math.floor(CELL * perRef);
      for (let y = y0; y < Math.min(png.height, y0 + size); y += 2) {
        for (let x = x0; x < Math.min(png.width, x0 + size); x += 2) if (saturated(png.pixel(x, y))) n += 1;
      }
      const share = n / ((size / 2) * (size / 2));
      if (share < 0.12) continue;
      const cell = { x: (c + 0.5) * CELL, y: top + (r + 0.5) * CELL, share };
      if (!best || share > best.share) best = cell;
      if (near && Math.hypot(cell.x - near[0], cell.y - near[1]) <= nearRadius && (!bestNear || share > bestNear.share)) bestNear = cell;
    }
  }
  const pick = bestNear || best;
  return pick ? [pick.x, pick.y] : null;
}
