// The saved-state file. Design notes, since the choices are not visible from the calls:
//
// Journal: rollback journal (journal_mode=DELETE) with synchronous=FULL. A flush fsyncs the
// journal before touching the database and the database before deleting the journal, so a crash
// or power cut at any instant leaves either the previous flush or the new one, never a mix, and a
// flush that returned has reached the disk. WAL would save an fsync per commit, but the game
// flushes at most every few seconds on a table of a few dozen rows, so the cost is invisible;
// in exchange the store is a single file at rest (no -wal/-shm beside it, nothing to copy along
// in a backup) and there is no shared-memory file, which some phone file systems handle badly.
//
// Lock: flock(LOCK_EX|LOCK_NB) on prefs.lock, held for the store's lifetime. The kernel drops it
// when the process dies however it dies, so a crash never leaves a stale lock behind (unlike a
// pid file), and it is per open file description, so even a second store in the same process is
// refused. SQLite's own locks still guard each transaction against any outside writer.
//
// Broken files: only a file that SQLite calls corrupt / not a database, or whose content is not
// exactly what this store writes, is moved aside. Busy, I/O and permission errors are reported
// and the file is left alone: a full disk must never cost the player their progress.
#include "platform/store/prefs_file.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>

#include "platform/core/log.h"
#include "platform/store/store_folder.h"

namespace rb::store_detail {
namespace fs = std::filesystem;

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
// SQLite binds a null pointer as SQL NULL, even with length 0; an empty key or string is not NULL.
const char* NonNull(std::string_view s) { return s.data() ? s.data() : ""; }

bool IsBrokenCode(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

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

Attempt Broken(std::string reason) { return {Attempt::Broken, std::move(reason), {}}; }

Attempt FromSqlite(sqlite3* db, int rc, const fs::path& file, const char* doing) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsBrokenCode(rc)) return Broken(msg);
    return {Attempt::Failed, {},
            StoreStatus::Fail(StoreError::Io, std::string("cannot ") + doing + " " + file.string() + ": " + msg)};
}

std::string Printable(std::string_view key) {
    constexpr size_t kMax = 48;
    std::string out(key.substr(0, kMax));
    if (key.size() > kMax) out += "...";
    return out;
}

std::string_view ColumnText(sqlite3_stmt* st, int col) {
    // sqlite3_column_bytes must follow sqlite3_column_text, which settles the encoding.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, col))};
}

// Empty when the row is one this store could have written.
std::string DecodeRow(sqlite3_stmt* st, LoadedRow& row) {
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return "a key that is not text";
    row.key.assign(ColumnText(st, 0));
    const std::string where = "key '" + Printable(row.key) + "'";
    if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return where + " has a kind that is not text";
    const std::string_view kind = ColumnText(st, 1);
    const int type = sqlite3_column_type(st, 2);
    if (kind == "int") {
        row.kind = Kind::Int;
        const sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (type != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) return where + " holds no 32-bit integer";
        row.i = static_cast<int32_t>(v);
    } else if (kind == "float") {
        row.kind = Kind::Float;
        if (type == SQLITE_INTEGER) {
            row.f = static_cast<float>(sqlite3_column_int64(st, 2));
        } else if (type == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(st, 2);
            if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return where + " holds a float out of range";
            row.f = static_cast<float>(d);
        } else if (type == SQLITE_TEXT && ColumnText(st, 2) == "nan") {
            row.f = NAN;  // SQLite stores a bound NaN as NULL, so Put writes it as this text.
        } else {
            return where + " holds no float";
        }
    } else if (kind == "string") {
        row.kind = Kind::String;
        if (type != SQLITE_TEXT) return where + " holds no string";
        row.s.assign(ColumnText(st, 2));
    } else {
        return where + " has the unknown kind '" + Printable(kind) + "'";
    }
    return {};
}

