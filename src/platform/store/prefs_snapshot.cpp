// A read-only look at a data folder's store, for the export: nothing on the disk changes, so an
// export works on a read-only mount or an immutable file, never creates a mistyped folder, and
// leaves a damaged store exactly as it found it (the game's own open is what moves one aside).
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/prefs_check.h"
#include "platform/store/prefs_file.h"
#include "platform/store/store_folder.h"

namespace rb::store_detail {
namespace fs = std::filesystem;

namespace {

// The file as an SQLite URI: every byte but the plainest percent-encoded, so that no '?', '#' or
// '%' in the player's path can add a parameter.
std::string FileUri(const fs::path& file, const char* parameters) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char ch : file.native()) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '.' || c == '-' || c == '_';
        if (plain) uri += ch;
        else uri += {'%', kHex[c >> 4], kHex[c & 15]};
    }
    return uri + "?" + parameters;
}

struct Db {
    sqlite3* db = nullptr;
    ~Db() { sqlite3_close_v2(db); }
};

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

StoreStatus NotReadable(const fs::path& file, const std::string& why) {
    return StoreStatus::Fail(StoreError::Io, "the saved state " + file.string() + " is not readable (" + why +
                                                 "); it was left as it is");
}

}  // namespace

StoreStatus PrefsFile::ReadOnly(const fs::path& dataDir, const std::vector<std::string>* known,
                                std::vector<LoadedRow>& rows, std::vector<std::string>& skipped, bool& unloaded) {
    rows.clear();
    skipped.clear();
    unloaded = false;
    struct stat st {};
    const bool there = ::stat(dataDir.c_str(), &st) == 0;
    if (!there || !S_ISDIR(st.st_mode))
        return StoreStatus::Fail(StoreError::DataFolderUnusable,
                                 "there is no data folder " + dataDir.string() + (there ? " (it is not a folder)" : ""));
    Fd lock;
    if (StoreStatus s = LockFolder(dataDir, lock.fd, LockMode::Reader); !s) return s;
    const fs::path file = dataDir / kStoreFileName;
    if (StoreStatus s = CheckStoreFiles(file); !s) return s;
    if (::lstat(file.c_str(), &st) != 0)
        return StoreStatus::Fail(StoreError::DataFolderUnusable, "the data folder " + dataDir.string() + " holds no saved state");
    if (std::string why = CheckHeader(file); !why.empty()) return NotReadable(file, why);

    // A log left beside the file (after a crash) holds saves the file does not: read through it.
    // Otherwise the file is the whole state and is opened as immutable, which writes nothing at
    // all, not even the shared-memory index.
    const fs::path wal = file.string() + "-wal";
    const bool hasLog = ::stat(wal.c_str(), &st) == 0 && st.st_size > 0;
    Db db;
    int rc = sqlite3_open_v2(FileUri(file, hasLog ? "mode=ro" : "immutable=1").c_str(), &db.db,
                             SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) return NotReadable(file, db.db ? sqlite3_errmsg(db.db) : sqlite3_errstr(rc));
    sqlite3_extended_result_codes(db.db, 1);

    auto judged = [&](const Attempt& a) {
        return a.outcome == Attempt::Broken ? NotReadable(file, a.reason) : a.status;
    };
    bool empty = false;
    if (Attempt a = CheckSchema(db.db, file, empty); a.outcome != Attempt::Ok) return judged(a);
    if (empty) return StoreStatus::Fail(StoreError::DataFolderUnusable, "the data folder " + dataDir.string() + " holds no saved state");
    if (Attempt a = CheckIntegrity(db.db, file); a.outcome != Attempt::Ok) return judged(a);

    Stmt q;
    rc = sqlite3_prepare_v2(db.db, "SELECT key, kind, value FROM prefs", -1, &q.s, nullptr);
    if (rc != SQLITE_OK) return NotReadable(file, sqlite3_errmsg(db.db));
    while ((rc = sqlite3_step(q.s)) == SQLITE_ROW) {
        if (sqlite3_column_type(q.s, 0) == SQLITE_TEXT && !Wanted(known, ColumnText(q.s, 0))) {
            unloaded = true;
            continue;
        }
        LoadedRow row;
        if (std::string why = DecodeRow(q.s, row); !why.empty()) {
            skipped.push_back(std::move(why));
            continue;
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        const Attempt a = FromSqlite(db.db, rc, file, "read");
        return judged(a);
    }
    return {};
}

}  // namespace rb::store_detail
