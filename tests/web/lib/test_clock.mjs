// The device clock under the test's hand: a script that runs in the page before any of the
// page's own, replacing Date so that the test can stop the wall clock, move it on by an exact
// amount and let it run again. Performance timers (the frame clock) are left alone, as a phone's
// are when its owner changes the time.
export const TEST_CLOCK_SCRIPT = `(() => {
  const RealDate = Date;
  const realNow = RealDate.now.bind(RealDate);
  let offset = 0;
  let frozen = null;
  const now = () => (frozen !== null ? frozen : realNow() + offset);
  function TestDate(...args) {
    if (!new.target) return new RealDate(now()).toString();
    return args.length === 0 ? new RealDate(now()) : new RealDate(...args);
  }
  TestDate.prototype = RealDate.prototype;
  TestDate.now = now;
  TestDate.parse = RealDate.parse;
  TestDate.UTC = RealDate.UTC;
  Object.defineProperty(TestDate.prototype, 'constructor', { value: TestDate });
  globalThis.Date = TestDate;
  Object.defineProperty(globalThis, '__rockbeamTestClock', {
    value: Object.freeze({
      now,
      freeze() { if (frozen === null) frozen = now(); return frozen; },
      advance(ms) { if (frozen === null) frozen = now(); frozen += ms; return frozen; },
      release() { if (frozen !== null) { offset = frozen - realNow(); frozen = null; } return now(); },
    }),
  });
})();`;
