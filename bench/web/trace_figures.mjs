// Figures taken from the page while it plays: the game's own frame time (a timer around each
// requestAnimationFrame callback) and, from a DevTools trace, how busy each browser thread was.

// Runs before the page's scripts: each animation-frame callback's own main-thread time (the
// game's frame: stepping, drawing, handing the frame to the browser) and when it ran.
export const frameTimer = `(() => {
  const raf = window.requestAnimationFrame.bind(window);
  const t = { on: false, busy: [], at: [] };
  window.requestAnimationFrame = (cb) => raf((stamp) => {
    const a = performance.now();
    try { cb(stamp); } finally {
      if (t.on) { t.busy.push(performance.now() - a); t.at.push(a); }
    }
  });
  Object.defineProperty(window, '__rockbeamFrameTimer', { value: t });
})();`;

// Per thread of the trace (named "process/thread"): milliseconds busy per second of the trace
// (overlapping work counted once) and the kinds of work that took longest, by self time (an
// event's time less that of the events inside it). Threads busy under 5 ms/s are left out.
export function threadLoads(events, seconds, { top = 6 } = {}) {
  const processNames = new Map();
  const threadNames = new Map();
  for (const e of events) {
    if (e.ph !== 'M') continue;
    if (e.name === 'process_name') processNames.set(e.pid, e.args.name);
    if (e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
  }
  // Complete spans per thread, from 'X' events and matched 'B'/'E' pairs.
  const spans = new Map();
  const open = new Map();
  const add = (key, span) => {
    if (!spans.has(key)) spans.set(key, []);
    spans.get(key).push(span);
  };
  for (const e of events) {
    const key = `${e.pid}:${e.tid}`;
    if (e.ph === 'X' && e.dur > 0) add(key, { name: e.name, start: e.ts, end: e.ts + e.dur });
    else if (e.ph === 'B') {
      if (!open.has(key)) open.set(key, []);
      open.get(key).push(e);
    } else if (e.ph === 'E') {
      const b = open.get(key)?.pop();
      if (b) add(key, { name: b.name, start: b.ts, end: e.ts });
    }
  }
  const out = [];
  for (const [key, list] of spans) {
    list.sort((a, b) => a.start - b.start || b.end - a.end);
    let busy = 0;
    let reach = -Infinity;
    const self = new Map();
    const stack = [];
    for (const s of list) {
      if (s.start >= reach) { busy += s.end - s.start; reach = s.end; }
      else if (s.end > reach) { busy += s.end - reach; reach = s.end; }
      while (stack.length && stack.at(-1).end <= s.start) stack.pop();
      const parent = stack.at(-1);
      const own = s.end - s.start;
      if (parent && s.end <= parent.end) self.set(parent.name, (self.get(parent.name) ?? 0) - own);
      self.set(s.name, (self.get(s.name) ?? 0) + own);
      stack.push(s);
    }
    const msPerSecond = busy / 1000 / seconds;
    if (msPerSecond < 5) continue;
    const pid = Number(key.split(':')[0]);
    out.push({
      thread: `${processNames.get(pid) ?? pid}/${threadNames.get(key) ?? key}`,
      busyMsPerSecond: msPerSecond,
      top: [...self].sort((a, b) => b[1] - a[1]).slice(0, top).map(([n, us]) => [n, us / 1000 / seconds]),
    });
  }
  return out.sort((a, b) => b.busyMsPerSecond - a.busyMsPerSecond);
}
