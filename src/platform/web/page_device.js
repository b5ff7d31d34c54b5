// The page's side of the browser device (platform/web/web_device.h), linked in front of the
// program (--pre-js) after page_services.js.
(function () {
  'use strict';
  var rb = (Module.rbWeb = Module.rbWeb || {});

  // ---- connectivity ----------------------------------------------------------------------
  // navigator.onLine says only that some network is there. The answer is "reachable" when it is
  // on and the last real request to this site went through: a HEAD of the page itself with the
  // rockbeam-probe parameter, which the service worker always sends to the network (it answers
  // nothing of that kind from its cache). One request at a time, at most every 1.5 s.
  var kProbeEveryMs = 1500, kProbeTimeoutMs = 4000;
  var probeOk = true, probing = false, lastProbe = -1e12, probeSerial = 0;
  rb.probeCount = 0;

  function probe() {
    probing = true;
    lastProbe = Date.now();
    rb.probeCount++;
    var url = location.pathname + '?rockbeam-probe=' + (++probeSerial);
    var done = false;
    function finish(ok) {
      if (done) return;
      done = true;
      probing = false;
      probeOk = ok;
    }
    var timer = setTimeout(function () { finish(false); }, kProbeTimeoutMs);
    try {
      fetch(url, { method: 'HEAD', cache: 'no-store', credentials: 'same-origin' }).then(
        function (r) { clearTimeout(timer); finish(r.ok); },
        function () { clearTimeout(timer); finish(false); });
    } catch (e) {
      clearTimeout(timer);
      finish(false);
    }
  }

  rb.networkReachable = function () {
    var online = typeof navigator !== 'object' || navigator.onLine !== false;
    if (!online) {
      // The next time the browser says online, ask the site again before believing it.
      probeOk = false;
      lastProbe = -1e12;
      return 0;
    }
    if (!probing && Date.now() - lastProbe >= kProbeEveryMs && typeof fetch === 'function') probe();
    return probeOk ? 1 : 0;
  };
  if (typeof window === 'object') {
    window.addEventListener('online', function () { if (!probing) probe(); });
  }

  // ---- vibration, addresses, languages ------------------------------------------------------
  rb.vibrate = function (ms) {
    if (typeof navigator !== 'object' || typeof navigator.vibrate !== 'function') return 0;
    try { return navigator.vibrate(ms) ? 1 : 0; } catch (e) { return 0; }
  };

  // Opens a web address (relative ones against the page) in a new tab. Only http and https.
  rb.openAddress = function (address) {
    var url;
    try { url = new URL(address, document.baseURI); } catch (e) { return 0; }
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return 0;
    var w = window.open(url.href, '_blank');
    if (!w) return 0;
    try { w.opener = null; } catch (e) {}
    return 1;
  };

  rb.languages = function () {
    if (typeof navigator !== 'object') return '';
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    return Array.prototype.join.call(list, ',');
  };
})();

