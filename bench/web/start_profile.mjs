// Where the time to the first frame goes: one first visit of the phone's screen with the
// JavaScript/WebAssembly sampling profiler on, from the start of the navigation to the
// rockbeam-first-frame mark. Prints when the files arrived, the page's own marks, and the
// functions with the most time (total: the function and what it called; self: its own).
// Function names need a site linked with --profiling-funcs (see bench/web's README lines in the
// main README); without them the WebAssembly functions show as numbers.
//   ROCKBEAM_WEB_SITE=build/web/profile-site node bench/web/start_profile.mjs [--top N] [--cached]
// --cached: profile the second load, from the service worker's cache, instead of the first.
import { launchChromium } from '../../tests/web/lib/chromium.mjs';
import { GamePage, sleep } from '../../tests/web/lib/game_page.mjs';
import { startSite } from '../../tests/web/lib/site_server.mjs';

const args = process.argv.slice(2);
const topIndex = args.indexOf('--top');
const top = topIndex >= 0 ? Number(args[topIndex + 1]) : 25;
const cached = args.includes('--cached');

// Total and self milliseconds per function name, from a CDP profile.
function functionTimes(profile) {
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  const parent = new Map();
  for (const n of profile.nodes) for (const c of n.children ?? []) parent.set(c, n.id);
  const name = (n) => n.callFrame.functionName || `(${n.callFrame.url.split('/').pop() || 'program'})`;
  const total = new Map();
  const self = new Map();
  profile.samples.forEach((id, i) => {
    const dt = (profile.timeDeltas[i + 1] ?? 0) / 1000;
    const leaf = byId.get(id);
    self.set(name(leaf), (self.get(name(leaf)) ?? 0) + dt);
    const seen = new Set();
    for (let n = leaf; n; n = byId.get(parent.get(n.id))) {
      const f = name(n);
      if (seen.has(f)) continue;
      seen.add(f);
      total.set(f, (total.get(f) ?? 0) + dt);
    }
  });
  return { total, self };
}

const site = await startSite();
const chrome = await launchChromium();
try {
  const tab = await GamePage.newTab(chrome.browser);
  if (cached) {
    await tab.goto(site.url('seconds=30'));
    await tab.firstFrame();
    await tab.page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    await sleep(3000);
  }
  await tab.cdp.send('Profiler.enable');
  await tab.cdp.send('Profiler.setSamplingInterval', { interval: 200 });
  await tab.cdp.send('Profiler.start');
  if (cached) await tab.reload();
  else await tab.goto(site.url('seconds=30'));
  const first = await tab.firstFrame();
  const { profile } = await tab.cdp.send('Profiler.stop');
  const timeline = await tab.page.evaluate(() => ({
    resources: performance.getEntriesByType('resource').map((r) => [r.name.split('/').pop(), r.responseEnd]),
    marks: performance.getEntriesByType('mark').map((m) => [m.name, m.startTime]),
    domContentLoaded: performance.getEntriesByType('navigation')[0]?.domContentLoadedEventEnd,
  }));
  console.log(`first frame at ${first.toFixed(0)} ms (${cached ? 'from the service worker' : 'first visit'})`);
  console.log(`document loaded at ${timeline.domContentLoaded?.toFixed(0)} ms`);
  for (const [file, at] of timeline.resources) console.log(`  ${file.padEnd(28)} arrived ${at.toFixed(0).padStart(5)} ms`);
  for (const [mark, at] of timeline.marks) console.log(`  mark ${mark.padEnd(40)} ${at.toFixed(0).padStart(5)} ms`);
  const { total, self } = functionTimes(profile);
  const show = (title, m) => {
    console.log(title);
    for (const [f, ms] of [...m].sort((a, b) => b[1] - a[1]).slice(0, top)) console.log(`  ${ms.toFixed(1).padStart(7)} ms  ${f.slice(0, 110)}`);
  };
  show('total (with callees):', total);
  show('self:', self);
} finally {
  await chrome.close();
  await site.stop();
}
