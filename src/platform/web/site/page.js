// The page around the game: starts rockbeam.js with the address parameters as its command line,
// shows loading and errors, keeps the browser's own gestures off the game, tells the game about
// the viewport's safe area, and registers the service worker that keeps the site offline.
//
// For other page pieces: add to `RockbeamPage.beforeStart` a function(Module, FS) to run before
// the game's main (it may take Module.addRunDependency / removeRunDependency to wait for
// something, e.g. a store synced from IndexedDB). The program picks its own data folder.
'use strict';

var RockbeamPage = (function () {
  var page = {
    beforeStart: [],
    layoutVersion: 0,
    errorShown: false,
  };

  // Address parameters that mirror the command line; the program checks their values.
  var OPTIONS = ['seconds', 'seed', 'clock', 'language', 'reminder-speed'];

  page.argumentsFromAddress = function (search) {
    var args = [];
    new URLSearchParams(search).forEach(function (value, name) {
      if (name === 'autoplay') args.push(value === '' ? '--autoplay' : '--autoplay=' + value);
      else if (OPTIONS.indexOf(name) >= 0) args.push('--' + name + '=' + value);
    });
    return args;
  };

  var message = document.getElementById('message');
  var probe = document.getElementById('safe-area');

  page.showError = function (text) {
    page.errorShown = true;
    message.hidden = false;
    message.className = 'error';
    message.setAttribute('role', 'alert');
    message.textContent = text;
  };

  page.firstFrame = function () {
    if (!page.errorShown) message.hidden = true;
  };

  // The summary of a run that ended (its `seconds` ran out): kept for scripts that look.
  page.ended = function (summary) {
    page.summary = summary;
  };

  page.safeAreaInsets = function () {
    var s = getComputedStyle(probe);
    return [parseFloat(s.paddingLeft), parseFloat(s.paddingBottom), parseFloat(s.paddingRight),
            parseFloat(s.paddingTop)];
  };

  function layoutChanged() { page.layoutVersion++; }
  window.addEventListener('resize', layoutChanged);
  window.addEventListener('orientationchange', layoutChanged);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', layoutChanged);

  // The browser's gestures stay off the game: scrolling, pinch zoom, pull-to-refresh, double-tap
  // zoom, the long-press menu, selection.
  function stop(e) { e.preventDefault(); }
  document.addEventListener('touchmove', stop, {passive: false});
  document.addEventListener('gesturestart', stop, {passive: false});
  document.addEventListener('dblclick', stop, {passive: false});
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);

  // The program.
  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    var rb = window.Module && window.Module.rbWeb;
    page.showError(rb && rb.text ? rb.text('page_graphics_lost')
                                 : 'The graphics stopped working. Reload the page to play on.');
  });
  window.Module = {
    arguments: page.argumentsFromAddress(location.search),
    canvas: canvas,
    preRun: [function () {
      page.beforeStart.forEach(function (f) { f(Module, FS); });
    }],
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    onAbort: function (what) {
      var text = 'The game stopped: ' + what;
      if (!page.errorShown) console.log('rockbeam-error ' + text);
      page.showError(text);
    },
  };

  // Offline after the first visit: registered once the game runs, so it never slows the start.
  page.registerServiceWorker = function () {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('service worker not registered: ' + e);
    });
  };
  window.addEventListener('load', page.registerServiceWorker);

  return page;
})();
