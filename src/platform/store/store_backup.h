#pragma once
// A consistent copy of a store file, taken before something replaces what it holds (a save
// import), so the player can always go back.
//
// The copy goes through SQLite's online backup: it reads the database as one transaction sees
// it, so committed data that still sits in a write-ahead log is in the copy, and a copy of the
// file alone could never be half a commit. The copy is a single file (rollback journal, nothing
// beside it) and is never written over: it is named <file>.backup-<UTC time>[-n]. It is written
// as <name>.partial (created new), synced and then renamed, so a kill never leaves an empty or
// half-made backup under the backup's name.
#include <filesystem>

#include "platform/store/store_error.h"

namespace rb::store_tools {

// Copies the store `file` to a new backup beside it and sets `backup` to its name. `file` may
// be open in a PrefsStore of this process, as long as no flush runs meanwhile. On failure no
// backup is left behind.
StoreStatus BackupStore(const std::filesystem::path& file, std::filesystem::path& backup);

}  // namespace rb::store_tools
