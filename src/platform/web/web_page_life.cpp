#include "platform/web/web_page_life.h"

#include <emscripten.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "platform/web/web_saved_state.h"

extern "C" {

// Called by the page (page_services.js) on every change of its visibility.
EMSCRIPTEN_KEEPALIVE void rb_web_page_visible(int visible) {
    // A finger held while the page goes away is the phone's cancelled touch.
    if (visible == 0) rb::Input::FeedCancelAll();
    if (rb::Engine::HasCurrent()) rb::Engine::Current().SetApplicationPaused(visible == 0);
    if (visible == 0) {
        // What the desktop does at quit: a page that is hidden may never run again.
        rb::Prefs::Save();
        rb::web::SyncSavedState(true);
    }
}

}  // extern "C"

namespace rb::web {
namespace {
EM_JS(void, rb_js_start_page_life, (), { Module.rbWeb.startPageLife(); });
}  // namespace

void StartPageLife() { rb_js_start_page_life(); }

}  // namespace rb::web
