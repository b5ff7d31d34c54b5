#pragma once
// The disk side of PrefsStore: the folder lock, the SQLite file, its check at open and the
// transaction that a flush writes. Internal to platform/store; PrefsStore is the public face.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_error.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rb::store_detail {

enum class Kind : uint8_t { Int, Float, String };

struct LoadedRow {
    std::string key;
    Kind kind = Kind::Int;
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

// A row that this store could not have written: dropped at open, named in the log.
struct BadRow {
    int64_t rowid = 0;
    std::string why;
    std::string key;  // empty when the row had no text key
};

class PrefsFile {
public:
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Creates the folder, takes its lock, opens prefs.sqlite (creating it, or moving a broken
    // one aside and starting a fresh one), reads the rows of the keys in `known` (sorted; null:
    // every key) into `rows`, drops rows it could not have written, and proves with one commit
    // that the file can be written. On failure `out` stays empty and nothing is locked.
    static StoreStatus Open(const std::filesystem::path& dataDir, const std::vector<std::string>* known,
                            std::unique_ptr<PrefsFile>& out, std::vector<LoadedRow>& rows);
    // Whether the file holds rows that Open did not load (keys outside `known`).
    bool HasUnloadedRows() const { return unloadedRows_; }
    // The keys of the rows Open dropped as ones this store could not have written.
    const std::vector<std::string>& DroppedKeys() const { return droppedKeys_; }

    // Reads the rows of the keys in `known` from the store of `dataDir` without changing anything
    // on the disk: the folder is not created, nothing is locked for writing or moved aside, no
    // row is dropped from the file and the file is opened read-only. Refuses a folder or store
    // that is missing (DataFolderUnusable), in use by a running game (AlreadyRunning) or not a
    // readable store (Io). Rows this store could not have written are left out, named in
    // `skipped`; `unloaded` tells whether rows of other keys were left out.
    static StoreStatus ReadOnly(const std::filesystem::path& dataDir, const std::vector<std::string>* known,
                                std::vector<LoadedRow>& rows, std::vector<std::string>& skipped, bool& unloaded);

    // One flush: Begin, then any number of RemoveAll/Put/Remove, then Commit. After a failed
    // step call Rollback; the file is then as it was before Begin.
    StoreStatus Begin();
    StoreStatus RemoveAll();
    StoreStatus Put(std::string_view key, Kind kind, int32_t i, float f, std::string_view s);
    StoreStatus Remove(std::string_view key);
    StoreStatus Commit();
    void Rollback();
    // Folds the write-ahead log into the file and truncates it to nothing (outside a flush).
    StoreStatus Checkpoint();

    const std::filesystem::path& Path() const { return path_; }

private:
    PrefsFile() = default;
    StoreStatus Prepare();
    StoreStatus DropRows(const std::vector<BadRow>& bad);
    StoreStatus ProveWritable();
    void CloseDb();
    StoreStatus Step(sqlite3_stmt* stmt, const char* what);

    std::filesystem::path path_;
    int lockFd_ = -1;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* put_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    bool unloadedRows_ = false;
    std::vector<std::string> droppedKeys_;
};

}  // namespace rb::store_detail
