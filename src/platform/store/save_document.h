#pragma once
// The exported save: every key of a store with its kind and value, as one JSON document that
// can be carried to another machine and read back there.
//
//   {
//     "format": "rockbeam-save",
//     "version": 1,
//     "exported": "2026-12-25T06:40:00Z",
//     "checksum": "sha256:<64 hex digits>",
//     "keys": [
//       {"key": "CurrentLvl", "kind": "int", "value": 4},
//       {"key": "TotalMoney", "kind": "string", "value": "1234"}
//     ]
//   }
//
// The checksum is the SHA-256 of the document without its "checksum" field, written compactly
// with the fields in name order (so spacing and field order in the file do not matter, and a
// changed export time breaks it as a changed value does). A float that is not finite is written
// as the string "nan", "inf" or "-inf". Keys and string values must be UTF-8 text, as JSON is.
//
// This layer knows the document, not the game: which keys, kinds and values the game accepts is
// the caller's business.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/prefs_store.h"

namespace rb::store_tools {

inline constexpr std::string_view kSaveFormat = "rockbeam-save";
inline constexpr int kSaveVersion = 1;
// A real save is a few hundred bytes; anything this large is not one, and is refused before it
// is parsed.
inline constexpr std::size_t kMaxSaveDocumentBytes = 1 << 20;

struct SaveEntry {
    std::string key;
    PrefsStore::ValueKind kind = PrefsStore::ValueKind::Int;
    int32_t i = 0;
    float f = 0.0f;
    std::string s;
};

struct SaveDocument {
    std::string exported;  // UTC, "YYYY-MM-DDTHH:MM:SSZ"
    std::vector<SaveEntry> entries;
};

// Every present key of `store`, in its key order.
std::vector<SaveEntry> EntriesOf(const PrefsStore& store);

// The document as text (indented, ending in a newline). False, with `error` naming the key,
// when a key or string value is not UTF-8.
bool WriteSaveDocument(const SaveDocument& doc, std::string& text, std::string& error);

// Reads a document and checks its format, version, checksum and shape: every entry an object
// of "key", "kind" and "value" with the value of its kind, no key twice. False with `error`
// naming the first problem, in words for the player.
bool ReadSaveDocument(std::string_view text, SaveDocument& doc, std::string& error);

// The current time in the document's form.
std::string UtcNowText();

}  // namespace rb::store_tools
