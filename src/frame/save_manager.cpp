#include "frame/save_manager.h"

#include <charconv>
#include <string>

#include "frame/save_keys.h"
#include "frame/saved_value_check.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb::game {

void SaveManager::SetStartSetting() {
    if (Prefs::GetInt(SaveKeys::StartSetting) != 1) {
        // An int marker other than 1, or none at all, is a store this build never set up: wiped.
        // A marker row that is there but damaged (another kind, or a row the store could not
        // read and dropped) says this build did set the store up: only that row is mended.
        const bool notAnInt = Prefs::GetInt(SaveKeys::StartSetting, 0) == 0 && Prefs::GetInt(SaveKeys::StartSetting, 1) == 1;
        const bool damaged = (Prefs::HasKey(SaveKeys::StartSetting) && notAnInt) || Prefs::WasDropped(SaveKeys::StartSetting);
        if (damaged) {
            Log::Warning(std::string("the store marker ") + std::string(SaveKeys::StartSetting) +
                         " was damaged; it was set again and the saved progress kept");
        } else {
            Prefs::DeleteAll();
        }
        Prefs::SetInt(SaveKeys::StartSetting, 1);
        Prefs::Save();
    }
    CheckSavedValues();
    // Room for every key of the game, so that the first experience point or the first away
    // stamp written during play allocates nothing. Keys stay absent until their owner writes them.
    for (std::string_view key : SaveKeys::kAll) Prefs::Reserve(key);
}

std::optional<int64_t> SaveManager::ParseInt64(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a '-' but no '+' and no white space, and reports out-of-range values.
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

std::optional<int64_t> SaveManager::GetInt64(std::string_view key) { return ParseInt64(Prefs::GetString(key)); }

void SaveManager::SetInt64(std::string_view key, int64_t value) {
    char buf[24];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;  // 24 characters hold every 64-bit value
    Prefs::SetString(key, std::string_view(buf, static_cast<std::size_t>(ptr - buf)));
}

std::optional<BinaryDate::TimePoint> SaveManager::GetDate(std::string_view key) {
    const auto binary = GetInt64(key);
    if (!binary) return std::nullopt;
    return BinaryDate::ToUtc(*binary);
}

void SaveManager::SetDate(std::string_view key, BinaryDate::TimePoint utc) {
    SetInt64(key, BinaryDate::ToBinaryLocal(utc));
}

}  // namespace rb::game
