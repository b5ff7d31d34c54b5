#pragma once
// The persistent key-value store of the application: 32-bit integers, floats and strings under
// string keys, kept in one SQLite file (prefs.sqlite) in the data folder.
//
// Contract:
// - Every Get and Set is served from memory at once; nothing reaches the disk until Save().
//   Save() writes every change since the last Save() in one transaction, so after a crash (or a
//   Close() / destruction without Save()) the file holds exactly the last successful Save().
//   The store never saves by itself.
// - A key holds one type. Reading it as another type gives the caller's default; setting it as
//   another type replaces the value and its type.
// - Keys and string values are arbitrary bytes (embedded NULs included). A string value is at
//   most 4 KiB (store_detail::kMaxValueBytes; the game's longest is 40 bytes): Save() refuses a
//   longer one (it stays pending), and a longer row in the file is one this store could not have
//   written (below).
// - A Get that finds its key does not allocate. Setting an existing key to a number, or to a
//   string that fits the old one's capacity, does not allocate either.
// - One data folder serves one program: while a store is open on a folder, a second Open on it,
//   from this process or another, fails with StoreError::AlreadyRunning.
// - A prefs.sqlite that is not a readable store is moved aside to
//   prefs.sqlite.broken-<UTC time>[-n] (with its -journal/-wal/-shm), logged as an error, and the
//   store starts empty. Open() then succeeds. A file that is readable but holds rows this store
//   could not have written (a NULL key, an int holding text, an unknown kind) is copied to such a
//   name as it was; those rows are dropped (one error line each) and the rest loads.
// - With SetKnownKeys, rows of other keys stay in the file untouched but are not loaded, so
//   they cost no memory; DeleteAll still deletes them.
// - Open refuses (and creates nothing for) a data folder path too long to hold the store, a
//   prefs.sqlite, journal or prefs.lock that is not a regular file (never opening a FIFO), a
//   lock file that is a symbolic link, and a store that cannot be written (read-only, immutable,
//   disk full): one real commit at open proves it.
// - Main thread only; no call is safe to run concurrently with another.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_error.h"

namespace rb {

namespace store_detail {
enum class Kind : uint8_t;
class PrefsFile;
}  // namespace store_detail

class PrefsStore {
public:
    // One present key as the store holds it, for tools that walk the whole store (the save
    // export). Only the field of its kind is meaningful; the views live until the store changes.
    enum class ValueKind : uint8_t { Int, Float, String };
    struct StoredValue {
        std::string_view key;
        ValueKind kind = ValueKind::Int;
        int32_t i = 0;
        float f = 0.0f;
        std::string_view s;
    };

    // A closed store: Gets and Sets work on memory only and Save() fails with NotOpen.
    PrefsStore();
    // Closes without saving.
    ~PrefsStore();
    PrefsStore(PrefsStore&&) noexcept;
    PrefsStore& operator=(PrefsStore&&) noexcept;
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Creates `dataDir` if needed, locks it and loads prefs.sqlite from it. Any store open before
    // is closed first (without saving). On failure the store is closed and empty, and the status
    // says why: AlreadyRunning, DataFolderUnusable or Io.
    StoreStatus Open(const std::filesystem::path& dataDir);
    // Loads the store of `dataDir` without changing anything on the disk (see
    // PrefsFile::ReadOnly: no folder made, no file moved aside or repaired, the file opened
    // read-only); rows it could not have written are left out and listed in SkippedRows(). The
    // store is then open for reading: Gets and ForEachKey work, Save() fails.
    StoreStatus OpenReadOnly(const std::filesystem::path& dataDir);
    // OpenReadOnly: why each row left out was left out. Also whether keys outside the known
    // ones were left out.
    const std::vector<std::string>& SkippedRows() const { return skipped_; }
    bool HasUnloadedRows() const { return unloadedRows_; }
    // Whether the last Open dropped a row of `key` as one it could not have written (an unknown
    // kind, a value of the wrong type): the key was there, damaged, rather than never written.
    bool WasDropped(std::string_view key) const;
    // The only keys the next Open loads (empty: every key). Takes effect at the next Open.
    void SetKnownKeys(std::span<const std::string_view> keys);
    // An empty store with no file, for tests of other subsystems: Save() succeeds and keeps nothing.
    void OpenInMemory();
    // Drops unsaved changes, the file and the lock. The store is then closed and empty.
    void Close();

    bool IsOpen() const { return open_; }
    // The store's file; empty when in memory or closed.
    const std::filesystem::path& FilePath() const;

    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    // The view stays valid until this key is next set or deleted, DeleteAll(), Close() or Open().
    // When the key is absent or not a string it is `def` itself.
    std::string_view GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    // Makes room for a key without writing it (it stays absent and the file is not touched), so
    // the first time the game writes it during play costs no allocation. DeleteAll drops the room.
    void Reserve(std::string_view key);
    void DeleteAll();

    // The flush. Does no I/O when nothing changed since the last one (setting a key to the value
    // it holds is no change). On failure the file keeps the last flush, the changes stay pending
    // and the next Save() tries again.
    StoreStatus Save();
    // Calls `visit` for every present key, in bytewise key order, unsaved changes included.
    // Not while the store is being changed.
    void ForEachKey(const std::function<void(const StoredValue&)>& visit) const;
    bool HasUnsavedChanges() const { return wipePending_ || dirtyCount_ > 0; }
    // Called after every flush that committed to a file, by any store (nullptr: none). The
    // browser build copies the file into the browser's own storage from here; the desktop sets
    // none.
    using CommitObserver = void (*)();
    static void SetCommitObserver(CommitObserver observer);
    // For a person: what the next Save() would write, as "TotalMoney = \"120\", CurrentXP = 4"
    // (at most `maxKeys` keys, then "and n more"); "" when nothing is pending. Allocates.
    std::string DescribeUnsavedChanges(size_t maxKeys = 8) const;

private:
    using Kind = store_detail::Kind;
    // A deleted key stays as an absent entry until the next Save() has deleted it from the file.
    struct Entry {
        Kind kind{};
        bool present = true;
        bool dirty = false;
        int32_t i = 0;
        float f = 0.0f;
        std::string s;
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    const Entry* Find(std::string_view key, Kind kind) const;
    Entry& Slot(std::string_view key);
    void MarkDirty(Entry& e);
    void Reset();

    Map entries_;
    std::vector<std::string> known_;  // sorted; empty: every key
    std::unique_ptr<store_detail::PrefsFile> file_;
    bool open_ = false;
    bool readOnly_ = false;
    std::vector<std::string> skipped_;
    bool wipePending_ = false;  // DeleteAll() since the last flush: it starts by emptying the table
    bool unloadedRows_ = false;  // the file holds rows of keys that were not loaded
    size_t dirtyCount_ = 0;
};

}  // namespace rb
