// Where a frame's time goes: a DevTools trace of a few seconds of autoplay on the phone's
// screen, summed per browser thread (the page's main thread, its compositor, the GPU process's
// threads), with the costliest kinds of work on each. Chromium flags and WebGL context
// attributes can be varied to see what changes the picture.
//   node bench/web/frame_trace.mjs [--seconds N] [--flag --some-chromium-flag]...
//                                  [--context name=value]... [--scale DPR] [--keep trace.json]
// --context overrides attributes of the page's WebGL context (antialias=false,
// desynchronized=true, alpha=false, preserveDrawingBuffer=false, ...), as if the page asked
// for them. Prints a table and one JSON line.
import { writeFileSync } from 'node:fs';
import { launchChromium } from '../../tests/web/lib/chromium.mjs';
import { GamePage, sleep } from '../../tests/web/lib/game_page.mjs';
import { startSite } from '../../tests/web/lib/site_server.mjs';
import { frameTimer, threadLoads } from './trace_figures.mjs';

const args = process.argv.slice(2);
const many = (name) => args.flatMap((a, i) => (a === name && i + 1 < args.length ? [args[i + 1]] : []));
const one = (name, fallback) => many(name).at(-1) ?? fallback;
const seconds = Number(one('--seconds', 5));
const warmSeconds = Number(one('--warm', 4));
const flags = many('--flag');
const keep = one('--keep', null);
const scale = Number(one('--scale', 3));
const context = Object.fromEntries(many('--context').map((kv) => {
  const [k, v] = kv.split('=');
  return [k, v === 'true' ? true : v === 'false' ? false : v];
}));

// Runs before the page's scripts: the attributes above win over the page's own for every WebGL
// context the page creates.
const CONTEXT_OVERRIDE = `(() => {
  const wanted = ${JSON.stringify(context)};
  const get = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, attrs) {
    if (/webgl/.test(type)) attrs = Object.assign({}, attrs, wanted);
    const gl = get.call(this, type, attrs);
    if (gl && /webgl/.test(type) && !gl.__counted) {
      // Every WebGL call, counted by name.
      const counts = (window.__rockbeamGlCalls = {});
      const proto = Object.getPrototypeOf(gl);
      for (const name of Object.getOwnPropertyNames(proto)) {
        const d = Object.getOwnPropertyDescriptor(proto, name);
        if (typeof d.value !== 'function' || name === 'constructor') continue;
        counts[name] = 0;
        gl[name] = function (...a) { counts[name] += 1; return d.value.apply(this, a); };
      }
      gl.__counted = true;
    }
    return gl;
  };
})();`;

const CATEGORIES = [
  'toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'blink', 'cc', 'gpu',
  'viz', 'disabled-by-default-devtools.timeline.frame', 'benchmark',
];

const site = await startSite();
const chrome = await launchChromium({ extraFlags: flags });
try {
  const tab = await GamePage.newTab(chrome.browser);
  if (scale !== 3) await tab.page.setViewport({ width: 390, height: 844, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
  await tab.page.evaluateOnNewDocument(CONTEXT_OVERRIDE);
  await tab.page.evaluateOnNewDocument(frameTimer);
  await tab.goto(site.url(`autoplay&seed=1&seconds=${warmSeconds + seconds + 30}`));
  await tab.firstFrame();
  await sleep(warmSeconds * 1000);
  const attributes = await tab.page.evaluate(() => {
    const gl = document.getElementById('canvas').getContext('webgl2') || document.getElementById('canvas').getContext('webgl');
    return gl ? gl.getContextAttributes() : null;
  });
  await tab.page.tracing.start({ categories: CATEGORIES });
  const glBefore = await tab.page.evaluate(() => {
    window.__rockbeamFrameTimer.on = true;
    return { ...window.__rockbeamGlCalls };
  });
  await sleep(seconds * 1000);
  const { frames, glAfter } = await tab.page.evaluate(() => {
    const t = window.__rockbeamFrameTimer;
    t.on = false;
    return { frames: t.busy, glAfter: { ...window.__rockbeamGlCalls } };
  });
  const trace = JSON.parse(Buffer.from(await tab.page.tracing.stop()).toString());
  if (keep) writeFileSync(keep, JSON.stringify(trace));
  const loads = threadLoads(trace.traceEvents ?? trace, seconds);
  const fps = frames.length / seconds;
  const sorted = [...frames].sort((a, b) => a - b);
  const q = (p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
  console.log(`flags: ${flags.join(' ') || '(standard)'}; context: ${JSON.stringify(attributes)}`);
  console.log(`frames per second ${fps.toFixed(1)}; the game's frame median ${q(0.5).toFixed(2)} ms, p95 ${q(0.95).toFixed(2)} ms`);
  const glPerFrame = Object.fromEntries(Object.keys(glAfter).map((k) => [k, +((glAfter[k] - glBefore[k]) / frames.length).toFixed(1)])
                                                  .filter(([, n]) => n > 0).sort((a, b) => b[1] - a[1]));
  console.log(`WebGL calls per frame: ${JSON.stringify(glPerFrame)}`);
  for (const t of loads) {
    console.log(`  ${t.thread.padEnd(34)} busy ${t.busyMsPerSecond.toFixed(0).padStart(4)} ms/s, ${(t.busyMsPerSecond / fps).toFixed(1).padStart(6)} ms/frame`);
    for (const [name, ms] of t.top) console.log(`      ${name.padEnd(52)} ${ms.toFixed(0).padStart(5)} ms/s`);
  }
  console.log(JSON.stringify({ flags, context: attributes, fps, scale, gl_calls_per_frame: glPerFrame, game_frame_ms: { median: q(0.5), p95: q(0.95) },
                               threads: loads.map(({ thread, busyMsPerSecond }) => ({ thread, busyMsPerSecond })) }));
} finally {
  await chrome.close();
  await site.stop();
}