// ---- reminders ----------------------------------------------------------------------------
// The game schedules its reminders when the page goes to the background and cancels them when
// it comes back. Each one is a timer of the page (browsers keep a hidden page's timers running,
// late by at most about a minute) that shows it through the service worker's registration
// (registration.showNotification, the only way a phone's browser allows), if the player allowed
// reminders and the page is still hidden. Permission is asked only from the settings window.
//
// A closed tab keeps no timer. So each reminder is also written down for the service worker
// (IndexedDB "rockbeam-reminders", store "due", one record per reminder: {id, due, title,
// body}, due in ms since 1970), and the page asks the browser for periodic background sync: where
// the browser grants it (an installed app the player uses), it wakes the worker now and then
// (no more often than it decides, hours apart), and the worker shows the reminders that came due
// meanwhile (sw.js). A reminder shown, or cancelled by the page's return, is crossed off.
(function () {
  'use strict';
  var rb = (Module.rbWeb = Module.rbWeb || {});
  var r = (rb.reminders = { timers: [], shown: 0, timeScale: 1 });

  function supported() { return typeof Notification === 'function'; }
  r.permission = function () { return supported() ? Notification.permission : 'unsupported'; };
  r.askable = function () { return r.permission() === 'default' ? 1 : 0; };
  r.ask = function () {
    if (!r.askable()) return;
    try {
      var p = Notification.requestPermission(function () {});
      if (p && p.catch) p.catch(function () {});
    } catch (e) {}
  };

  // ---- the worker's copy
  var kDb = 'rockbeam-reminders', kStore = 'due';
  r.syncTag = 'rockbeam-reminders';
  // One connection for the page's life; uses wait in order until it is open.
  var dueDb = null, dueQueue = null;
  function withDue(mode, use) {
    function run(d) {
      try { use(d.transaction([kStore], mode).objectStore(kStore)); } catch (e) {}
    }
    if (dueDb) return run(dueDb);
    if (dueQueue) return dueQueue.push(run);
    dueQueue = [run];
    try {
      if (typeof indexedDB === 'undefined') return;
      var req = indexedDB.open(kDb, 1);
      req.onupgradeneeded = function () { req.result.createObjectStore(kStore); };
      req.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); };
      req.onsuccess = function () {
        dueDb = req.result;
        var waiting = dueQueue;
        dueQueue = null;
        waiting.forEach(function (f) { f(dueDb); });
      };
    } catch (e) {}
  }
  function writeDown(id, due, title, body) {
    withDue('readwrite', function (store) { store.put({ id: id, due: due, title: title, body: body }, id); });
  }
  function crossOff(id) {
    withDue('readwrite', function (store) { store.delete(id); });
  }
  // The browser's periodic wake-ups for the worker, where it has them and allows them.
  function askForWakeUps() {
    if (typeof navigator !== 'object' || !navigator.serviceWorker || !navigator.permissions) return;
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.periodicSync) return;
      return navigator.permissions.query({ name: 'periodic-background-sync' }).then(function (status) {
        if (status.state !== 'granted') return;
        return reg.periodicSync.register(r.syncTag, { minInterval: 60 * 60 * 1000 });
      });
    }).catch(function () {});
  }

  function show(id, title, body) {
    if (r.permission() !== 'granted' || document.visibilityState === 'visible') return;
    crossOff(id);
    var options = { body: body, tag: 'rockbeam-' + id, icon: 'icon-192.png', badge: 'icon-192.png', data: { url: location.href } };
    var done = function () { r.shown++; };
    var fail = function (e) { console.warn('rockbeam: a reminder could not be shown (' + (e && e.name) + ')'); };
    // No worker registered (a browser without them): the page's own notification, which
    // desktop browsers show; a phone's browser shows them only through a worker.
    var own = function () {
      try { new Notification(title, options); done(); } catch (e) { fail(e); }
    };
    if (typeof navigator === 'object' && navigator.serviceWorker && navigator.serviceWorker.getRegistration) {
      navigator.serviceWorker.getRegistration().then(function (reg) {
        if (!reg || !reg.active) return own();
        return reg.showNotification(title, options).then(done);
      }).catch(fail);
    } else {
      own();
    }
  }

  r.schedule = function (id, delayMs, title, body) {
    var wait = Math.max(0, delayMs / (r.timeScale > 0 ? r.timeScale : 1));
    // setTimeout holds at most 2^31-1 ms (24.8 days): longer waits go in steps.
    var due = Date.now() + wait;
    var entry = { handle: 0 };
    function arm() {
      var left = due - Date.now();
      if (left <= 0) { show(id, title, body); return; }
      entry.handle = setTimeout(arm, Math.min(left, 0x7fffffff));
    }
    r.timers.push(entry);
    if (r.permission() === 'granted') {
      writeDown(id, due, title, body);
      askForWakeUps();
    }
    arm();
  };

  r.cancelAll = function () {
    for (var i = 0; i < r.timers.length; ++i) clearTimeout(r.timers[i].handle);
    r.timers = [];
    withDue('readwrite', function (store) { store.clear(); });
    if (typeof navigator === 'object' && navigator.serviceWorker && navigator.serviceWorker.getRegistration) {
      navigator.serviceWorker.getRegistration().then(function (reg) {
        if (!reg || !reg.getNotifications) return;
        return reg.getNotifications().then(function (list) {
          list.forEach(function (n) { if (/^rockbeam-/.test(n.tag)) n.close(); });
        });
      }).catch(function () {});
    }
  };
})();
