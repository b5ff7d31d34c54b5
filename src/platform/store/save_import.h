#pragma once
// The steps of moving a saved game that every front end shares: the command line's
// --export-save / --import-save and the settings window's "Export save" / "Import save" in the
// browser. The document itself is save_document.h's; which keys and values the game accepts is
// the caller's check (the game's save schema), passed in.
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/prefs_store.h"
#include "platform/store/save_document.h"
#include "platform/store/store_error.h"

namespace rb::store_tools {

// The game's check of a document's entries: empty when it accepts them, else why not, in words
// for the player.
using SaveEntryCheck = std::string (*)(std::span<const SaveEntry> entries);

// The whole of `store` (unsaved changes included) as a document stamped with the current time.
// False with `error` when a key or text is not UTF-8.
bool ExportSaveText(const PrefsStore& store, std::string& text, std::string& error);

// Reads `text` as a document and runs every check on it: its size (at most
// kMaxSaveDocumentBytes), format, version, checksum and shape, then `check` on its entries.
// False with `error` naming the first problem.
bool ReadCheckedSave(std::string_view text, SaveEntryCheck check, SaveDocument& doc, std::string& error);

// Replaces everything `store` holds by `doc`'s entries: first a backup of its file beside it
// (store_backup.h; `backup` is set to its name), then the wipe and every key in one flush, so the
// file holds either all of the old state or all of the new one. `store` must be open on a file.
// On failure the file is as it was; `backupMade` tells whether it failed after the backup (which
// is then kept) or at it.
StoreStatus ReplaceStore(PrefsStore& store, const SaveDocument& doc, std::filesystem::path& backup, bool& backupMade);

}  // namespace rb::store_tools
