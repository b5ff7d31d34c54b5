// Reminders after the tab is closed: the hidden page writes its reminders down for the service
// worker and asks for periodic background sync, the tab closes (its own timers die with it), and
// when the worker is woken it shows the reminder that came due meanwhile, and only it.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { withGame } from './lib/fixture.mjs';
import { sleep } from './lib/game_page.mjs';

// 600 times sooner: the hour's reminder comes due 6 s after the page hides, the day's in 144 s.
const SPEED = 600;
const HOUR_MS = 3_600_000 / SPEED;

const dueRecords = (page) => page.evaluate(() => new Promise((resolve) => {
  const req = indexedDB.open('rockbeam-reminders', 1);
  req.onupgradeneeded = () => req.result.createObjectStore('due');
  req.onsuccess = () => {
    const all = req.result.transaction(['due'], 'readonly').objectStore('due').getAll();
    all.onsuccess = () => { resolve(all.result.map((r) => ({ id: r.id, due: r.due, title: r.title }))); req.result.close(); };
  };
}));

test('a closed tab\'s due reminder is shown by the service worker when it is woken', async () => {
  await withGame(async (game) => {
    const origin = new URL(game.site.url('')).origin;
    // The player allowed reminders, and the browser grants the wake-ups (as for an installed app).
    const browserCdp = await game.browser.target().createCDPSession();
    await browserCdp.send('Browser.grantPermissions', { origin, permissions: ['notifications', 'periodicBackgroundSync'] });
    const tab = await game.open(`reminder-speed=${SPEED}&seconds=600`);
    await tab.firstFrame();
    await tab.page.evaluate(() => navigator.serviceWorker.ready.then(() => true));

    const hiddenAt = Date.now();
    await tab.hide();
    let records = [];
    for (let i = 0; i < 40 && records.length < 4; ++i) {
      await sleep(50);
      records = await dueRecords(tab.page);
    }
    assert.equal(records.length, 4, `the hidden page wrote down ${records.length} reminders, not 4`);
    const periodic = await tab.page.evaluate(() => navigator.serviceWorker.ready
      .then((reg) => (reg.periodicSync ? reg.periodicSync.getTags() : ['(no periodic sync)'])));
    assert.deepEqual(periodic, ['rockbeam-reminders'], 'the page did not ask for the worker\'s wake-ups');
    await tab.close();
    assert.ok(Date.now() - hiddenAt < HOUR_MS - 1000, 'the tab closed too late for this test: its own timer may have shown it');

    // Another page of the site (not the game) to look through the worker's registration.
    const look = await game.browser.newPage();
    await look.goto(game.site.url('').replace(/\?.*$/, '') + 'privacy.html');
    const shown = () => look.evaluate(() => navigator.serviceWorker.ready
      .then((reg) => reg.getNotifications()).then((list) => list.map((n) => n.title)));
    assert.deepEqual(await shown(), [], 'something was shown before the worker was woken');

    await sleep(Math.max(0, hiddenAt + HOUR_MS + 1000 - Date.now()));
    // The browser's own wake-up cannot be had here: the DevTools protocol's periodic-sync
    // dispatch does not reach the worker in this headless chromium. So the worker's wake-up
    // handler is run in the worker itself, as the event would.
    const target = await game.browser.waitForTarget((t) => t.type() === 'service_worker' && t.url().startsWith(origin));
    const worker = await target.worker();
    await worker.evaluate(() => showDueReminders());

    const hour = records.reduce((a, r) => (r.due < a.due ? r : a));
    let titles = [];
    for (let i = 0; i < 50 && titles.length === 0; ++i) {
      await sleep(100);
      titles = await shown();
    }
    assert.deepEqual(titles, [hour.title], 'the worker did not show exactly the reminder that came due');
    // It is crossed off; the three not yet due stay for a later wake-up.
    assert.deepEqual((await dueRecords(look)).map((r) => r.id).sort(), records.filter((r) => r !== hour).map((r) => r.id).sort());
  });
});
