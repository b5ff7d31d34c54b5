#pragma once
// WebSaveFiles: "Export save" and "Import save" in the browser (page_save_files.js).
//
// Export: the whole saved state (changes not flushed yet included) as the save document, a
// download named rockbeam-save.json.
// Import: the player picks a file; its bytes are checked exactly as `--import-save` checks a
// file (size, format, version, checksum, shape, then the game's own check of every key). A
// refused file changes nothing and its one-line reason shows on the page. An accepted one: the
// current state is flushed, backed up beside the store (prefs.sqlite.backup-<UTC>) and replaced
// in one transaction; the running game then stops saving, and once the browser holds the new
// state the page reloads and the game starts from it. A browser that keeps nothing refuses
// imports (the game could not start again from them).
#include <string>

#include "platform/services/save_files.h"
#include "platform/store/save_import.h"

namespace rb::web {

class WebSaveFiles final : public SaveFiles {
public:
    // `check`: the game's check of a document's keys (frame/save_schema.h).
    explicit WebSaveFiles(store_tools::SaveEntryCheck check);
    ~WebSaveFiles() override;

    bool available() const override { return true; }
    void Export() override;
    void Import() override;

    // The page's file, when it has been read into Buffer(size): checks it and imports it.
    char* Buffer(std::size_t size);
    void ImportBuffer();

private:
    store_tools::SaveEntryCheck check_;
    std::string buffer_;
};

}  // namespace rb::web
