#include "platform/web/web_saved_state.h"

#include <emscripten.h>

#include "platform/store/prefs_store.h"

namespace rb::web {
namespace {

EM_JS(void, rb_js_sync_saved_state, (int everything), { Module.rbWeb.syncSavedState(everything !== 0); });
EM_JS(int, rb_js_saved_state_kept, (), { return Module.rbWeb.storage === 'ok' ? 1 : 0; });

void AfterCommit() { rb_js_sync_saved_state(0); }

}  // namespace

void KeepSavedStateInBrowser() {
    PrefsStore::SetCommitObserver(&AfterCommit);
    rb_js_sync_saved_state(1);
}

void SyncSavedState(bool everything) { rb_js_sync_saved_state(everything ? 1 : 0); }

bool SavedStateKept() { return rb_js_saved_state_kept() != 0; }

}  // namespace rb::web
