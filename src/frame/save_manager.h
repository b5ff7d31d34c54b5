#pragma once
// SaveManager: the first-run wipe of the saved state, and the two value forms the store has no
// type for: 64-bit integers (money) and dates (the away stamp), both kept as decimal text.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/services/binary_date.h"

namespace rb::game {

class SaveManager {
public:
    // Start-up's first step. If the store's marker is not 1 (a fresh install, or a store that
    // another build wrote), deletes every key, sets the marker to 1 and flushes; then sets any
    // saved value the game cannot produce to the nearest one it can (CheckSavedValues).
    static void SetStartSetting();

    // Whole-text decimal: an optional '-' and digits, nothing else (no '+', spaces or
    // separators), within the 64-bit range. Anything else is empty.
    static std::optional<int64_t> ParseInt64(std::string_view text);

    // A 64-bit key: empty when it is absent or does not hold a valid 64-bit integer.
    static std::optional<int64_t> GetInt64(std::string_view key);
    // Writes the decimal text (no allocation once the key's string has held one as long).
    static void SetInt64(std::string_view key, int64_t value);

    // A date key in binary date form, as the UTC instant it stands for. Empty when the key is
    // absent, not a 64-bit integer, or out of the form's range.
    static std::optional<BinaryDate::TimePoint> GetDate(std::string_view key);
    // Stores a UTC instant as a local-kind binary date.
    static void SetDate(std::string_view key, BinaryDate::TimePoint utc);

    SaveManager() = delete;
};

}  // namespace rb::game
