// The page's side of the browser platform services, linked in front of the program
// (--pre-js). Everything lives under Module.rbWeb; the C++ side (platform/web/*.cpp) calls in
// through it and is called back through the functions it exports (Module._rb_web_*).
//
// Saved state: the data folder (/rockbeam) is an ordinary in-memory folder of the program's file
// system, mirrored file by file into an IndexedDB database ("rockbeam", object store "files",
// one record per file name: {data: Uint8Array, mtime: ms}). Before the program starts (a run
// dependency, so the first frame waits) every record is written back into the folder; after each
// commit of the store the changed files go to IndexedDB in one read-write transaction, so the
// store file there is always one whole committed state. Relaxed durability, as the desktop's
// store: a closed tab or a crashed browser keeps every copy that completed; only the machine
// losing power may lose the last few. A browser that refuses (no IndexedDB, private mode, quota)
// gets a banner and the game plays on in memory.
(function () {
  'use strict';
  var rb = (Module.rbWeb = Module.rbWeb || {});
  // The page names the data folder it passes to the program (page.js); /rockbeam otherwise.
  rb.dataFolder = (typeof RockbeamPage === 'object' && RockbeamPage.dataDir) || '/rockbeam';
  rb.dbName = 'rockbeam';
  rb.storeName = 'files';
  // 'loading', 'ok' (kept by the browser), 'memory' (the browser refused: nothing is kept)
  rb.storage = 'loading';
  rb.storageError = '';

  // ---- messages on the page --------------------------------------------------------------

  // The page's own texts, by the game's language keys (the page_* lines of Localization/):
  // English until the program hands over those of the game's language (rb.setTexts), which
  // then show in every banner up and every later one. "{0}" is where a banner's detail goes
  // (the browser's or the program's reason, as it gives it).
  rb.texts = {
    page_storage_refused: 'This browser is not keeping your progress ({0}). The game plays on, but what ' +
      'you do is lost when this page closes.',
    page_storage_failed: 'Your progress could not be saved in this browser ({0}). The game plays on and ' +
      'tries again at the next save.',
    page_second_tab: 'Rockbeam is already open in another tab of this browser. This tab plays, but does ' +
      'not keep its progress. Close it and play in the other one.',
    page_export_failed: 'The save could not be exported: {0}',
    page_import_refused: 'This file was not imported: {0}',
    page_import_done: 'The save was imported.',
    page_graphics_lost: 'The graphics stopped working. Reload the page to play on.',
    page_close: 'Close',
  };
  var banners = {};  // id -> {key, detail, kind} of each banner up

  rb.text = function (key, detail) {
    var t = rb.texts[key] !== undefined ? rb.texts[key] : key;
    var d = detail === undefined ? '' : String(detail);
    return t.replace('{0}', function () { return d; });
  };

  // A banner with the text of `key` (see rb.banner for id and kind).
  rb.showBanner = function (id, key, detail, kind) {
    banners[id] = { key: key, detail: detail, kind: kind };
    rb.banner(id, rb.text(key, detail), kind);
  };
  rb.hideBanner = function (id) {
    delete banners[id];
    rb.banner(id, '');
  };

  // The game's language's texts for the page's keys (a JSON object key -> text).
  rb.setTexts = function (json) {
    var t;
    try { t = JSON.parse(json); } catch (e) { return; }
    for (var key in t) {
      if (Object.prototype.hasOwnProperty.call(rb.texts, key) && typeof t[key] === 'string' && t[key]) {
        rb.texts[key] = t[key];
      }
    }
    for (var id in banners) rb.banner(id, rb.text(banners[id].key, banners[id].detail), banners[id].kind);
    if (typeof document === 'object') {
      var closes = document.querySelectorAll('.rockbeam-banner button');
      for (var i = 0; i < closes.length; ++i) closes[i].setAttribute('aria-label', rb.texts.page_close);
    }
  };

  // One banner per id over the top of the page, above the canvas, readable on a phone; an empty
  // text takes it away. `kind` 'info' is news, anything else a problem.
  rb.banner = function (id, text, kind) {
    if (typeof document !== 'object') return;
    var el = document.getElementById('rockbeam-banner-' + id);
    if (!text) {
      delete banners[id];
      if (el) el.remove();
      return;
    }
    if (!el) {
      el = document.createElement('div');
      el.id = 'rockbeam-banner-' + id;
      el.className = 'rockbeam-banner';
      el.setAttribute('role', 'alert');
      el.style.cssText =
        'position:fixed;left:8px;right:8px;z-index:1000;padding:12px 44px 12px 14px;' +
        'border-radius:10px;background:#8e1b1b;color:#fff;font:16px/1.35 sans-serif;' +
        'box-shadow:0 2px 12px rgba(0,0,0,.5);user-select:none;-webkit-user-select:none;' +
        'top:calc(8px + env(safe-area-inset-top, 0px))';
      var text_ = document.createElement('span');
      text_.className = 'rockbeam-banner-text';
      el.appendChild(text_);
      var close = document.createElement('button');
      close.textContent = '\u2715';
      close.setAttribute('aria-label', rb.texts.page_close);
      close.style.cssText =
        'position:absolute;right:6px;top:6px;width:32px;height:32px;border:0;border-radius:16px;' +
        'background:rgba(255,255,255,.2);color:#fff;font:16px sans-serif;';
      close.onclick = function () {
        delete banners[id];
        el.remove();
      };
      el.appendChild(close);
      (document.body || document.documentElement).appendChild(el);
    }
    el.querySelector('.rockbeam-banner-text').textContent = text;
    el.style.background = kind === 'info' ? '#1d5e3a' : '#8e1b1b';
    // Several banners stack.
    var all = document.querySelectorAll('.rockbeam-banner');
    for (var i = 0, y = 8; i < all.length; ++i) {
      all[i].style.top = 'calc(' + y + 'px + env(safe-area-inset-top, 0px))';
      y += all[i].offsetHeight + 8;
    }
  };

  // ---- saved state -----------------------------------------------------------------------

  var db = null;
  var synced = {};       // file name -> "mtime:size" as IndexedDB holds it
  var inFlight = 0, syncAgain = false;
  var lastOtherSync = 0;  // ms: files other than the store go at most this often, or on a pause
  var kOtherFilesEveryMs = 30000;

  function refuse(why, key) {
    rb.storage = 'memory';
    rb.storageError = String(why || 'unknown error');
    console.warn('rockbeam: the browser does not keep the saved state (' + rb.storageError + ')');
    rb.showBanner('storage', key || 'page_storage_refused', rb.storageError);
  }

  // One tab keeps the saved state, as one program keeps a data folder on the desktop: two tabs
  // copying their own states into the same storage would overwrite each other's progress. The
  // first tab holds a lock for its whole life; a second one plays in memory and says so.
  function withTabLock(then) {
    var locks = typeof navigator === 'object' ? navigator.locks : null;
    if (!locks || typeof locks.request !== 'function') return then(true);
    var answered = false;
    function answer(mine) {
      if (answered) return;
      answered = true;
      then(mine);
    }
    try {
      locks.request('rockbeam-saved-state', { ifAvailable: true }, function (lock) {
        answer(!!lock);
        if (lock) return new Promise(function () {});  // held until the page goes
      }).catch(function () { answer(true); });
    } catch (e) {
      answer(true);
    }
  }

  function kept(name) {
    // The lock file means nothing between runs, and a rollback journal exists only inside a
    // transaction: neither is ever a state to restore.
    return name !== 'prefs.lock' && !/-journal$/.test(name);
  }

  function errorName(e) {
    if (!e) return 'unknown error';
    if (e.name === 'QuotaExceededError') return 'the storage is full';
    return e.name ? e.name + (e.message ? ': ' + e.message : '') : String(e);
  }

  function openDb(done) {
    var factory = null;
    try { factory = typeof indexedDB !== 'undefined' ? indexedDB : null; } catch (e) { factory = null; }
    if (!factory) return done('IndexedDB is not available');
    var req;
    try { req = factory.open(rb.dbName, 1); } catch (e) { return done(errorName(e)); }
    var finished = false;
    function finish(err, value) {
      if (finished) return;
      finished = true;
      done(err, value);
    }
    // A storage that never answers (blocked, disabled) must not keep the game from starting.
    var timer = setTimeout(function () { finish('IndexedDB did not answer'); }, 5000);
    req.onupgradeneeded = function () {
      var d = req.result;
      if (!d.objectStoreNames.contains(rb.storeName)) d.createObjectStore(rb.storeName);
    };
    req.onsuccess = function () {
      clearTimeout(timer);
      var d = req.result;
      if (finished) { d.close(); return; }
      finish(null, d);
    };
    req.onerror = function (e) {
      clearTimeout(timer);
      if (e && e.preventDefault) e.preventDefault();
      finish(errorName(req.error));
    };
    req.onblocked = function () {};
  }

  // Every record of the store, read in one transaction: done(err, [{name, value}]).
  function readAll(d, done) {
    var tx;
    try { tx = d.transaction([rb.storeName], 'readonly'); } catch (e) { return done(errorName(e)); }
    var store = tx.objectStore(rb.storeName);
    var files = [];
    var cursorReq = store.openCursor();
    cursorReq.onsuccess = function () {
      var c = cursorReq.result;
      if (!c) return;
      files.push({ name: String(c.key), value: c.value });
      c.continue();
    };
    tx.oncomplete = function () { done(null, files); };
    tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); };
    tx.onabort = function () { done(errorName(tx.error)); };
  }

  // The records written back into the data folder.
  function restore(files) {
    for (var i = 0; i < files.length; ++i) {
      var f = files[i], v = f.value;
      // Only plain names inside the folder, and only bytes: the records are outside input.
      if (!/^[^\/\0]{1,255}$/.test(f.name) || f.name === '.' || f.name === '..') continue;
      if (!v || !(v.data instanceof Uint8Array) || !kept(f.name)) continue;
      var path = rb.dataFolder + '/' + f.name;
      FS.writeFile(path, v.data);
      var mtime = typeof v.mtime === 'number' && isFinite(v.mtime) ? v.mtime : Date.now();
      try { FS.utime(path, mtime, mtime); } catch (e) {}
      var st = FS.stat(path);
      synced[f.name] = st.mtime.getTime() + ':' + st.size;
    }
  }

  // The saved state is read from IndexedDB while the program itself still downloads: started
  // as soon as this script runs, its answer {err, db, files, mine} kept until the program's
  // file system is up (preRun) and can take the files.
  var loaded = null, onLoaded = null;
  function loadFinished(result) {
    loaded = result;
    if (onLoaded) onLoaded(result);
  }
  withTabLock(function (mine) {
    openDb(function (err, d) {
      if (err) return loadFinished({ err: err });
      readAll(d, function (err2, files) {
        if (err2) {
          d.close();
          return loadFinished({ err: err2 });
        }
        loadFinished({ db: d, files: files, mine: mine });
      });
    });
  });

  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun = Module.preRun || [];
  // Marks for the start-up's timeline (bench/web): the runtime is up, the saved state is in.
  function mark(name) {
    if (typeof performance === 'object' && performance.mark) performance.mark(name);
  }
  Module.preRun.push(function () {
    mark('rockbeam-runtime');
    try { FS.mkdir(rb.dataFolder); } catch (e) {}
    addRunDependency('rockbeam-saved-state');
    function take(r) {
      onLoaded = null;
      mark('rockbeam-saved-state');
      if (r.err) {
        refuse(r.err);
      } else {
        restore(r.files);
        if (r.mine) {
          db = r.db;
          rb.storage = 'ok';
        } else {
          // The progress so far, read only.
          r.db.close();
          refuse('the game is open in another tab', 'page_second_tab');
        }
      }
      removeRunDependency('rockbeam-saved-state');
    }
    if (loaded) take(loaded);
    else onLoaded = take;
  });

  // Copies the folder's changed files to IndexedDB. `everything` (a pause): also the files that
  // otherwise go at most every 30 s (the analytics log), and at once, even while another copy
  // runs: a page that is being closed may never see that one finish. Other calls coalesce: one
  // copy at a time, and one more after it when something asked meanwhile. IndexedDB runs
  // read-write transactions on the same store in the order they were made, so the last copy
  // made is the one that stays.
  rb.syncSavedState = function (everything) {
    if (!db) return;
    if (inFlight > 0 && !everything) {
      syncAgain = true;
      return;
    }
    var now = Date.now();
    var others = everything || now - lastOtherSync >= kOtherFilesEveryMs;
    var names;
    try { names = FS.readdir(rb.dataFolder); } catch (e) { return; }
    var puts = [], present = {};
    for (var i = 0; i < names.length; ++i) {
      var name = names[i];
      if (name === '.' || name === '..' || !kept(name)) continue;
      var path = rb.dataFolder + '/' + name, st;
      try { st = FS.stat(path); } catch (e) { continue; }
      if (!FS.isFile(st.mode)) continue;
      present[name] = true;
      var stamp = st.mtime.getTime() + ':' + st.size;
      var isStore = name === 'prefs.sqlite';
      // The store goes on every call (two commits in one millisecond keep their stamp and size).
      if (!isStore && synced[name] === stamp) continue;
      if (!isStore && !others && !/^prefs\.sqlite/.test(name)) continue;
      puts.push({ name: name, stamp: stamp, data: FS.readFile(path), mtime: st.mtime.getTime() });
    }
    var removes = [];
    for (var known in synced) if (!present[known]) removes.push(known);
    if (others) lastOtherSync = now;
    if (!puts.length && !removes.length) return;
    var tx;
    try {
      tx = db.transaction([rb.storeName], 'readwrite', { durability: 'relaxed' });
    } catch (e) {
      return failed(e);
    }
    inFlight++;
    var store = tx.objectStore(rb.storeName);
    var thrown = null;
    try {
      for (var p = 0; p < puts.length; ++p) store.put({ data: puts[p].data, mtime: puts[p].mtime }, puts[p].name);
      for (var r = 0; r < removes.length; ++r) store.delete(removes[r]);
      // Asked to commit now rather than when this task ends: a closing page's last copy then
      // goes through even if the page is gone before its next task.
      if (typeof tx.commit === 'function') tx.commit();
    } catch (e) {
      thrown = e;
      try { tx.abort(); } catch (e2) {}
    }
    tx.oncomplete = function () {
      for (var p = 0; p < puts.length; ++p) synced[puts[p].name] = puts[p].stamp;
      for (var r = 0; r < removes.length; ++r) delete synced[removes[r]];
      if (rb.storageError) {
        rb.storageError = '';
        rb.hideBanner('storage');
        console.log('rockbeam: the browser keeps the saved state again');
      }
      rb.syncCount = (rb.syncCount || 0) + 1;
      next();
    };
    tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); };
    tx.onabort = function () {
      failed(tx.error || thrown);
      next();
    };
    function next() {
      inFlight--;
      if (inFlight === 0 && syncAgain) {
        syncAgain = false;
        rb.syncSavedState(false);
      }
    }
    function failed(e) {
      // Kept in memory and tried again at the next save: a storage that fills up may empty.
      var why = errorName(e);
      if (why !== rb.storageError) {
        rb.storageError = why;
        console.warn('rockbeam: the saved state could not be kept by the browser (' + why + ')');
        rb.showBanner('storage', 'page_storage_failed', why);
      }
    }
  };

  // Whether a copy to IndexedDB is running or asked for.
  rb.syncPending = function () { return inFlight > 0 || syncAgain; };

  // Calls done(kept) once no copy runs or waits any more; kept: the browser holds the state.
  rb.whenKept = function (done) {
    (function wait() {
      if (rb.syncPending()) return setTimeout(wait, 5);
      done(rb.storage === 'ok' && !rb.storageError);
    })();
  };

  // ---- the page's life ------------------------------------------------------------------

  rb.startPageLife = function () {
    if (rb.pageLifeStarted || typeof document !== 'object') return;
    rb.pageLifeStarted = true;
    function tell(visible) {
      if (Module._rb_web_page_visible) Module._rb_web_page_visible(visible ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function () { tell(document.visibilityState === 'visible'); });
    window.addEventListener('pagehide', function () { tell(false); });
    window.addEventListener('pageshow', function (e) {
      if (e.persisted && document.visibilityState === 'visible') tell(true);
    });
    if (document.visibilityState === 'hidden') tell(false);
  };
})();
