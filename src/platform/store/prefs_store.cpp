// The in-memory side of the store. The map mirrors the file plus the changes since the last
// flush: an entry that is absent from the map is absent from the file too (or about to be wiped
// by a pending DeleteAll), which is why a deleted key stays as an absent, dirty entry until the
// flush has deleted it from the file.
#include "platform/store/prefs_store.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/prefs_file.h"

namespace rb {

PrefsStore::PrefsStore() = default;
PrefsStore::~PrefsStore() = default;
PrefsStore::PrefsStore(PrefsStore&&) noexcept = default;
PrefsStore& PrefsStore::operator=(PrefsStore&&) noexcept = default;

void PrefsStore::Reset() {
    entries_.clear();
    wipePending_ = false;
    unloadedRows_ = false;
    dirtyCount_ = 0;
}

void PrefsStore::Close() {
    // The file goes before the map: nothing is written on the way out.
    file_.reset();
    open_ = false;
    readOnly_ = false;
    skipped_.clear();
    Reset();
}

namespace {
PrefsStore::CommitObserver g_commitObserver = nullptr;
// Room every entry's text gets up front: a number saved as text (a date, a large amount) fits,
// so a key first set to one mid-play allocates nothing.
constexpr std::size_t kTextRoom = 24;
}  // namespace

StoreStatus PrefsStore::Open(const std::filesystem::path& dataDir) {
    Close();
    std::vector<store_detail::LoadedRow> rows;
    StoreStatus st = store_detail::PrefsFile::Open(dataDir, known_.empty() ? nullptr : &known_, file_, rows);
    if (!st) return st;
    unloadedRows_ = file_->HasUnloadedRows();
    for (auto& row : rows) {
        Entry e;
        e.kind = row.kind;
        e.i = row.i;
        e.f = row.f;
        e.s = std::move(row.s);
        e.s.reserve(kTextRoom);
        entries_.emplace(std::move(row.key), std::move(e));
    }
    open_ = true;
    return st;
}

StoreStatus PrefsStore::OpenReadOnly(const std::filesystem::path& dataDir) {
    Close();
    std::vector<store_detail::LoadedRow> rows;
    StoreStatus st = store_detail::PrefsFile::ReadOnly(dataDir, known_.empty() ? nullptr : &known_, rows, skipped_, unloadedRows_);
    if (!st) {
        Reset();
        skipped_.clear();
        return st;
    }
    for (auto& row : rows) {
        Entry e;
        e.kind = row.kind;
        e.i = row.i;
        e.f = row.f;
        e.s = std::move(row.s);
        entries_.emplace(std::move(row.key), std::move(e));
    }
    open_ = true;
    readOnly_ = true;
    return {};
}

bool PrefsStore::WasDropped(std::string_view key) const {
    if (!file_) return false;
    for (const std::string& k : file_->DroppedKeys())
        if (k == key) return true;
    return false;
}

void PrefsStore::SetKnownKeys(std::span<const std::string_view> keys) {
    known_.assign(keys.begin(), keys.end());
    std::sort(known_.begin(), known_.end());
    known_.erase(std::unique(known_.begin(), known_.end()), known_.end());
}

void PrefsStore::SetCommitObserver(CommitObserver observer) { g_commitObserver = observer; }

void PrefsStore::OpenInMemory() {
    Close();
    open_ = true;
}

const std::filesystem::path& PrefsStore::FilePath() const {
    static const std::filesystem::path kNone;
    return file_ ? file_->Path() : kNone;
}

const PrefsStore::Entry* PrefsStore::Find(std::string_view key, Kind kind) const {
    const auto it = entries_.find(key);  // transparent: no std::string is made for the lookup
    if (it == entries_.end() || !it->second.present || it->second.kind != kind) return nullptr;
    return &it->second;
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t def) const {
    const Entry* e = Find(key, Kind::Int);
    return e ? e->i : def;
}

float PrefsStore::GetFloat(std::string_view key, float def) const {
    const Entry* e = Find(key, Kind::Float);
    return e ? e->f : def;
}

std::string_view PrefsStore::GetString(std::string_view key, std::string_view def) const {
    const Entry* e = Find(key, Kind::String);
    return e ? std::string_view(e->s) : def;
}

bool PrefsStore::HasKey(std::string_view key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.present;
}

PrefsStore::Entry& PrefsStore::Slot(std::string_view key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry fresh;
        fresh.present = false;
        fresh.s.reserve(kTextRoom);
        it = entries_.emplace(std::string(key), std::move(fresh)).first;
    }
    return it->second;
}

