/*
 * Judges whether an SQLite file holds a store and turns its rows into typed values. Broken means
 * the contents are wrong, while Failed means SQLite could not do the work, which says nothing
 * against the contents. The difference must be kept, because PrefsFile::Open moves a Broken file
 * aside and leaves a Failed one where it is. DecodeRow judges a single row, and its reason costs
 * only that row.
 */
#include "platform/store/prefs_check.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <functional>

#include "platform/core/shown_text.h"

namespace rb::store_detail {
namespace fs = std::filesystem;

bool IsBrokenCode(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

Attempt Broken(std::string reason) { return {Attempt::Broken, std::move(reason), {}}; }

Attempt FromSqlite(sqlite3* db, int rc, const fs::path& file, const char* doing) {
    // Call this straight after the failing call, since the connection's message describes its most
    // recent one. With no connection, the text comes from the code alone.
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (IsBrokenCode(rc)) return Broken(msg);
    return {Attempt::Failed, {},
            StoreStatus::Fail(StoreError::Io, std::string("cannot ") + doing + " " + file.string() + ": " + msg)};
}

std::string Printable(std::string_view key) { return ShownText(key, 48); }

// A NULL column reads as empty text. The view points into SQLite's memory and ends with the next
// step, reset or finalize, so copy what has to last.
std::string_view ColumnText(sqlite3_stmt* st, int col) {
    // sqlite3_column_bytes must follow sqlite3_column_text, which settles the encoding.
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return {text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, col))};
}

// Empty when the row is one this store could have written.
std::string DecodeRow(sqlite3_stmt* st, LoadedRow& row) {
    // SQLite allows NULL in a TEXT primary key that is not declared NOT NULL, so such a row can
    // exist.
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) return "a row without a key";
    if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return "a row whose key is not text";
    row.key.assign(ColumnText(st, 0));
    const std::string where = "key '" + Printable(row.key) + "'";
    if (sqlite3_column_type(st, 1) != SQLITE_TEXT) return where + " has a kind that is not text";
    const std::string_view kind = ColumnText(st, 1);
    // Taken before the value is read, because a converting read leaves the column's reported type
    // undefined.
    const int type = sqlite3_column_type(st, 2);
    if (kind == "int") {
        row.kind = Kind::Int;
        // Read as 64 bits so that 3000000000 is seen to be out of range; a 32-bit read would cut
        // it down to a wrong but plausible number.
        const sqlite3_int64 v = sqlite3_column_int64(st, 2);
        if (type != SQLITE_INTEGER || v < INT32_MIN || v > INT32_MAX) return where + " holds no 32-bit integer";
        row.i = static_cast<int32_t>(v);
    } else if (kind == "float") {
        row.kind = Kind::Float;
        if (type == SQLITE_INTEGER) {
            row.f = static_cast<float>(sqlite3_column_int64(st, 2));
        } else if (type == SQLITE_FLOAT) {
            const double d = sqlite3_column_double(st, 2);
            // Infinity passes, since a float can hold it; a finite 1e300 is refused because it
            // cannot fit.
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
        // The length is tested before the copy, so an oversized value never reaches row.s.
        if (const int bytes = sqlite3_column_bytes(st, 2); bytes < 0 || static_cast<std::size_t>(bytes) > kMaxValueBytes)
            return where + " holds a string of " + std::to_string(bytes) + " bytes, far longer than any the game writes";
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
        // SQLite makes the one index accepted here by itself, to enforce the TEXT primary key.
        if (type == "table" && name == "prefs") havePrefs = true;
        else if (!(type == "index" && name == "sqlite_autoindex_prefs_1"))
            return Broken("it holds an unexpected " + std::string(type) + " '" + Printable(name) + "'");
    }
    if (rc != SQLITE_DONE) return FromSqlite(db, rc, file, "read");
    // A file with no objects is Ok with `empty` set, and ReadStore then creates the table.
    empty = objects == 0;
    if (empty) return {};
    if (!havePrefs) return Broken("it has no prefs table");

    struct Column { const char* name; const char* type; bool notNull; bool key; };
    // Mirrors the CREATE TABLE statement in prefs_file.cpp, and the two must change together: a
    // mismatch would make the store's own files Broken. The key is not marked NOT NULL there, and
    // value has no declared type, hence the false and the empty string.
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
    // An extra column already failed in the loop; this catches a missing one, where two matching
    // columns leave n at 2.
    if (n != std::size(kShape)) return Broken("its prefs table has another shape");
    return {};
}

Attempt CheckIntegrity(sqlite3* db, const fs::path& file) {
    Stmt st;
    // The argument stops the check at the first problem, which is enough to reject the file. A
    // sound file still returns one row, "ok".
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &st.s, nullptr);
    if (rc != SQLITE_OK) return FromSqlite(db, rc, file, "check");
    rc = sqlite3_step(st.s);
    if (rc != SQLITE_ROW) return FromSqlite(db, rc, file, "check");
    const std::string_view verdict = ColumnText(st.s, 0);
    if (verdict != "ok") return Broken("integrity check: " + std::string(verdict));
    return {};
}

// The list must be in ascending byte order. In an unsorted one the binary search could miss a
// known key, and its row would stay unloaded.
bool Wanted(const std::vector<std::string>* known, std::string_view key) {
    if (!known) return true;
    return std::binary_search(known->begin(), known->end(), key, std::less<>());
}

}  // namespace rb::store_detail
