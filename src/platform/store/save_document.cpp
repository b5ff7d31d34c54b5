/*
 * Turns a store's entries into the text of a save document and reads such text back under strict
 * checks. Writing builds a JSON tree without the checksum, hashes its compact dump, then lays the
 * text out by hand. Reading goes through stages that stop at the first problem: size, parsing with
 * a callback that limits depth and refuses repeated names, CheckDocument for the header and
 * checksum, then ReadEntry for the keys. Both directions share Checksum, so its canonical form
 * must stay the same for existing files to remain readable.
 */
#include "platform/store/save_document.h"

#include <chrono>
#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/shown_text.h"
#include "platform/store/sha256.h"
#include "platform/store/utc_stamp.h"

namespace rb::store_tools {
namespace {

using Json = nlohmann::json;  // sorted fields: the canonical text the checksum is taken over
using ValueKind = PrefsStore::ValueKind;

constexpr std::string_view kChecksumPrefix = "sha256:";
// The complete set of top-level names CheckDocument lets through; a field added to the writer must
// be added here too, or the reader refuses the new files.
constexpr std::string_view kFields[] = {"format", "version", "exported", "checksum", "keys"};

const char* KindName(ValueKind k) {
    switch (k) {
        case ValueKind::Int: return "int";
        case ValueKind::Float: return "float";
        case ValueKind::String: return "string";
    }
    return "int";
}

// JSON has no NaN or infinity and the library would dump them as null, so they become strings that
// ReadEntry turns back. Widening to double is exact, so a finite float returns unchanged: 0.1f is
// written as 0.10000000149011612 and narrows to the same float.
Json FloatValue(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
    return static_cast<double>(f);
}

std::string Checksum(const Json& withoutChecksum) {
    return std::string(kChecksumPrefix) + Sha256Hex(withoutChecksum.dump());
}

// A key as it can be shown in a one-line message: cut short, control characters escaped.
std::string Shown(std::string_view key) {
    // The cut counts bytes, so it can fall inside a multi-byte character; the replace handler
    // below puts U+FFFD there, where the default one would throw.
    Json j = std::string(key.substr(0, 48));
    std::string out = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (key.size() > 48) out.insert(out.size() - 1, "...");
    return out;
}

bool IsUtcTime(const std::string& t) {
    // YYYY-MM-DDTHH:MM:SSZ, each part in its range and the day one of its month (no 31 February).
    if (t.size() != 20 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':' || t[19] != 'Z')
        return false;
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        if (t[i] < '0' || t[i] > '9') return false;
    auto num = [&](int at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2026-02-29 does not. The year is
    // put together from two pairs of digits, 20 * 100 + 26 for 2026.
    const std::chrono::year_month_day day{std::chrono::year{num(0) * 100 + num(2)},
                                          std::chrono::month{static_cast<unsigned>(num(5))},
                                          std::chrono::day{static_cast<unsigned>(num(8))}};
    return day.ok() && num(11) <= 23 && num(14) <= 59 && num(17) <= 59;
}

// Thrown by the parser's callback; ends the parse like a syntax error.
struct DocumentRefused {
    std::string why;
};

// A save document is three levels deep; anything much deeper is not one, and is refused while it
// is parsed, before a deep tree is built (copying or printing one recurses per level).
constexpr int kMaxDepth = 16;

bool CheckDocument(const Json& j, SaveDocument& doc, std::string& error);

// Checks one element of "keys" and fills e. On false, e may be half filled, and CheckDocument
// drops it. Each contains() comes before the matching item[...], since indexing a const object by
// a missing name is undefined in the library.
bool ReadEntry(const Json& item, std::size_t index, SaveEntry& e, std::string& error) {
    const std::string where = "entry " + std::to_string(index + 1) + " of \"keys\"";
    if (!item.is_object()) {
        error = where + " is not an object";
        return false;
    }
    for (auto it = item.begin(); it != item.end(); ++it) {
        if (it.key() != "key" && it.key() != "kind" && it.key() != "value") {
            error = where + " has the unexpected field " + Shown(it.key());
            return false;
        }
    }
    if (!item.contains("key") || !item["key"].is_string() || item["key"].get_ref<const std::string&>().empty()) {
        error = where + " has no \"key\" text";
        return false;
    }
    e.key = item["key"].get<std::string>();
    const std::string named = "the key " + Shown(e.key);
    if (!item.contains("kind") || !item["kind"].is_string()) {
        error = named + " has no \"kind\"";
        return false;
    }
    if (!item.contains("value")) {
        error = named + " has no \"value\"";
        return false;
    }
    const std::string kind = item["kind"].get<std::string>();
    const Json& v = item["value"];
    if (kind == "int") {
        e.kind = ValueKind::Int;
        // The parser stores whole numbers without a minus sign as unsigned, so those are compared
        // as uint64_t first: read as int64_t, 18446744073709551615 would turn into -1 and pass.
        // 2147483647 and -2147483648 are accepted, 2147483648 is not, and neither is 4.0, which
        // parses as a floating-point number.
        if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX) ||
            (!v.is_number_unsigned() && (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX))) {
            error = named + " is an int but its value " + ShownText(v.dump()) + " is not a 32-bit whole number";
            return false;
        }
        e.i = static_cast<int32_t>(v.get<int64_t>());
    } else if (kind == "float") {
        e.kind = ValueKind::Float;
        if (v.is_number()) {
            const double d = v.get<double>();
            // Tested before the cast, because converting a double outside float's range is
            // undefined.
            if (std::fabs(d) > std::numeric_limits<float>::max()) {
                error = named + " is a float but its value " + ShownText(v.dump()) + " is beyond a 32-bit float";
                return false;
            }
            e.f = static_cast<float>(d);
        } else if (v == "nan" || v == "inf" || v == "-inf") {
            const std::string s = v.get<std::string>();
            e.f = s == "nan" ? std::numeric_limits<float>::quiet_NaN()
                             : (s == "inf" ? 1.0f : -1.0f) * std::numeric_limits<float>::infinity();
        } else {
            error = named + " is a float but its value " + ShownText(v.dump()) + " is not a number";
            return false;
        }
    } else if (kind == "string") {
        e.kind = ValueKind::String;
        if (!v.is_string()) {
            error = named + " is a string but its value " + ShownText(v.dump()) + " is not text";
            return false;
        }
        e.s = v.get<std::string>();
    } else {
        error = named + " has the unknown kind " + Shown(kind) + " (int, float or string)";
        return false;
    }
    return true;
}

}  // namespace