void PrefsStore::Reserve(std::string_view key) { Slot(key); }

void PrefsStore::MarkDirty(Entry& e) {
    if (!e.dirty) ++dirtyCount_;
    e.dirty = true;
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Entry& e = Slot(key);
    if (e.present && e.kind == Kind::Int && e.i == value) return;
    e.kind = Kind::Int;
    e.i = value;
    e.s.clear();
    e.present = true;
    MarkDirty(e);
}

void PrefsStore::SetFloat(std::string_view key, float value) {
    Entry& e = Slot(key);
    // Bitwise, so that NaN equals itself and 0 and -0 stay apart.
    if (e.present && e.kind == Kind::Float && std::bit_cast<uint32_t>(e.f) == std::bit_cast<uint32_t>(value)) return;
    e.kind = Kind::Float;
    e.f = value;
    e.s.clear();
    e.present = true;
    MarkDirty(e);
}

void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Entry& e = Slot(key);
    if (e.present && e.kind == Kind::String && e.s == value) return;
    e.kind = Kind::String;
    e.s.assign(value);  // reuses the old capacity when it fits
    e.present = true;
    MarkDirty(e);
}

void PrefsStore::DeleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end() || !it->second.present) return;
    it->second.present = false;
    it->second.s.clear();
    MarkDirty(it->second);
}

void PrefsStore::DeleteAll() {
    // An empty map with no wipe pending and no unloaded rows means an empty file: nothing to wipe.
    if (!entries_.empty() || unloadedRows_) wipePending_ = true;
    entries_.clear();
    dirtyCount_ = 0;
}

StoreStatus PrefsStore::Save() {
    if (!open_) return StoreStatus::Fail(StoreError::NotOpen, "the saved-state store is not open");
    if (!HasUnsavedChanges()) return {};
    if (readOnly_) return StoreStatus::Fail(StoreError::Io, "the saved-state store was opened for reading only");
    if (file_) {
        store_detail::PrefsFile& f = *file_;
        auto flush = [&] {
            StoreStatus st = f.Begin();
            if (st && wipePending_) st = f.RemoveAll();
            for (auto it = entries_.begin(); st && it != entries_.end(); ++it) {
                const Entry& e = it->second;
                if (!e.dirty) continue;
                st = e.present ? f.Put(it->first, e.kind, e.i, e.f, e.s) : f.Remove(it->first);
            }
            if (st) st = f.Commit();
            if (!st) f.Rollback();
            return st;
        };
        StoreStatus st = flush();
        // A full disk is often the log's own doing: folded into the file and cut back to nothing,
        // it gives back its room, and the same flush then fits.
        if (!st && f.Checkpoint()) st = flush();
        // Not logged here: the caller knows whether this is news (Prefs logs a run of failures
        // once).
        if (!st) return st;
    }
    const bool committed = file_ != nullptr;
    // Absent entries stay in the map as clean placeholders: a key written again later (or one
    // made room for with Reserve) then costs no allocation.
    for (auto& [key, e] : entries_) e.dirty = false;
    if (wipePending_) unloadedRows_ = false;
    wipePending_ = false;
    dirtyCount_ = 0;
    if (committed && g_commitObserver) g_commitObserver();
    return {};
}

std::string PrefsStore::DescribeUnsavedChanges(size_t maxKeys) const {
    std::string out;
    size_t listed = 0, more = 0;
    if (wipePending_) out = "every key deleted";
    for (const auto& [key, e] : entries_) {
        if (!e.dirty) continue;
        if (listed == maxKeys) {
            ++more;
            continue;
        }
        if (!out.empty()) out += ", ";
        out += key;
        if (!e.present) {
            out += " deleted";
        } else if (e.kind == Kind::Int) {
            out += " = " + std::to_string(e.i);
        } else if (e.kind == Kind::Float) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(e.f));
            out += std::string(" = ") + buf;
        } else {
            out += " = \"" + e.s.substr(0, 40) + (e.s.size() > 40 ? "...\"" : "\"");
        }
        ++listed;
    }
    if (more > 0) out += " and " + std::to_string(more) + " more";
    return out;
}

}  // namespace rb
