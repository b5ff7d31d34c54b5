#pragma once
// The data folder around the store file: creating it, its lock, and moving a broken file aside.
// Internal to platform/store.
#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/store/store_error.h"

namespace rb::store_detail {

inline constexpr const char* kStoreFileName = "prefs.sqlite";
inline constexpr const char* kLockFileName = "prefs.lock";

// The longest data folder path the store accepts: every name it makes in the folder (the file,
// its -wal/-shm, a moved-aside copy with its stamp and counter) must stay within SQLite's limit
// on a path (512 bytes) and every component within the file system's 255.
inline constexpr std::size_t kMaxDataDirBytes = 440;

// Refuses a folder path that is too long before anything is created; creates `dir` if missing
// and checks that files can be made in it.
StoreStatus PrepareFolder(const std::filesystem::path& dir);

// Refuses prefs.sqlite and its -journal/-wal/-shm when any of them is not a regular file.
StoreStatus CheckStoreFiles(const std::filesystem::path& file);

// Takes the folder's lock (an flock on prefs.lock) into `fd`; closing `fd` releases it. The lock
// file is opened without following a link; anything but a regular file there, and a file with
// more than one name (a hard link), is refused. It is never truncated. A Writer (the game, an
// import) creates the file and takes the lock alone; a Reader (an export) shares it with other
// readers, creates nothing, and with no lock file there takes none (fd stays -1).
enum class LockMode { Writer, Reader };
StoreStatus LockFolder(const std::filesystem::path& dir, int& fd, LockMode mode = LockMode::Writer);

// Empty when `file` is missing, empty or starts like an SQLite database; otherwise why not.
// Lets a file of garbage be moved aside before SQLite touches it or a journal beside it.
std::string CheckHeader(const std::filesystem::path& file);

// A name <file>.broken-<UTC time>[-n] that neither exists nor has a journal beside it.
std::filesystem::path FreeBrokenName(const std::filesystem::path& file);

// Renames `file` and any journal beside it to <file>.broken-<UTC time>[-n], never over an
// existing name, and sets `target` to the new name of the file.
StoreStatus MoveAside(const std::filesystem::path& file, std::filesystem::path& target);

}  // namespace rb::store_detail
