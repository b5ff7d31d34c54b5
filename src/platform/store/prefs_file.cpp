// The saved-state file. Design notes, since the choices are not visible from the calls:
//
// Journal: write-ahead log (journal_mode=WAL) with synchronous=NORMAL. A commit appends its pages
// to prefs.sqlite-wal and returns without waiting for the disk; the log is synced, and its pages
// copied into the database, only at a checkpoint (every 96 pages, and when the store closes).
// So a flush costs no fsync, a crash of the program at any instant keeps every commit that
// returned (the kernel holds the written pages), and only a power cut or kernel crash can lose
// the commits since the last checkpoint - never tear one, since a half-written frame at the end of
// the log fails its checksum and is ignored. The rollback journal we used before synced twice per
// flush, which on a real disk was half of a headless run's wall time. At rest (store closed) the
// log is checkpointed and deleted, so the store is again a single file.
//
// Lock: flock(LOCK_EX|LOCK_NB) on prefs.lock, held for the store's lifetime. The kernel drops it
// when the process dies however it dies, so a crash never leaves a stale lock behind (unlike a
// pid file), and it is per open file description, so even a second store in the same process is
// refused. SQLite's own locks still guard each transaction against any outside writer.
//
// Broken files: only a file that SQLite calls corrupt / not a database, or whose shape is not
// exactly what this store writes, is moved aside whole. A row that this store could not have
// written costs only that row: it is dropped from the file (which is first copied aside as it
// was) and its key reads as absent. Busy, I/O and permission errors are reported and the file
// is left alone: a full disk must never cost the player their progress.
//
// Writability is proved at open by one real commit, so that a read-only or immutable file, or a
// disk that is full, stops the program at start instead of failing every save of the run.
#include "platform/store/prefs_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

#include "platform/core/log.h"
#include "platform/store/prefs_check.h"
#include "platform/store/store_folder.h"

namespace rb::store_detail {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
// A checkpoint every 96 pages (384 KiB of log; the game's saves are a page or two each, so a few
// a game hour, each two syncs), and a log cut back to 64 KiB after each one.
constexpr const char* kLogLimits = "PRAGMA wal_autocheckpoint=96; PRAGMA journal_size_limit=65536";
// SQLite binds a null pointer as SQL NULL, even with length 0; an empty key or string is not NULL.
const char* NonNull(std::string_view s) { return s.data() ? s.data() : ""; }

// After the checks, never before: a file moved aside must keep the bytes it had.
Attempt UseWal(sqlite3* db, const fs::path& file) {
#ifdef __EMSCRIPTEN__
    // In the browser the file lives in memory and reaches the browser's storage as a whole-file
    // copy after each commit, in one storage transaction (platform/web/web_saved_state.h). The
    // write-ahead log needs a shared-memory index that this file system cannot map, and buys
    // nothing here: a plain rollback journal exists only inside a transaction, so every copy
    // taken after a commit is one self-contained file.
    constexpr const char* kJournal = "PRAGMA journal_mode=DELETE";
#else
    constexpr const char* kJournal = "PRAGMA journal_mode=WAL";
#endif
    Stmt mode;
    int rc = sqlite3_prepare_v2(db, kJournal, -1, &mode.s, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(mode.s);
    if (rc != SQLITE_ROW) return FromSqlite(db, rc, file, "open");
    // A file system without the shared memory WAL needs keeps the rollback journal, which is
    // only safe with a full sync at each commit.
    const bool wal = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(mode.s, 0)), "wal") == 0;
    rc = sqlite3_exec(db, wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    // The log is folded into the file every kCheckpointPages pages and then cut back, so the store
    // needs little more room than its own size: on a nearly full disk a log of the default 1000
    // pages (4 MB) would fill the disk long before its first checkpoint.
    if (rc == SQLITE_OK && wal)
        rc = sqlite3_exec(db, kLogLimits, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "open");
    return {};
}

Attempt ReadStore(sqlite3* db, const fs::path& file, const std::vector<std::string>* known, std::vector<LoadedRow>& rows,
                  std::vector<BadRow>& bad, bool& unloaded) {
    bool empty = false;
    Attempt a = CheckSchema(db, file, empty);
    if (a.outcome != Attempt::Ok) return a;
    if (empty) {
        // A new file, or one that a crash left before its table existed: nothing to lose.
        // WAL first: the table's first commit then costs no sync either.
        if (Attempt w = UseWal(db, file); w.outcome != Attempt::Ok) return w;
        int rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "create the table in");
        return {};
    }
    if (Attempt check = CheckIntegrity(db, file); check.outcome != Attempt::Ok) return check;
    Stmt st;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value, rowid FROM prefs", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return Broken("its prefs table has another shape");  // e.g. WITHOUT ROWID
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        // A key the game does not know is left in the file untouched and costs no memory: it
        // may belong to a later build, and a wipe still deletes it.
        if (sqlite3_column_type(st.s, 0) == SQLITE_TEXT && !Wanted(known, ColumnText(st.s, 0))) {
            unloaded = true;
            continue;
        }
        LoadedRow row;
        std::string why = DecodeRow(st.s, row);
        if (!why.empty()) {
            bad.push_back({sqlite3_column_int64(st.s, 3), std::move(why),
                           sqlite3_column_type(st.s, 0) == SQLITE_TEXT ? row.key : std::string()});
            continue;
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc, file, "read");
    return UseWal(db, file);
}

}  // namespace

