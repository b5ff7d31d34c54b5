// The page's numbers in the system chromium on the phone's screen: first frame after a load from
// the loopback address, main-thread time per frame, allocating frames after warm-up, bytes
// downloaded and memory. Run by `bash scripts/web-bench`; prints a table and one JSON line.
//   --seconds N   seconds of measured play (default 30, after 5 s of warm-up)
//   --loads N     cold loads for the first-frame figure (default 5)
import { gzipSync } from 'node:zlib';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { launchChromium } from '../../tests/web/lib/chromium.mjs';
import { GamePage, sleep } from '../../tests/web/lib/game_page.mjs';
import { siteDir, startSite } from '../../tests/web/lib/site_server.mjs';
import { processMemory } from './process_memory.mjs';
import { frameTimer } from './trace_figures.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? Number(args[i + 1]) : fallback;
};
const playSeconds = option('--seconds', 30);
const loads = option('--loads', 5);
const warmSeconds = 5;

const quantile = (xs, q) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : NaN;
};
const median = (xs) => quantile(xs, 0.5);
const mb = (bytes) => bytes / (1024 * 1024);

function siteFiles(dir) {
  const out = [];
  for (const name of readdirSync(dir)) {
    const file = path.join(dir, name);
    if (statSync(file).isDirectory()) out.push(...siteFiles(file));
    else out.push(file);
  }
  return out;
}

// Bytes that crossed the wire (headers and compressed bodies) for one target's requests.
function countTransfer(session) {
  const c = { bytes: 0, requests: 0, encodings: new Set() };
  session.on('Network.responseReceived', (e) => {
    const enc = e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'];
    if (enc) c.encodings.add(enc);
  });
  session.on('Network.loadingFinished', (e) => { c.bytes += e.encodedDataLength; c.requests += 1; });
  return c;
}

async function coldLoad(site) {
  // A fresh browser: nothing cached, no service worker yet, as a first visit.
  const chrome = await launchChromium();
  try {
    const tab = await GamePage.newTab(chrome.browser);
    const transfer = [];
    await tab.cdp.send('Network.enable');
    transfer.push(countTransfer(tab.cdp));
    chrome.browser.on('targetcreated', async (target) => {
      if (target.type() !== 'service_worker') return;
      const s = await target.createCDPSession();
      transfer.push(countTransfer(s));
      await s.send('Network.enable');
    });
    await tab.goto(site.url('seconds=8'));
    const first = await tab.firstFrame();
    await tab.page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    await sleep(3000);  // the worker finishes caching the site
    // A second load: from the worker's cache.
    await tab.reload();
    const warm = await tab.firstFrame();
    return {
      first,
      warm,
      bytes: transfer.reduce((a, t) => a + t.bytes, 0),
      requests: transfer.reduce((a, t) => a + t.requests, 0),
      encodings: [...new Set(transfer.flatMap((t) => [...t.encodings]))],
    };
  } finally {
    await chrome.close();
  }
}

