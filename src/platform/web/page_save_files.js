// The page's side of "Export save" and "Import save" (platform/web/web_save_files.h), linked in
// front of the program (--pre-js) after page_services.js. The export is a download of one JSON
// file; the import is a plain <input type=file> (id rockbeam-import-file) that the game's button
// clicks from the player's tap; its bytes go to the program, which checks them.
(function () {
  'use strict';
  var rb = (Module.rbWeb = Module.rbWeb || {});
  rb.exportFileName = 'rockbeam-save.json';
  var kMaxBytes = 1 << 20;  // as the program's limit: a real save is a few hundred bytes

  rb.downloadSave = function (text) {
    var blob = new Blob([text], { type: 'application/json' });
    var url = URL.createObjectURL(blob);
    var a = document.createElement('a');
    a.href = url;
    a.download = rb.exportFileName;
    a.style.display = 'none';
    (document.body || document.documentElement).appendChild(a);
    a.click();
    a.remove();
    console.log('rockbeam: the save was exported as ' + rb.exportFileName);
    setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
  };

  function importInput() {
    var input = document.getElementById('rockbeam-import-file');
    if (input) return input;
    input = document.createElement('input');
    input.type = 'file';
    input.id = 'rockbeam-import-file';
    input.accept = '.json,application/json';
    input.style.cssText = 'position:fixed;left:-1000px;top:0;width:1px;height:1px;opacity:0';
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      input.value = '';
      if (!file) return;
      if (file.size > kMaxBytes) {
        rb.refusedImport('the file is too large for a save (more than ' + kMaxBytes + ' bytes)');
        return;
      }
      file.arrayBuffer().then(function (buffer) {
        var bytes = new Uint8Array(buffer);
        var at = Module._rb_web_import_buffer(bytes.length);
        if (!at && bytes.length) return rb.refusedImport('there is no memory to read it');
        HEAPU8.set(bytes, at);
        Module._rb_web_import_ready();
      }, function (e) {
        rb.refusedImport('the file could not be read (' + (e && e.name ? e.name : e) + ')');
      });
    });
    (document.body || document.documentElement).appendChild(input);
    return input;
  }

  rb.chooseImportFile = function () { importInput().click(); };

  rb.exportFailed = function (why) {
    console.warn('rockbeam: the save could not be exported: ' + why);
    rb.showBanner('import', 'page_export_failed', why);
  };

  rb.refusedImport = function (why) {
    console.warn('rockbeam: the save was not imported: ' + why);
    rb.showBanner('import', 'page_import_refused', why);
  };

  // After an import the game starts again from the new state, once it is in the browser's
  // storage; the page then says that it was imported.
  rb.reloadAfterImport = function () {
    try { sessionStorage.setItem('rockbeam-imported', '1'); } catch (e) {}
    rb.syncSavedState(true);
    (function wait() {
      if (rb.syncPending()) return setTimeout(wait, 20);
      location.reload();
    })();
  };

  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var imported = false;
    try {
      imported = sessionStorage.getItem('rockbeam-imported') === '1';
      sessionStorage.removeItem('rockbeam-imported');
    } catch (e) {}
    if (!imported) return;
    rb.showBanner('import', 'page_import_done', '', 'info');
    setTimeout(function () { rb.hideBanner('import'); }, 6000);
  });
})();