PrefsFile::~PrefsFile() {
    CloseDb();
    if (lockFd_ >= 0) ::close(lockFd_);  // after the database: the lock outlives every write
}

void PrefsFile::CloseDb() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &put_, &remove_, &removeAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreStatus PrefsFile::Open(const fs::path& dataDir, const std::vector<std::string>* known,
                            std::unique_ptr<PrefsFile>& out, std::vector<LoadedRow>& rows) {
    out.reset();
    rows.clear();
    if (StoreStatus st = PrepareFolder(dataDir); !st) return st;

    std::unique_ptr<PrefsFile> file(new PrefsFile);
    file->path_ = dataDir / kStoreFileName;
    if (StoreStatus st = LockFolder(dataDir, file->lockFd_); !st) return st;

    std::vector<BadRow> bad;
    for (int round = 0;; ++round) {
        // Before anything opens them: a FIFO would block the open for ever.
        if (StoreStatus st = CheckStoreFiles(file->path_); !st) return st;
        Attempt a;
        file->unloadedRows_ = false;
        if (std::string why = CheckHeader(file->path_); !why.empty()) {
            a = Broken(std::move(why));
        } else if (int rc = sqlite3_open_v2(file->path_.c_str(), &file->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                            nullptr);
                   rc != SQLITE_OK) {
            a = FromSqlite(file->db_, rc, file->path_, "open");
        } else if (sqlite3_db_readonly(file->db_, "main") == 1) {
            // SQLite quietly opens a file it may not write read-only; every save would then fail.
            a = {Attempt::Failed, {},
                 StoreStatus::Fail(StoreError::Io, "cannot write the saved state " + file->path_.string() +
                                                       ": the file is read-only or immutable, so no progress could be saved")};
        } else {
            sqlite3_extended_result_codes(file->db_, 1);
            a = ReadStore(file->db_, file->path_, known, rows, bad, file->unloadedRows_);
        }
        if (a.outcome == Attempt::Ok) break;
        file->CloseDb();
        rows.clear();
        bad.clear();
        if (a.outcome == Attempt::Failed) return a.status;
        if (round > 0)
            return StoreStatus::Fail(StoreError::Io, "a fresh store at " + file->path_.string() + " is unreadable: " + a.reason);
        fs::path movedTo;
        if (StoreStatus st = MoveAside(file->path_, movedTo); !st) {
            Log::Error("the saved state " + file->path_.string() + " is not readable (" + a.reason + ") and " + st.message());
            return st;
        }
        Log::Error("the saved state " + file->path_.string() + " is not readable (" + a.reason +
                   "); it was moved aside to " + movedTo.string() + " and the game starts from an empty store");
    }
    if (!bad.empty())
        if (StoreStatus st = file->DropRows(bad); !st) return st;
    if (StoreStatus st = file->Prepare(); !st) return st;
    if (StoreStatus st = file->ProveWritable(); !st) return st;
    out = std::move(file);
    return {};
}

StoreStatus PrefsFile::DropRows(const std::vector<BadRow>& bad) {
    auto fail = [&](const char* doing) {
        return StoreStatus::Fail(StoreError::Io, std::string("cannot ") + doing + " " + path_.string() + ": " + sqlite3_errmsg(db_));
    };
    // The file as it was, bad rows and all, for whoever wants to look at what went wrong. A
    // bound name: the path is the player's and may hold anything.
    const fs::path copy = FreeBrokenName(path_);
    {
        Stmt st;
        if (sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &st.s, nullptr) != SQLITE_OK) return fail("copy");
        sqlite3_bind_text(st.s, 1, copy.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st.s) != SQLITE_DONE) return fail("copy");
    }
    Stmt del;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("repair");
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE rowid = ?1", -1, &del.s, nullptr) != SQLITE_OK) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return fail("repair");
    }
    for (const BadRow& row : bad) {
        sqlite3_bind_int64(del.s, 1, row.rowid);
        const int rc = sqlite3_step(del.s);
        sqlite3_reset(del.s);
        if (rc != SQLITE_DONE) {
            StoreStatus st = fail("repair");
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return st;
        }
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        StoreStatus st = fail("repair");
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return st;
    }
    for (const BadRow& row : bad) {
        if (!row.key.empty()) droppedKeys_.push_back(row.key);
        Log::Error("the saved state " + path_.string() + " had " + row.why + "; that row was dropped and its key reads as " +
                   "not set (the file as it was is kept as " + copy.string() + ")");
    }
    return {};
}

