#include "platform/store/store_backup.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    // The caller made the target new and empty (O_EXCL is not on offer through SQLite).
    rc = sqlite3_open_v2(target.c_str(), &to.db, SQLITE_OPEN_READWRITE, nullptr);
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

// Syncs `path` (a file or a folder) to the disk.
bool Sync(const fs::path& path, int flags) {
    int fd;
    do fd = ::open(path.c_str(), flags | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void RemoveWithSidecars(const std::string& name) {
    std::error_code ec;
    for (const char* sidecar : {"", "-journal", "-wal", "-shm"}) fs::remove(name + sidecar, ec);
}

}  // namespace

StoreStatus BackupStore(const fs::path& file, fs::path& backup) {
    const std::string base = file.string() + ".backup-" + store_detail::UtcStamp();
    std::string name = base;
    for (int n = 1; Taken(name) || Taken(name + ".partial"); ++n) name = base + "-" + std::to_string(n);
    // Written under a temporary name, synced, then renamed: a kill at any moment leaves either no
    // backup or a whole one under the backup's name, never an empty or half-written one.
    const std::string temp = name + ".partial";
    int fd;
    do fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return StoreStatus::Fail(StoreError::Io, "cannot create the backup " + temp + ": " + std::strerror(errno));
    ::close(fd);
    StoreStatus st = Copy(file, temp);
    if (st && !Sync(temp, O_RDONLY))
        st = StoreStatus::Fail(StoreError::Io, "cannot sync the backup " + temp + ": " + std::strerror(errno));
    if (st && ::rename(temp.c_str(), name.c_str()) != 0)
        st = StoreStatus::Fail(StoreError::Io, "cannot name the backup " + name + ": " + std::strerror(errno));
    if (!st) {
        RemoveWithSidecars(temp);
        return st;
    }
    (void)Sync(file.parent_path(), O_RDONLY | O_DIRECTORY);
    backup = name;
    return {};
}

}  // namespace rb::store_tools
