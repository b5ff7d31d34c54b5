/*
 * Moves the save between the store and the page. Export turns the current store into text and
 * hands it over as a download. An import runs in steps: Import opens the page's file chooser, the
 * page asks for a buffer, fills it and reports it ready, then ImportBuffer checks the text,
 * replaces the store and asks for a reload. The page's calls reach the object through one global
 * pointer.
 */
#include "platform/web/web_save_files.h"

#include <emscripten.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "platform/web/web_saved_state.h"

namespace rb::web {
namespace {

EM_JS(void, rb_js_download_save, (const char* text, int length), { Module.rbWeb.downloadSave(UTF8ToString(text, length)); });
EM_JS(void, rb_js_choose_import_file, (), { Module.rbWeb.chooseImportFile(); });
EM_JS(void, rb_js_export_failed, (const char* why, int length), { Module.rbWeb.exportFailed(UTF8ToString(why, length)); });
EM_JS(void, rb_js_refused_import, (const char* why, int length), { Module.rbWeb.refusedImport(UTF8ToString(why, length)); });
EM_JS(void, rb_js_reload_after_import, (), { Module.rbWeb.reloadAfterImport(); });

// The instance the page's calls reach: the one made last. While it is null they do nothing.
WebSaveFiles* g_files = nullptr;

void Refuse(const std::string& why) { rb_js_refused_import(why.data(), static_cast<int>(why.size())); }

}  // namespace

WebSaveFiles::WebSaveFiles(store_tools::SaveEntryCheck check) : check_(check) { g_files = this; }

WebSaveFiles::~WebSaveFiles() {
    // A newer instance may have taken the pointer over, and destroying an older one must not cut
    // it off.
    if (g_files == this) g_files = nullptr;
}

void WebSaveFiles::Export() {
    ++exports_;
    std::string text, error;
    if (!store_tools::ExportSaveText(Prefs::Current(), text, error)) {
        Log::Warning("cannot export the save: " + error);
        rb_js_export_failed(error.data(), static_cast<int>(error.size()));
        return;
    }
    rb_js_download_save(text.data(), static_cast<int>(text.size()));
}

void WebSaveFiles::Import() { rb_js_choose_import_file(); }

char* WebSaveFiles::Buffer(std::size_t size) {
    if (size > store_tools::kMaxSaveDocumentBytes) return nullptr;
    // The pointer holds until the next Buffer or ImportBuffer call; a second request drops what
    // the first one held.
    buffer_.assign(size, '\0');
    return buffer_.data();
}

void WebSaveFiles::ImportBuffer() {
    store_tools::SaveDocument doc;
    std::string error;
    const bool accepted = store_tools::ReadCheckedSave(buffer_, check_, doc, error);
    // The text goes whether or not it was accepted, so a second ready call without a new file
    // checks an empty text.
    buffer_.clear();
    buffer_.shrink_to_fit();
    if (!accepted) return Refuse(error);
    PrefsStore& store = Prefs::Current();
    // This refusal and the next come before the flush and the backup, so they leave the store as
    // it was.
    if (store.FilePath().empty()) return Refuse("the game has no saved state open to replace");
    if (!SavedStateKept()) return Refuse("this browser does not keep saved games, so the imported one would be lost");

    // What was played since the last save goes into the backup too.
    Prefs::Save();
    std::filesystem::path backup;
    bool backupMade = false;
    if (StoreStatus st = store_tools::ReplaceStore(store, doc, backup, backupMade); !st.ok()) {
        if (!backupMade) return Refuse("no backup of the current save could be made: " + st.message());
        // The file still holds the state before the import, and so does the game: read it back.
        const std::filesystem::path folder = store.FilePath().parent_path();
        // If this fails too, the player still gets the reason the import failed; the second
        // failure goes only to the log.
        if (StoreStatus again = store.Open(folder); !again.ok()) Log::Error("the saved state could not be opened again: " + again.message());
        return Refuse(st.message() + " (the current save is kept; backup " + backup.filename().string() + ")");
    }
    ++imports_;
    Log::Info("the save was imported (the one before it is kept as " + backup.filename().string() + "); the game starts again");
    // The game still holds the old state in memory and would write it back at its next save.
    Prefs::Install(nullptr);
    rb_js_reload_after_import();
}

}  // namespace rb::web

extern "C" {

// The page reads the chosen file into this buffer, then calls rb_web_import_ready.
EMSCRIPTEN_KEEPALIVE char* rb_web_import_buffer(int size) {
    if (!rb::web::g_files || size < 0) return nullptr;
    return rb::web::g_files->Buffer(static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE void rb_web_import_ready() {
    if (rb::web::g_files) rb::web::g_files->ImportBuffer();
}

}  // extern "C"
