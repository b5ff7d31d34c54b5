/*
 * Ties the store's commits to the page's copying into browser storage. KeepSavedStateInBrowser
 * hooks AfterCommit into the store, and from then on a commit asks for a copy. WhenSavedStateKept
 * parks one callback, which SavedStateCopied runs when the page answers.
 */
#include "platform/web/web_saved_state.h"

#include <emscripten.h>

#include "platform/store/prefs_store.h"

namespace rb::web {
namespace {

EM_JS(void, rb_js_sync_saved_state, (int everything), { Module.rbWeb.syncSavedState(everything !== 0); });
EM_JS(int, rb_js_saved_state_kept, (), { return Module.rbWeb.storage === 'ok' ? 1 : 0; });
EM_JS(void, rb_js_when_kept, (), {
    Module.rbWeb.whenKept(function (kept) { Module._rb_web_saved_state_copied(kept ? 1 : 0); });
});

void AfterCommit() { rb_js_sync_saved_state(0); }

KeptCallback g_then = nullptr;
void* g_thenArg = nullptr;

}  // namespace

void KeepSavedStateInBrowser() {
    PrefsStore::SetCommitObserver(&AfterCommit);
    rb_js_sync_saved_state(1);
}

void SyncSavedState(bool everything) { rb_js_sync_saved_state(everything ? 1 : 0); }

bool SavedStateKept() { return rb_js_saved_state_kept() != 0; }

void WhenSavedStateKept(KeptCallback then, void* arg) {
    g_then = then;
    g_thenArg = arg;
    rb_js_when_kept();
}

// The page, once the copies that ran or waited when it was asked have finished.
void SavedStateCopied(bool kept) {
    // Both are taken out and cleared before the call, so the callback can register another wait
    // without losing it, and a repeated answer runs nothing.
    const KeptCallback then = g_then;
    void* arg = g_thenArg;
    g_then = nullptr;
    g_thenArg = nullptr;
    if (then) then(kept, arg);
}

}  // namespace rb::web

extern "C" EMSCRIPTEN_KEEPALIVE void rb_web_saved_state_copied(int kept) { rb::web::SavedStateCopied(kept != 0); }
