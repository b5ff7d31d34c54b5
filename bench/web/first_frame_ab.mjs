// First frames of two built sites, loaded in turn on the same machine at the same time, so a
// change to the start-up can be told from the machine's load: each round loads site A and site
// B once as a first visit (a fresh browser), then once more from the service worker. With the
// first visit's medians of when the program arrived, its runtime was up and the saved state in
// (marks the page sets; a site without them shows '-').
//   node bench/web/first_frame_ab.mjs SITE_A SITE_B [--rounds N]
import { launchChromium } from '../../tests/web/lib/chromium.mjs';
import { GamePage, sleep } from '../../tests/web/lib/game_page.mjs';
import { startSite } from '../../tests/web/lib/site_server.mjs';

const args = process.argv.slice(2);
const dirs = args.filter((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1] === '--rounds'));
const r = args.indexOf('--rounds');
const rounds = r >= 0 ? Number(args[r + 1]) : 5;
if (dirs.length !== 2) throw new Error('usage: first_frame_ab.mjs SITE_A SITE_B [--rounds N]');

async function load(dir) {
  process.env.ROCKBEAM_WEB_SITE = dir;
  const site = await startSite();
  const chrome = await launchChromium();
  try {
    const tab = await GamePage.newTab(chrome.browser);
    await tab.goto(site.url('seconds=20'));
    const first = await tab.firstFrame();
    const phases = await tab.page.evaluate(() => {
      const at = (n) => performance.getEntriesByName(n)[0];
      const wasm = performance.getEntriesByType('resource').find((r) => r.name.endsWith('.wasm'));
      return { wasm: wasm?.responseEnd, runtime: at('rockbeam-runtime')?.startTime, state: at('rockbeam-saved-state')?.startTime };
    });
    await tab.page.evaluate(() => navigator.serviceWorker?.ready.then(() => true));
    await sleep(2000);
    await tab.reload();
    const cached = await tab.firstFrame();
    return { first, cached, phases };
  } finally {
    await chrome.close();
    await site.stop();
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const got = dirs.map(() => ({ first: [], cached: [], wasm: [], runtime: [], state: [] }));
for (let i = 0; i < rounds; ++i) {
  for (let k = 0; k < dirs.length; ++k) {
    const t = await load(dirs[k]);
    got[k].first.push(t.first);
    got[k].cached.push(t.cached);
    for (const p of ['wasm', 'runtime', 'state']) if (t.phases[p] !== undefined) got[k][p].push(t.phases[p]);
  }
}
dirs.forEach((d, k) => {
  console.log(`${d}: first visit median ${median(got[k].first).toFixed(0)} ms [${got[k].first.map((x) => x.toFixed(0)).join(' ')}], ` +
              `from the worker median ${median(got[k].cached).toFixed(0)} ms [${got[k].cached.map((x) => x.toFixed(0)).join(' ')}]`);
  const phase = (p) => (got[k][p].length ? median(got[k][p]).toFixed(0) : '-');
  console.log(`  first visit, medians: wasm in ${phase('wasm')} ms, runtime up ${phase('runtime')} ms, saved state in ${phase('state')} ms`);
});
console.log(JSON.stringify(dirs.map((d, k) => ({ site: d, first: got[k].first, cached: got[k].cached }))));
