// The page side of the browser build: the functions the C++ calls (declared in
// src/platform/web/page.h), linked into rockbeam.js with --js-library. Each entry is one small
// function; the page's own script (web/index.html, web/page.js) provides the elements and
// the `RockbeamPage` object they report to.
mergeInto(LibraryManager.library, {
  // One readable error on the page, and exactly one console line for scripts that drive it.
  rb_page_error: function (message) {
    var text = UTF8ToString(message);
    console.log('rockbeam-error ' + text);
    if (typeof RockbeamPage !== 'undefined') RockbeamPage.showError(text);
  },

  // The run's summary (the same keys as a headless run's), one console line.
  rb_page_summary: function (json) {
    var text = UTF8ToString(json);
    console.log('rockbeam-summary ' + text);
    if (typeof RockbeamPage !== 'undefined') RockbeamPage.ended(JSON.parse(text));
  },

  // Called once the first frame is on the canvas. (Its dependencies are the page functions
  // SDL2's browser audio calls, which its own build would bring in.)
  rb_page_first_frame__deps: ['$autoResumeAudioContext', '$dynCall'],
  rb_page_first_frame: function () {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('rockbeam-first-frame');
    if (typeof RockbeamPage !== 'undefined') RockbeamPage.firstFrame();
  },

  // The page's banner texts in the game's language (page_services.js).
  rb_page_set_texts: function (json) {
    if (Module.rbWeb && Module.rbWeb.setTexts) Module.rbWeb.setTexts(UTF8ToString(json));
  },

  // The safe-area insets (notches, rounded corners, the home indicator) in CSS pixels, from
  // the CSS env() values the page's probe element carries: left, bottom, right, top.
  rb_page_safe_area: function (out) {
    var v = [0, 0, 0, 0];
    if (typeof RockbeamPage !== 'undefined') v = RockbeamPage.safeAreaInsets();
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + i] = +v[i] || 0;
  },

  // Bumped by the page whenever the viewport or the safe area may have changed.
  rb_page_layout_version: function () {
    return typeof RockbeamPage !== 'undefined' ? RockbeamPage.layoutVersion : 0;
  },

  // Time in milliseconds on the page's monotonic clock.
  rb_page_now_ms: function () {
    return performance.now();
  },
});
