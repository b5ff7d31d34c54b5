// One tab of the game on an emulated phone: opening it with address parameters, the console
// lines the page writes for tests, touches at points of the game's reference screen, hiding and
// showing the page, the test clock and the network switch.
import { PHONE, PHONE_USER_AGENT } from './chromium.mjs';
import { TEST_CLOCK_SCRIPT } from './test_clock.mjs';

// The game's reference screen, letterboxed into the canvas keeping its shape.
export const REFERENCE = Object.freeze({ width: 1080, height: 1920 });

const ERROR_LINE = 'rockbeam-error ';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export class GamePage {
  constructor(browser, page, cdp) {
    this.browser = browser;
    this.page = page;
    this.cdp = cdp;
    this.lines = [];        // every console line, in order
    this.pageErrors = [];   // uncaught exceptions
    this.waiters = [];
    this.offline = false;
    this.workerSessions = []; // kept: a session's network emulation ends when it is dropped
    page.on('console', (m) => this.onLine(m.text()));
    page.on('pageerror', (e) => this.pageErrors.push(String(e && e.message ? e.message : e)));
  }

  // A new tab with the phone's screen. `testClock`: the page's Date is the test clock
  // (see test_clock.mjs). Nothing is loaded until goto().
  static async newTab(browser, { testClock = false } = {}) {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: PHONE_USER_AGENT });
    const cdp = await page.createCDPSession();
    if (testClock) await page.evaluateOnNewDocument(TEST_CLOCK_SCRIPT);
    return new GamePage(browser, page, cdp);
  }

  onLine(text) {
    this.lines.push(text);
    for (const w of [...this.waiters]) {
      if (text.startsWith(w.prefix)) {
        this.waiters.splice(this.waiters.indexOf(w), 1);
        w.resolve(text.slice(w.prefix.length));
      } else if (text.startsWith(ERROR_LINE)) {
        // The game did not start or stopped: nothing else it would have said will come.
        this.waiters.splice(this.waiters.indexOf(w), 1);
        w.reject(new Error(`the page reported an error while the test waited for "${w.prefix}...":\n${text}`));
      }
    }
  }

  // Loads an address and waits for the document (not for the game: see firstFrame()).
  async goto(url) {
    this.lines.length = 0;
    await this.page.goto(url, { waitUntil: 'load', timeout: 60_000 });
  }

  async reload() {
    this.lines.length = 0;
    await this.page.reload({ waitUntil: 'load', timeout: 60_000 });
  }

  // The text after `prefix` of the next console line that starts with it (or of one already
  // seen since the last load, when `seen` is true).
  waitForLine(prefix, { timeoutMs = 60_000, seen = true } = {}) {
    if (seen) {
      const old = this.lines.find((l) => l.startsWith(prefix));
      if (old !== undefined) return Promise.resolve(old.slice(prefix.length));
      const error = this.lines.find((l) => l.startsWith(ERROR_LINE));
      if (error !== undefined && prefix !== ERROR_LINE) {
        return Promise.reject(new Error(`the page reported an error before "${prefix}...":\n${error}`));
      }
    }
    return new Promise((resolve, reject) => {
      const w = { prefix };
      const timer = setTimeout(() => {
        const i = this.waiters.indexOf(w);
        if (i < 0) return;
        this.waiters.splice(i, 1);
        reject(new Error(`no console line "${prefix}..." within ${timeoutMs} ms; the page said:\n` +
                         this.lines.slice(-40).join('\n') +
                         (this.pageErrors.length ? `\npage errors:\n${this.pageErrors.join('\n')}` : '')));
      }, timeoutMs);
      w.resolve = (v) => { clearTimeout(timer); resolve(v); };
      w.reject = (e) => { clearTimeout(timer); reject(e); };
      this.waiters.push(w);
    });
  }

  // The summary the page logs when a seconds=N run ends, parsed.
  async summary(opts) {
    const text = await this.waitForLine('rockbeam-summary ', opts);
    return JSON.parse(text);
  }

  // Waits for the performance mark the page sets after its first frame; its time in ms since
  // the navigation started.
  async firstFrame({ timeoutMs = 30_000 } = {}) {
    const handle = await this.page.waitForFunction(
      () => performance.getEntriesByName('rockbeam-first-frame')[0]?.startTime,
      { timeout: timeoutMs, polling: 20 });
    return handle.jsonValue();
  }

  // Where the canvas shows the reference screen, in CSS pixels of the page.
  async letterbox() {
    const r = await this.page.evaluate(() => {
      const c = document.querySelector('canvas');
      if (!c) return null;
      const b = c.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    if (!r) throw new Error('the page has no canvas');
    const scale = Math.min(r.width / REFERENCE.width, r.height / REFERENCE.height);
    return {
      canvas: r,
      scale,
      left: r.left + (r.width - REFERENCE.width * scale) / 2,
      top: r.top + (r.height - REFERENCE.height * scale) / 2,
      width: REFERENCE.width * scale,
      height: REFERENCE.height * scale,
    };
  }

  // A reference point (x right, y down from the top left of the 1080 x 1920 screen) in CSS pixels.
  async toPage([x, y]) {
    const lb = await this.letterbox();
    return { x: lb.left + x * lb.scale, y: lb.top + y * lb.scale };
  }

  async touch(type, points) {
    await this.cdp.send('Input.dispatchTouchEvent', {
      type,
      touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 4, radiusY: 4, force: 1 })),
    });
  }

  // One finger: down at a reference point, moved on to others in small steps (`steps` moves,
  // `stepMs` apart), lifted. drag() does all three.
  async press(point) {
    this.finger = await this.toPage(point);
    await this.touch('touchStart', [this.finger]);
  }

  async moveTo(point, { steps = 8, stepMs = 16 } = {}) {
    if (!this.finger) throw new Error('moveTo without a finger down');
    const from = this.finger, to = await this.toPage(point);
    for (let i = 1; i <= steps; ++i) {
      await sleep(stepMs);
      this.finger = { x: from.x + ((to.x - from.x) * i) / steps, y: from.y + ((to.y - from.y) * i) / steps };
      await this.touch('touchMove', [this.finger]);
    }
  }

  async release() {
    this.finger = null;
    await this.touch('touchEnd', []);
  }

  async drag(points, { steps = 8, stepMs = 16, holdMs = 0 } = {}) {
    await this.press(points[0]);
    for (const p of points.slice(1)) await this.moveTo(p, { steps, stepMs });
    if (holdMs) await sleep(holdMs);
    await this.release();
  }

  // A finger's tap at a reference point: down, a short rest, up.
  async tap(point, { holdMs = 80 } = {}) {
    const p = await this.toPage(point);
    await this.touch('touchStart', [p]);
    await sleep(holdMs);
    await this.touch('touchEnd', []);
  }

  // The page hidden and shown as when the phone's owner switches apps: the window is minimised
  // and restored, so the document's visibility really changes.
  async windowState(state) {
    const { windowId } = await this.cdp.send('Browser.getWindowForTarget');
    await this.cdp.send('Browser.setWindowBounds', { windowId, bounds: { windowState: state } });
  }

  async hide() {
    await this.windowState('minimized');
    await this.page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 10_000 });
  }

  async show() {
    await this.windowState('normal');
    await this.page.waitForFunction(() => document.visibilityState === 'visible', { timeout: 10_000 });
  }

  // The test clock (only on a tab made with testClock).
  clock(op, ...args) {
    return this.page.evaluate((o, a) => globalThis.__rockbeamTestClock[o](...a), op, args);
  }

  // The network off (or on again) for the page and for every service worker of the browser,
  // including workers that start later.
  async setOffline(offline) {
    this.offline = offline;
    const conditions = { offline, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
    await this.cdp.send('Network.enable');
    await this.cdp.send('Network.emulateNetworkConditions', conditions);
    for (const target of this.browser.targets()) {
      if (target.type() === 'service_worker') this.workerSessions.push(await applyToWorker(target, conditions));
    }
    if (!this.workerWatch) {
      this.workerWatch = (target) => {
        if (target.type() === 'service_worker' && this.offline) {
          applyToWorker(target, { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 })
            .then((s) => this.workerSessions.push(s), () => {});
        }
      };
      this.browser.on('targetcreated', this.workerWatch);
    }
  }

  async screenshot(file) {
    return this.page.screenshot({ path: file, type: 'png', captureBeyondViewport: false });
  }

  async close() {
    if (this.workerWatch) this.browser.off('targetcreated', this.workerWatch);
    await this.page.close().catch(() => {});
  }
}

async function applyToWorker(target, conditions) {
  const session = await target.createCDPSession();
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', conditions);
  return session;
}

export { sleep };
