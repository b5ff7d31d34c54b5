/*
 * Runs the SQL statements in turn over a connection opened for this call alone and stops at the
 * first failure; rows gathered before it stay in the caller's list.
 */
#include "platform/store/store_tools.h"

#include <sqlite3.h>

namespace rb::store_tools {

StoreStatus RunSql(const std::filesystem::path& file, std::string_view sql, Rows* rows) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string error;
    // Prepare with length -1 reads up to a NUL, which a string_view need not have.
    const std::string text(sql);
    const char* next = text.c_str();
    while (rc == SQLITE_OK && *next) {
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, next, -1, &st, &next);
        if (rc != SQLITE_OK || !st) break;  // no statement: only whitespace or a comment was left
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!rows) continue;
            auto& row = rows->emplace_back();
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                // The byte count is asked for after the text, so it measures that text and keeps
                // any embedded NUL.
                row.emplace_back(v ? std::string(v, static_cast<size_t>(sqlite3_column_bytes(st, c))) : "NULL");
            }
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        else error = sqlite3_errmsg(db);  // before finalize, which may reset it
        sqlite3_finalize(st);
    }
    // Covers a failed open or prepare, where no step has set the message.
    if (rc != SQLITE_OK && error.empty()) error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close_v2(db);
    if (!error.empty()) return StoreStatus::Fail(StoreError::Io, file.string() + ": " + error);
    return {};
}

}  // namespace rb::store_tools
