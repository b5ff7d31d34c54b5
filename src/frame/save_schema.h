#pragma once
// What the game itself can write under each saved key: its kind and the values it ever
// produces. Saved data that comes from outside (an imported save) is held against it, so a value
// the game could never have made is refused before it reaches the store.
//
// Kept next to save_keys.h, which every key here comes from; kAll and this table list the same
// keys (a test holds them together).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/save_document.h"

namespace rb::game::SaveSchema {

enum class Kind : uint8_t { Int, String };

// The highest level an upgrade reaches (UpgradeManager::_maxLevl; a test holds them equal).
inline constexpr int32_t kMaxUpgradeLevel = 20000;
// The longest language name the game stores (as long as --language takes).
inline constexpr std::size_t kMaxLanguageName = 40;

struct KeyRule {
    std::string_view key;
    Kind kind;
    // Int keys: the inclusive range of values the game writes.
    int32_t min = 0;
    int32_t max = 0;
    // String keys: empty when the text is one the game writes, else what is wrong with it.
    std::string (*checkText)(std::string_view) = nullptr;
};

std::span<const KeyRule> Rules();
// The rule of one of the game's keys; nullptr for any other key.
const KeyRule* Find(std::string_view key);

// Empty when `value` is a value the game writes under `key` as an int (or a string); otherwise
// one line saying what is wrong, naming the key: not a key of the game, the wrong kind, or a
// value out of range.
std::string CheckInt(std::string_view key, int32_t value);
std::string CheckString(std::string_view key, std::string_view value);

// A whole saved state from outside, entry by entry (CheckInt / CheckString, and a float is
// never the game's), then what spans keys: the layer offset equals the level, and a state that
// holds anything holds the store marker set to 1 (without it the game wipes the state at
// start). Empty when the game could have written it; otherwise the first problem, in one line.
std::string CheckSaveEntries(std::span<const store_tools::SaveEntry> entries);

}  // namespace rb::game::SaveSchema
