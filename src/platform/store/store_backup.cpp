#include "platform/store/store_backup.h"

#include <sqlite3.h>

#include <string>
#include <system_error>

#include "platform/store/utc_stamp.h"

namespace rb::store_tools {
namespace fs = std::filesystem;

namespace {

bool Taken(const std::string& name) {
    std::error_code ec;
    for (const char* sidecar : {"", "-journal", "-wal", "-shm"})
        if (fs::exists(fs::symlink_status(name + sidecar, ec))) return true;
    return false;
}

struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close_v2(db); }
};

StoreStatus Fail(const std::string& what, sqlite3* db, int rc) {
    return StoreStatus::Fail(StoreError::Io, what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
}

StoreStatus Copy(const fs::path& file, const fs::path& target) {
    Db from, to;
    // Read-write, though nothing is written: a read-only connection cannot always read a
    // database in WAL mode. No CREATE: a missing file is an error, not an empty backup.
    int rc = sqlite3_open_v2(file.c_str(), &from.db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) return Fail("cannot open " + file.string() + " to back it up", from.db, rc);
    // O_EXCL through SQLite is not on offer; the name was checked free under the folder lock.
    rc = sqlite3_open_v2(target.c_str(), &to.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Fail("cannot create the backup " + target.string(), to.db, rc);

    sqlite3_backup* backup = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!backup) return Fail("cannot back up " + file.string(), to.db, SQLITE_ERROR);
    rc = sqlite3_backup_step(backup, -1);  // every page in one step: one read transaction
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return Fail("cannot back up " + file.string(), to.db, rc);
    if (finished != SQLITE_OK) return Fail("cannot back up " + file.string(), to.db, finished);

    // The pages carry the source's journal mode; the copy is a file at rest, so make it one
    // file (a WAL copy would leave -wal and -shm beside it once opened).
    char* error = nullptr;
    rc = sqlite3_exec(to.db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK) return StoreStatus::Fail(StoreError::Io, "cannot finish the backup " + target.string() + ": " + message);
    return {};
}

}  // namespace

StoreStatus BackupStore(const fs::path& file, fs::path& backup) {
    const std::string base = file.string() + ".backup-" + store_detail::UtcStamp();
    std::string name = base;
    for (int n = 1; Taken(name); ++n) name = base + "-" + std::to_string(n);
    StoreStatus st = Copy(file, name);
    if (!st) {
        std::error_code ec;
        for (const char* sidecar : {"", "-journal", "-wal", "-shm"}) fs::remove(name + sidecar, ec);
        return st;
    }
    backup = name;
    return {};
}

}  // namespace rb::store_tools