async function play(site) {
  const chrome = await launchChromium();
  try {
    const tab = await GamePage.newTab(chrome.browser);
    await tab.page.evaluateOnNewDocument(frameTimer);
    await tab.goto(site.url(`autoplay&seed=1&seconds=${warmSeconds + playSeconds + 2}`));
    await tab.firstFrame();
    await sleep(warmSeconds * 1000);
    await tab.page.evaluate(() => { window.__rockbeamFrameTimer.on = true; });
    await sleep(playSeconds * 1000);
    const frames = await tab.page.evaluate(() => {
      const t = window.__rockbeamFrameTimer;
      t.on = false;
      return { busy: t.busy, at: t.at };
    });
    await tab.cdp.send('Performance.enable');
    const metrics = Object.fromEntries((await tab.cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const wasmBytes = await tab.page.evaluate(() => globalThis.Module?.HEAP8?.buffer?.byteLength ??
                                                  globalThis.wasmMemory?.buffer?.byteLength ?? null);
    const renderers = processMemory(chrome.browser.process().pid);
    const summary = await tab.summary({ timeoutMs: 60_000 });
    return { frames, metrics, wasmBytes, renderers, summary };
  } finally {
    await chrome.close();
  }
}

const site = await startSite();
try {
  const dir = siteDir();
  const files = siteFiles(dir);
  const gzipBytes = files.reduce((a, f) => a + gzipSync(readFileSync(f), { level: 9 }).length, 0);
  const rawBytes = files.reduce((a, f) => a + statSync(f).size, 0);

  const cold = [];
  for (let i = 0; i < loads; ++i) cold.push(await coldLoad(site));
  const run = await play(site);

  const busy = run.frames.busy;
  const gaps = run.frames.at.slice(1).map((t, i) => t - run.frames.at[i]);
  const fps = busy.length / playSeconds;
  const page = run.renderers.find((r) => r.rss === Math.max(...run.renderers.map((x) => x.rss))) || {};
  const result = {
    first_frame_cold_ms: median(cold.map((c) => c.first)),
    first_frame_cold_max_ms: Math.max(...cold.map((c) => c.first)),
    first_frame_cached_ms: median(cold.map((c) => c.warm)),
    frame_main_thread_ms: { median: median(busy), p95: quantile(busy, 0.95), p99: quantile(busy, 0.99), max: Math.max(...busy) },
    frames_per_second: fps,
    frame_gap_ms_p99: quantile(gaps, 0.99),
    allocations_per_frame: run.summary.allocations_per_frame,
    downloaded_bytes_first_visit: median(cold.map((c) => c.bytes)),
    requests_first_visit: median(cold.map((c) => c.requests)),
    content_encodings: cold[0].encodings,
    site_bytes: rawBytes,
    site_bytes_gzip: gzipBytes,
    wasm_memory_bytes: run.wasmBytes,
    js_heap_used_bytes: run.metrics.JSHeapUsedSize,
    js_heap_total_bytes: run.metrics.JSHeapTotalSize,
    renderer_rss_bytes: page.rss,
    renderer_pss_bytes: page.pss,
    game_level: run.summary.level,
  };
  const rows = [
    ['first frame, first visit (median of ' + loads + ')', `${result.first_frame_cold_ms.toFixed(0)} ms (max ${result.first_frame_cold_max_ms.toFixed(0)})`, '<= 1000 ms', result.first_frame_cold_max_ms <= 1000],
    ['first frame, from the service worker', `${result.first_frame_cached_ms.toFixed(0)} ms`, '<= 1000 ms', result.first_frame_cached_ms <= 1000],
    ['main-thread time per frame', `median ${result.frame_main_thread_ms.median.toFixed(2)} ms, p95 ${result.frame_main_thread_ms.p95.toFixed(2)}, p99 ${result.frame_main_thread_ms.p99.toFixed(2)}, max ${result.frame_main_thread_ms.max.toFixed(2)}`, '< 4 ms', result.frame_main_thread_ms.p95 < 4],
    ['frames per second', fps.toFixed(1), '60', fps >= 58],
    ['allocations per frame after warm-up', String(result.allocations_per_frame), '0', result.allocations_per_frame === 0],
    ['downloaded on a first visit', `${mb(result.downloaded_bytes_first_visit).toFixed(2)} MB in ${result.requests_first_visit} requests (${result.content_encodings.join(', ') || 'no encoding'})`, '<= 8 MB', mb(result.downloaded_bytes_first_visit) <= 8],
    ['the site, every file gzipped', `${mb(gzipBytes).toFixed(2)} MB (${mb(rawBytes).toFixed(2)} MB plain)`, '<= 8 MB', mb(gzipBytes) <= 8],
    ['wasm memory + JS heap', `${mb((result.wasm_memory_bytes || 0) + result.js_heap_total_bytes).toFixed(1)} MB (wasm ${mb(result.wasm_memory_bytes || 0).toFixed(1)}, JS ${mb(result.js_heap_total_bytes).toFixed(1)})`, '<= 128 MB', mb((result.wasm_memory_bytes || 0) + result.js_heap_total_bytes) <= 128],
    ['page process resident (RSS / PSS)', `${mb(result.renderer_rss_bytes || 0).toFixed(0)} / ${mb(result.renderer_pss_bytes || 0).toFixed(0)} MB`, '', true],
  ];
  for (const [what, value, target, ok] of rows) {
    console.log(`${what.padEnd(42)} ${value.padEnd(64)} ${target.padEnd(10)} ${target ? (ok ? 'met' : 'MISSED') : ''}`);
  }
  console.log(JSON.stringify(result));
} finally {
  await site.stop();
}