StoreStatus PrefsFile::ProveWritable() {
    // The header's user_version is ours to use: writing it is a real commit of one page, which a
    // full disk or a file that became unwritable refuses, and it changes no row.
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE; PRAGMA user_version = 1; COMMIT;", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    StoreStatus st = StoreStatus::Fail(StoreError::Io, "cannot write the saved state " + path_.string() + ": " +
                                                           sqlite3_errmsg(db_) + "; no progress could be saved");
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return st;
}

StoreStatus PrefsFile::Prepare() {
    struct { sqlite3_stmt** stmt; const char* sql; } const all[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&put_, "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&remove_, "DELETE FROM prefs WHERE key = ?1"},
        {&removeAll_, "DELETE FROM prefs"},
    };
    for (const auto& p : all) {
        const int rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.stmt, nullptr);
        if (rc != SQLITE_OK)
            return StoreStatus::Fail(StoreError::Io, "cannot prepare the store " + path_.string() + ": " + sqlite3_errmsg(db_));
    }
    return {};
}

StoreStatus PrefsFile::Step(sqlite3_stmt* stmt, const char* what) {
    const int rc = sqlite3_step(stmt);
    StoreStatus st;
    if (rc != SQLITE_DONE)
        st = StoreStatus::Fail(StoreError::Io, std::string(what) + " failed on " + path_.string() + ": " + sqlite3_errmsg(db_));
    sqlite3_reset(stmt);
    return st;
}

StoreStatus PrefsFile::Begin() { return Step(begin_, "starting a flush"); }
StoreStatus PrefsFile::RemoveAll() { return Step(removeAll_, "deleting all keys"); }
StoreStatus PrefsFile::Commit() { return Step(commit_, "committing a flush"); }

StoreStatus PrefsFile::Put(std::string_view key, Kind kind, int32_t i, float f, std::string_view s) {
    static constexpr const char* kNames[] = {"int", "float", "string"};
    // What the file could not give back: a longer value is a bad row when it is read.
    if (kind == Kind::String && s.size() > kMaxValueBytes)
        return StoreStatus::Fail(StoreError::Io, "cannot write key '" + Printable(key) + "' to " + path_.string() + ": its value of " +
                                                     std::to_string(s.size()) + " bytes is over the " +
                                                     std::to_string(kMaxValueBytes) + " a value may hold");
    int rc = sqlite3_bind_text64(put_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(put_, 2, kNames[static_cast<int>(kind)], -1, SQLITE_STATIC);
    if (rc == SQLITE_OK) {
        switch (kind) {
        case Kind::Int: rc = sqlite3_bind_int(put_, 3, i); break;
        case Kind::Float:
            rc = std::isnan(f) ? sqlite3_bind_text(put_, 3, "nan", -1, SQLITE_STATIC) : sqlite3_bind_double(put_, 3, f);
            break;
        case Kind::String: rc = sqlite3_bind_text64(put_, 3, NonNull(s), s.size(), SQLITE_STATIC, SQLITE_UTF8); break;
        }
    }
    if (rc != SQLITE_OK)
        return StoreStatus::Fail(StoreError::Io, "cannot write key '" + Printable(key) + "' to " + path_.string() + ": " + sqlite3_errstr(rc));
    StoreStatus st = Step(put_, "writing a key");
    sqlite3_clear_bindings(put_);  // the bound bytes belong to the caller
    return st;
}

StoreStatus PrefsFile::Remove(std::string_view key) {
    const int rc = sqlite3_bind_text64(remove_, 1, NonNull(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    if (rc != SQLITE_OK)
        return StoreStatus::Fail(StoreError::Io, "cannot delete key '" + Printable(key) + "' from " + path_.string() + ": " + sqlite3_errstr(rc));
    StoreStatus st = Step(remove_, "deleting a key");
    sqlite3_clear_bindings(remove_);
    return st;
}

StoreStatus PrefsFile::Checkpoint() {
    if (!db_) return StoreStatus::Fail(StoreError::NotOpen, "the store is not open");
    int logFrames = 0, copied = 0;
    const int rc = sqlite3_wal_checkpoint_v2(db_, "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copied);
    if (rc != SQLITE_OK)
        return StoreStatus::Fail(StoreError::Io, "cannot fold the log into " + path_.string() + ": " + sqlite3_errmsg(db_));
    return {};
}

void PrefsFile::Rollback() {
    // Some errors (a full disk, an I/O error) already rolled the transaction back.
    if (db_ && !sqlite3_get_autocommit(db_)) (void)Step(rollback_, "rolling back a flush");
}

}  // namespace rb::store_detail