// The schema must be exactly ours: one prefs table of our shape. A trigger or view that someone
// added could change what our statements do, so anything extra makes the file foreign.
Attempt CheckSchema(sqlite3* db, const fs::path& file, bool& empty) {
    Stmt st;
    int rc = sqlite3_prepare_v2(db, "SELECT type, name FROM sqlite_master", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "read");
    int objects = 0;
    bool havePrefs = false;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        ++objects;
        const std::string_view type = ColumnText(st.s, 0), name = ColumnText(st.s, 1);
        if (type == "table" && name == "prefs") havePrefs = true;
        else if (!(type == "index" && name == "sqlite_autoindex_prefs_1"))
            return Broken("it holds an unexpected " + std::string(type) + " '" + Printable(name) + "'");
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc, file, "read");
    empty = objects == 0;
    if (empty) return {};
    if (!havePrefs) return Broken("it has no prefs table");

    struct Column { const char* name; const char* type; bool notNull; bool key; };
    static constexpr Column kShape[] = {
        {"key", "TEXT", false, true}, {"kind", "TEXT", true, false}, {"value", "", true, false}};
    Stmt info;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info.s, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "read");
    size_t n = 0;
    while ((rc = sqlite3_step(info.s)) == SQLITE_ROW) {
        // table_info columns: cid, name, type, notnull, dflt_value, pk
        const bool ok = n < std::size(kShape) && ColumnText(info.s, 1) == kShape[n].name &&
                        sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(info.s, 2)),
                                        kShape[n].type) == 0 &&
                        (sqlite3_column_int(info.s, 3) != 0) == kShape[n].notNull &&
                        (sqlite3_column_int(info.s, 5) == 1) == kShape[n].key;
        if (!ok) return Broken("its prefs table has another shape");
        ++n;
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc, file, "read");
    if (n != std::size(kShape)) return Broken("its prefs table has another shape");
    return {};
}

Attempt ReadStore(sqlite3* db, const fs::path& file, std::vector<LoadedRow>& rows) {
    // journal_mode is the first statement that reads the header: garbage fails here.
    int rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "open");
    bool empty = false;
    Attempt a = CheckSchema(db, file, empty);
    if (a.outcome != Attempt::Ok) return a;
    if (empty) {
        // A new file, or one that a crash left before its table existed: nothing to lose.
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "create the table in");
        return {};
    }
    {
        // Truncation and torn pages that a plain read of the rows could miss.
        Stmt st;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st.s, nullptr);
        if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "check");
        rc = sqlite3_step(st.s);
        if (rc != SQLITE_ROW) return FromSqlite(db, rc, file, "check");
        const std::string_view verdict = ColumnText(st.s, 0);
        if (verdict != "ok") return Broken("integrity check: " + std::string(verdict));
    }
    Stmt st;
    rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "read");
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        LoadedRow row;
        std::string why = DecodeRow(st.s, row);
        if (!why.empty()) return Broken(std::move(why));
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc, file, "read");
    return {};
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

StoreStatus PrefsFile::Open(const fs::path& dataDir, std::unique_ptr<PrefsFile>& out, std::vector<LoadedRow>& rows) {
    out.reset();
    rows.clear();
    if (StoreStatus st = PrepareFolder(dataDir); !st) return st;

    std::unique_ptr<PrefsFile> file(new PrefsFile);
    file->path_ = dataDir / kStoreFileName;
    if (StoreStatus st = LockFolder(dataDir, file->lockFd_); !st) return st;

    for (int round = 0;; ++round) {
        Attempt a;
        if (std::string why = CheckHeader(file->path_); !why.empty()) {
            a = Broken(std::move(why));
        } else if (int rc = sqlite3_open_v2(file->path_.c_str(), &file->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                            nullptr);
                   rc != SQLITE_OK) {
            a = FromSqlite(file->db_, rc, file->path_, "open");
        } else {
            sqlite3_extended_result_codes(file->db_, 1);
            a = ReadStore(file->db_, file->path_, rows);
        }
        if (a.outcome == Attempt::Ok) break;
        file->CloseDb();
        rows.clear();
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
    if (StoreStatus st = file->Prepare(); !st) return st;
    out = std::move(file);
    return {};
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

void PrefsFile::Rollback() {
    // Some errors (a full disk, an I/O error) already rolled the transaction back.
    if (db_ && !sqlite3_get_autocommit(db_)) (void)Step(rollback_, "rolling back a flush");
}

}  // namespace rb::store_detail
