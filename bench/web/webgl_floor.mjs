// What this browser can draw at all on the phone's screen, without the game: a page whose
// canvas is as large as the game's (the viewport at the device pixel ratio) and whose every
// animation frame clears it and draws N full-screen textured, blended quads, the way the game
// draws its backdrop. Frames per second and the page's main-thread time per frame, for N = 0,
// 1, 2 and 4, so the game's figures can be read against the browser's own floor.
//   node bench/web/webgl_floor.mjs [--seconds N] [--scale DPR] [--flag --chromium-flag]...
//                                  [--context name=value]... [--2d]
// --2d: the same through a 2D canvas (a fill and N full-screen drawImage) instead of WebGL.
import { launchChromium } from '../../tests/web/lib/chromium.mjs';
import { GamePage, sleep } from '../../tests/web/lib/game_page.mjs';
import { threadLoads } from './trace_figures.mjs';

const args = process.argv.slice(2);
const many = (name) => args.flatMap((a, i) => (a === name && i + 1 < args.length ? [args[i + 1]] : []));
const one = (name, fallback) => many(name).at(-1) ?? fallback;
const seconds = Number(one('--seconds', 3));
const scale = Number(one('--scale', 3));
const flags = many('--flag');
const context = Object.fromEntries(many('--context').map((kv) => {
  const [k, v] = kv.split('=');
  return [k, v === 'true' ? true : v === 'false' ? false : v];
}));

const use2d = args.includes('--2d');

// The same frames through a 2D canvas: a fill, then N full-screen drawImage of a picture.
const PAGE_2D = (quads) => `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden;background:#000}canvas{display:block;width:100%;height:100%}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio);
c.height = Math.round(innerHeight * devicePixelRatio);
const g = c.getContext('2d', Object.assign({ alpha: false }, ${JSON.stringify(context)}));
const pic = new OffscreenCanvas(256, 256);
const pg = pic.getContext('2d');
for (let i = 0; i < 64; ++i) { pg.fillStyle = 'hsl(' + i * 5 + ',60%,40%)'; pg.fillRect((i % 8) * 32, (i >> 3) * 32, 32, 32); }
const t = (window.__floor = { busy: [] });
const frame = () => {
  const a = performance.now();
  g.globalAlpha = 1;
  g.fillStyle = '#05081a';
  g.fillRect(0, 0, c.width, c.height);
  g.globalAlpha = 0.9;
  for (let i = 0; i < ${quads}; ++i) g.drawImage(pic, 0, 0, c.width, c.height);
  t.busy.push(performance.now() - a);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script></body></html>`;

const PAGE = (quads) => `<!doctype html><html><head><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden;background:#000}canvas{display:block;width:100%;height:100%}</style></head>
<body><canvas id="c"></canvas><script>
const c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio);
c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl2', Object.assign({ alpha: false, antialias: false, depth: false, stencil: false }, ${JSON.stringify(context)}));
const sh = (type, src) => { const s = gl.createShader(type); gl.shaderSource(s, src); gl.compileShader(s); return s; };
const p = gl.createProgram();
gl.attachShader(p, sh(gl.VERTEX_SHADER, 'attribute vec2 a; varying vec2 v; void main(){ v = a * 0.5 + 0.5; gl_Position = vec4(a, 0, 1); }'));
gl.attachShader(p, sh(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 v; uniform sampler2D t; void main(){ gl_FragColor = texture2D(t, v) * 0.9; }'));
gl.bindAttribLocation(p, 0, 'a');
gl.linkProgram(p);
gl.useProgram(p);
gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const px = new Uint8Array(256 * 256 * 4).map((_, i) => (i * 37) & 255);
gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 256, 256, 0, gl.RGBA, gl.UNSIGNED_BYTE, px);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
gl.enable(gl.BLEND);
gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
const t = (window.__floor = { busy: [] });
const frame = () => {
  const a = performance.now();
  gl.clearColor(0.02, 0.03, 0.1, 1);
  gl.clear(gl.COLOR_BUFFER_BIT);
  for (let i = 0; i < ${quads}; ++i) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  t.busy.push(performance.now() - a);
  requestAnimationFrame(frame);
};
requestAnimationFrame(frame);
</script></body></html>`;

const rows = [];
const chrome = await launchChromium({ extraFlags: flags });
try {
  for (const quads of [0, 1, 2, 4]) {
    const tab = await GamePage.newTab(chrome.browser);
    if (scale !== 3) await tab.page.setViewport({ width: 390, height: 844, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
    await tab.page.setContent(use2d ? PAGE_2D(quads) : PAGE(quads));
    await sleep(1000);
    await tab.page.tracing.start({ categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'gpu', 'viz', 'cc'] });
    const n0 = await tab.page.evaluate(() => window.__floor.busy.length);
    await sleep(seconds * 1000);
    const n1 = await tab.page.evaluate(() => window.__floor.busy.length);
    const trace = JSON.parse(Buffer.from(await tab.page.tracing.stop()).toString());
    const loads = threadLoads(trace.traceEvents ?? trace, seconds);
    const fps = (n1 - n0) / seconds;
    const main = loads.find((l) => l.thread.endsWith('/CrRendererMain'));
    const gpu = loads.find((l) => l.thread.endsWith('/CrGpuMain'));
    const size = await tab.page.evaluate(() => [document.getElementById('c').width, document.getElementById('c').height]);
    rows.push({ quads, size, fps, mainMsPerFrame: main ? main.busyMsPerSecond / fps : 0, gpuMsPerFrame: gpu ? gpu.busyMsPerSecond / fps : 0 });
    await tab.close();
  }
} finally {
  await chrome.close();
}
for (const r of rows) {
  console.log(`${use2d ? '2D' : 'WebGL'} canvas ${r.size.join(' x ')}, clear + ${r.quads} full-screen quads: ${r.fps.toFixed(1)} fps, ` +
              `page main thread ${r.mainMsPerFrame.toFixed(1)} ms/frame, GPU process main ${r.gpuMsPerFrame.toFixed(1)} ms/frame`);
}
console.log(JSON.stringify({ canvas: use2d ? '2d' : 'webgl', flags, scale, context, rows }));
