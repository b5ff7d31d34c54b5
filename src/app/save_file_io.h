#pragma once
// The files an export writes and an import reads, handled as outside input: the names come from
// the player's command line.
//
// - ReadSaveFile reads a regular file only (never blocking on a FIFO), at most one byte past the
//   document limit.
// - DataFolderFileNamed says whether a name is one of the data folder's own files (the store,
//   its -wal/-shm/-journal, the lock, events.jsonl, a backup or a moved-aside copy), by name or
//   by being the very same file under another name; an export must never write over one.
// - WriteSaveFile writes a FIFO or a character device (stdout, a terminal) in place, never
//   replacing the node; anything else through a temporary file created new (exclusive, not
//   following a link) in the folder of the file the name resolves to, synced and renamed over it.
#include <filesystem>
#include <string>
#include <string_view>

namespace rb::app {

bool ReadSaveFile(const std::filesystem::path& file, std::string& text, std::string& error);
// Empty when `target` is none of `dataDir`'s own files; else what it is, for a message.
std::string DataFolderFileNamed(const std::filesystem::path& target, const std::filesystem::path& dataDir);
bool WriteSaveFile(const std::filesystem::path& file, std::string_view text, std::string& error);

}  // namespace rb::app
