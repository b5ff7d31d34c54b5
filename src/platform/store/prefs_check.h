#pragma once
// Reading a store file and judging what it holds: the schema, the integrity check and each row.
// Shared by the store's own open (prefs_file.cpp) and the read-only look of an export
// (prefs_snapshot.cpp). Internal to platform/store.
#include <sqlite3.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/prefs_file.h"
#include "platform/store/store_error.h"

namespace rb::store_detail {

// The longest string value (in bytes) a row may hold. The game's longest is a language name of
// 40 letters; a value far beyond any the game writes (150 MB of "money") is a bad row, not
// something to load.
inline constexpr std::size_t kMaxValueBytes = 4096;

bool IsBrokenCode(int rc);

struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

// What reading a file as a store came to.
struct Attempt {
    enum Outcome { Ok, Broken, Failed } outcome = Ok;
    std::string reason;   // Broken: why the file is not a store
    StoreStatus status;   // Failed: the error to hand back
};

Attempt Broken(std::string reason);
Attempt FromSqlite(sqlite3* db, int rc, const std::filesystem::path& file, const char* doing);
// A key or kind as a message can show it.
std::string Printable(std::string_view key);
std::string_view ColumnText(sqlite3_stmt* st, int col);
// Empty when the row (key, kind, value) is one this store could have written; else why not.
std::string DecodeRow(sqlite3_stmt* st, LoadedRow& row);
// The schema must be exactly ours; `empty` tells a file with no table at all.
Attempt CheckSchema(sqlite3* db, const std::filesystem::path& file, bool& empty);
// Truncation and torn pages that a plain read of the rows could miss.
Attempt CheckIntegrity(sqlite3* db, const std::filesystem::path& file);
// Whether `key` is among `known` (sorted; null: every key).
bool Wanted(const std::vector<std::string>* known, std::string_view key);

}  // namespace rb::store_detail
