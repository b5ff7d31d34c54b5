/*
 * Holds the table of the game's saved keys and tests saved values against it. A single value goes
 * through CheckInt or CheckString, which get the key's rule from CheckKind and then test the
 * value; CheckSaveEntries runs them over a whole saved state, stops at the first problem, then
 * tests what spans keys. An empty string means accepted. The text checks return only the end of a
 * sentence, which CheckString completes with the key and the value.
 */
#include "frame/save_schema.h"

#include <array>
#include <climits>

#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "platform/services/binary_date.h"

namespace rb::game::SaveSchema {
namespace {

std::string Money(std::string_view text) {
    // The balance is written by SetInt64: plain decimal, and never below 0, so never with a sign
    // ("-0" reads as 0 but is nothing the game writes).
    const auto v = SaveManager::ParseInt64(text);
    if (!v) return "is not a whole number in plain decimal";
    if (*v < 0) return "is below 0";
    // ParseInt64 has accepted the text, so it is not empty and text[0] exists. Only a leading '-'
    // can fail here: "-0" parses to 0, passes the test above and is stopped by its sign.
    if (text[0] < '0' || text[0] > '9') return "is not a whole number in plain decimal";
    // A lone "0" passes; "007" parses to 7 but is refused, so each balance has one accepted
    // spelling.
    if (text.size() > 1 && text[0] == '0') return "has leading zeros";
    return {};
}

std::string AwayStamp(std::string_view text) {
    // SetDate writes the local kind only: the top bit set, the one below clear, so the text is
    // negative; the ticks must lie within year 1 to 9999.
    const auto v = SaveManager::ParseInt64(text);
    if (!v) return "is not a whole number in plain decimal";
    const auto decoded = BinaryDate::Decode(*v);
    // The shift leaves the top two bits, so 0b11 is refused as well; the unsigned cast keeps the
    // sign from being shifted in.
    if (!decoded || decoded->kind != BinaryDate::Kind::Local || (static_cast<uint64_t>(*v) >> 62) != 0b10)
        return "is not a local clock time in binary date form";
    return {};
}

std::string Language(std::string_view text) {
    if (text.empty() || text.size() > kMaxLanguageName) return "is not a language name of 1 to 40 letters";
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return "is not a language name (letters only)";
    return {};
}

using K = Kind;
constexpr int32_t kIntMax = INT32_MAX;

// CheckString calls checkText without a null test, so a String row needs a function. Keep the
// array size equal to the number of rows: a larger one would add rows with an empty key.
const std::array<KeyRule, 17> kRules = {{
    {SaveKeys::StartSetting, K::Int, 1, 1},
    {SaveKeys::SaveOk, K::Int, 0, 1},
    {SaveKeys::SoundOn, K::Int, 0, 1},
    {SaveKeys::HapticOn, K::Int, 0, 1},
    {SaveKeys::TotalMoney, K::String, 0, 0, &Money},
    {SaveKeys::CurrentXP, K::Int, 0, kIntMax},
    // The level shown is this + 1, which must still be a level.
    {SaveKeys::CurrentLvl, K::Int, 0, kIntMax - 1},
    {SaveKeys::CurrentLayers, K::Int, 0, kIntMax - 1},
    {SaveKeys::UpgrGunMain, K::Int, 0, kMaxUpgradeLevel},
    {SaveKeys::UpgrXP, K::Int, 0, kMaxUpgradeLevel},
    {SaveKeys::UpgrSpeed, K::Int, 0, kMaxUpgradeLevel},
    {SaveKeys::UpgrOffline, K::Int, 0, kMaxUpgradeLevel},
    {SaveKeys::TimeStartMining, K::String, 0, 0, &AwayStamp},
    {SaveKeys::MiningOn, K::Int, 0, 1},
    {SaveKeys::ToggleAutoLaser, K::Int, 0, 1},
    {SaveKeys::PlayerLearnHand, K::Int, 0, 1},
    {SaveKeys::Localization, K::String, 0, 0, &Language},
}};

std::string Named(std::string_view key) { return "the key \"" + std::string(key) + "\""; }

// A key that is not the game's may be anything at all: shown cut short, in printable ASCII.
std::string Foreign(std::string_view key) {
    std::string shown;
    for (char c : key.substr(0, 48)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (key.size() > 48) shown += "...";
    return "\"" + shown + "\" is not a key of the game";
}

// When the result is empty, rule is non-null and of the asked kind, so both callers use it without
// a test.
std::string CheckKind(std::string_view key, Kind kind, const KeyRule*& rule) {
    rule = Find(key);
    if (!rule) return Foreign(key);
    if (rule->kind != kind)
        return Named(key) + " holds " + (rule->kind == Kind::Int ? "an int" : "a string") + ", not " +
               (kind == Kind::Int ? "an int" : "a string");
    return {};
}

}  // namespace

std::span<const KeyRule> Rules() { return kRules; }

const KeyRule* Find(std::string_view key) {
    for (const KeyRule& r : kRules)
        if (r.key == key) return &r;
    return nullptr;
}

std::string CheckInt(std::string_view key, int32_t value) {
    const KeyRule* rule = nullptr;
    if (std::string e = CheckKind(key, Kind::Int, rule); !e.empty()) return e;
    if (value < rule->min || value > rule->max)
        return Named(key) + " holds " + std::to_string(value) + ", out of its range " + std::to_string(rule->min) +
               " to " + std::to_string(rule->max);
    return {};
}

std::string CheckString(std::string_view key, std::string_view value) {
    const KeyRule* rule = nullptr;
    if (std::string e = CheckKind(key, Kind::String, rule); !e.empty()) return e;
    if (std::string why = rule->checkText(value); !why.empty()) {
        std::string shown(value.substr(0, 48));
        for (char& c : shown)
            if (c < 0x20 || c >= 0x7f) c = '?';
        return Named(key) + " holds \"" + shown + (value.size() > 48 ? "...\"" : "\"") + ", which " + why;
    }
    return {};
}

std::string CheckSaveEntries(std::span<const store_tools::SaveEntry> entries) {
    using ValueKind = PrefsStore::ValueKind;
    int64_t level = INT64_MIN, layers = INT64_MIN;
    bool marker = false;
    for (const auto& e : entries) {
        std::string why;
        switch (e.kind) {
            case ValueKind::Int: why = CheckInt(e.key, e.i); break;
            case ValueKind::String: why = CheckString(e.key, e.s); break;
            case ValueKind::Float:
                why = Find(e.key) ? Named(e.key) + " holds " + (Find(e.key)->kind == Kind::Int ? "an int" : "a string") +
                                        ", not a float"
                                  : Foreign(e.key);
                break;
        }
        if (!why.empty()) return why;
        // Reached only once the entry has passed its check, so e.i is an int in range here. If a
        // key came twice, the last value would count.
        if (e.key == SaveKeys::CurrentLvl) level = e.i;
        if (e.key == SaveKeys::CurrentLayers) layers = e.i;
        if (e.key == SaveKeys::StartSetting) marker = true;
    }
    // CheckInt has already held the marker to 1, so having seen it is enough. An empty state
    // passes.
    if (!entries.empty() && !marker)
        return "the key \"" + std::string(SaveKeys::StartSetting) +
               "\" is missing: the game would wipe this saved state when it starts";
    // Each level-up raises both by one, so they only ever differ when one of them is absent
    // (never written) and the other is 0.
    const int64_t lvl = level == INT64_MIN ? 0 : level, lay = layers == INT64_MIN ? 0 : layers;
    // Level 0 with no layers entry passes; level 5 with no layers entry compares 5 with 0 and is
    // refused.
    if (lvl != lay)
        return "\"CurrentLayers\" (" + std::to_string(lay) + ") differs from \"CurrentLvl\" (" + std::to_string(lvl) +
               "): the game raises them together";
    return {};
}

}  // namespace rb::game::SaveSchema
