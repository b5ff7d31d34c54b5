#pragma once
// The data folder around the store file: creating it, its lock, and moving a broken file aside.
// Internal to platform/store.
#include <filesystem>
#include <string>

#include "platform/store/store_error.h"

namespace rb::store_detail {

inline constexpr const char* kStoreFileName = "prefs.sqlite";
inline constexpr const char* kLockFileName = "prefs.lock";

// Creates `dir` if missing and checks that files can be made in it.
StoreStatus PrepareFolder(const std::filesystem::path& dir);

// Takes the folder's lock (an flock on prefs.lock) into `fd`; closing `fd` releases it.
StoreStatus LockFolder(const std::filesystem::path& dir, int& fd);

// Empty when `file` is missing, empty or starts like an SQLite database; otherwise why not.
// Lets a file of garbage be moved aside before SQLite touches it or a journal beside it.
std::string CheckHeader(const std::filesystem::path& file);

// Renames `file` and any journal beside it to <file>.broken-<UTC time>[-n], never over an
// existing name, and sets `target` to the new name of the file.
StoreStatus MoveAside(const std::filesystem::path& file, std::filesystem::path& target);

}  // namespace rb::store_detail