std::vector<SaveEntry> EntriesOf(const PrefsStore& store) {
    std::vector<SaveEntry> out;
    store.ForEachKey([&out](const PrefsStore::StoredValue& v) {
        SaveEntry e;
        e.key.assign(v.key);
        e.kind = v.kind;
        e.i = v.i;
        e.f = v.f;
        e.s.assign(v.s);
        out.push_back(std::move(e));
    });
    return out;
}

std::string UtcNowText() { return store_detail::UtcIsoText(); }

bool WriteSaveDocument(const SaveDocument& doc, std::string& text, std::string& error) {
    // Starts as an array, not null, so a store without keys gives [] and passes the reader's
    // is_array() check.
    Json keys = Json::array();
    for (const SaveEntry& e : doc.entries) {
        Json item = {{"key", e.key}, {"kind", KindName(e.kind)}};
        switch (e.kind) {
            case ValueKind::Int: item["value"] = e.i; break;
            case ValueKind::Float: item["value"] = FloatValue(e.f); break;
            case ValueKind::String: item["value"] = e.s; break;
        }
        keys.push_back(std::move(item));
    }
    Json body = {{"format", kSaveFormat}, {"version", kSaveVersion}, {"exported", doc.exported}, {"keys", keys}};
    try {
        // The checksum comes first and dumps the whole body, so text that is not UTF-8 throws
        // here, before the output is assigned; on failure the caller's text is unchanged.
        const std::string checksum = Checksum(body);
        // The header fields first, as a person reads them, then one key per line; the
        // checksum does not depend on the layout.
        text = "{\n  \"format\": " + Json(kSaveFormat).dump() + ",\n  \"version\": " + std::to_string(kSaveVersion) +
               ",\n  \"exported\": " + Json(doc.exported).dump() + ",\n  \"checksum\": " + Json(checksum).dump() +
               ",\n  \"keys\": [";
        for (std::size_t i = 0; i < keys.size(); ++i) text += (i ? ",\n    " : "\n    ") + keys[i].dump();
        text += keys.empty() ? "]\n}\n" : "\n  ]\n}\n";
    } catch (const nlohmann::json::type_error&) {
        // Only text that is not UTF-8 gets here; find the entry to name it.
        for (const SaveEntry& e : doc.entries) {
            // Repeats the dumps one entry at a time, in document order, so the first entry that
            // throws is the one named. Shown replaces invalid bytes and so can print that key.
            try {
                (void)Json(e.key).dump();
                if (e.kind == ValueKind::String) (void)Json(e.s).dump();
            } catch (const nlohmann::json::type_error&) {
                error = "the key " + Shown(e.key) + " holds text that is not UTF-8, which a save document cannot carry";
                return false;
            }
        }
        // Reached when no entry throws on its own, which leaves doc.exported as the text at fault.
        error = "the saved state holds text that is not UTF-8, which a save document cannot carry";
        return false;
    }
    return true;
}

bool ReadSaveDocument(std::string_view text, SaveDocument& doc, std::string& error) {
    // Cleared first, and CheckDocument assigns doc only on success, so each false return leaves it
    // empty.
    doc = {};
    if (text.size() > kMaxSaveDocumentBytes) {
        error = "the file is too large for a save (" + std::to_string(text.size()) + " bytes; at most " +
                std::to_string(kMaxSaveDocumentBytes) + ")";
        return false;
    }
    Json j;
    try {
        // Every object's member names so far, one set per open object: a name twice is refused
        // (the library would keep one of them quietly).
        std::vector<std::set<std::string, std::less<>>> members;
        // depth counts the containers already open, 0 for the outermost, so 16 nested levels pass
        // and the 17th is refused. The names sit in a stack with one set for each open object:
        // "key" may occur once in every entry, but not twice in one. Names arrive decoded, so an
        // escaped spelling counts as the same name.
        const Json::parser_callback_t check = [&members](int depth, Json::parse_event_t event, Json& parsed) {
            using Event = Json::parse_event_t;
            if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxDepth)
                throw DocumentRefused{"the JSON is nested more than " + std::to_string(kMaxDepth) + " levels deep"};
            if (event == Event::object_start) members.emplace_back();
            if (event == Event::object_end && !members.empty()) members.pop_back();
            if (event == Event::key && !members.empty() && parsed.is_string() &&
                !members.back().insert(parsed.get<std::string>()).second)
                throw DocumentRefused{"the field " + Shown(parsed.get<std::string>()) + " appears twice in one object"};
            return true;
        };
        j = Json::parse(text, check);
    } catch (const DocumentRefused& refused) {
        error = "not a save document: " + refused.why;
        return false;
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, and also a number beyond a double (1e400) or any other complaint of
        // the library: all the same to the player, a file that is not a save.
        std::string what = e.what();
        // The library's text opens with a tag such as [json.exception.parse_error.101]; the player
        // gets only what follows it.
        if (const auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        error = "not JSON: " + ShownText(what, 200);
        return false;
    }
    try {
        return CheckDocument(j, doc, error);
    } catch (const nlohmann::json::exception& e) {
        error = "not a save document: " + ShownText(e.what(), 200);
        return false;
    }
}

namespace {

// The order decides which problem is reported: format and version come before the unknown fields,
// so a document of another version is refused for its version and not for a field it added.
// Entries are read only once the checksum matches.
bool CheckDocument(const Json& j, SaveDocument& doc, std::string& error) {
    if (!j.is_object()) {
        error = "not a save document: the JSON is not an object";
        return false;
    }
    if (!j.contains("format")) {
        error = "not a save document: it has no \"format\"";
        return false;
    }
    if (j["format"] != kSaveFormat) {
        error = "the format is " + ShownText(j["format"].dump()) + ", not \"" + std::string(kSaveFormat) + "\"";
        return false;
    }
    // The type test is needed because the library compares numbers by value: 1.0 would equal 1.
    if (!j.contains("version") || !j["version"].is_number_integer() || j["version"] != kSaveVersion) {
        error = "the format version is " + (j.contains("version") ? ShownText(j["version"].dump()) : std::string("missing")) +
                "; this game reads version " + std::to_string(kSaveVersion);
        return false;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (std::string_view f : kFields) known = known || it.key() == f;
        if (!known) {
            error = "the document has the unexpected field " + Shown(it.key());
            return false;
        }
    }
    if (!j.contains("exported") || !j["exported"].is_string() || !IsUtcTime(j["exported"].get<std::string>())) {
        error = "the export time is missing or not a UTC time like 2026-01-31T12:00:00Z";
        return false;
    }
    if (!j.contains("keys") || !j["keys"].is_array()) {
        error = "the document has no \"keys\" list";
        return false;
    }
    if (!j.contains("checksum") || !j["checksum"].is_string()) {
        error = "the document has no checksum";
        return false;
    }
    const std::string given = j["checksum"].get<std::string>();
    // Hashes the parsed values again, not the file's bytes, so 1.50 and 1.5 give the same
    // checksum. The field must be erased first, as the writer hashes the body before the checksum
    // exists.
    Json body = j;
    body.erase("checksum");
    if (given != Checksum(body)) {
        error = "the checksum does not match the content: the file was changed or damaged after it was exported";
        return false;
    }

    SaveDocument read;
    read.exported = j["exported"].get<std::string>();
    std::set<std::string, std::less<>> seen;
    const Json& keys = j["keys"];
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SaveEntry e;
        if (!ReadEntry(keys[i], i, e, error)) return false;
        // Inserts a copy of the key, so this must stay ahead of the move below. The parser's own
        // check covers field names and cannot see two entries with the same key value.
        if (!seen.insert(e.key).second) {
            error = "the key " + Shown(e.key) + " is listed twice";
            return false;
        }
        read.entries.push_back(std::move(e));
    }
    doc = std::move(read);
    return true;
}

}  // namespace

}  // namespace rb::store_tools
