#include "frame/saved_value_check.h"

#include <cstdint>
#include <string>

#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame/save_schema.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb::game {
namespace {

void Report(std::string_view key, const std::string& was, const std::string& now) {
    Log::Warning("the saved value " + std::string(key) + " = " + was + " is one the game cannot produce; it reads as " + now);
}

}  // namespace

void CheckSavedValues() {
    // The ranges are the game's one table of what each key holds (SaveSchema), which imports
    // are held against too. The marker is left alone: anything but 1 has just wiped the store.
    for (const SaveSchema::KeyRule& r : SaveSchema::Rules()) {
        if (r.kind != SaveSchema::Kind::Int || r.key == SaveKeys::StartSetting) continue;
        // Two defaults tell a stored integer from an absent key or one of another type.
        const int32_t v = Prefs::GetInt(r.key, 0);
        if (v != Prefs::GetInt(r.key, 1)) continue;
        int32_t fixed = v < r.min ? r.min : v > r.max ? r.max : v;
        // Only a 1 says an away stamp waits to be paid; anything else the game never wrote, so
        // nothing waits (rounding 2 down to 1 would pay for a stamp nobody set).
        if (r.key == SaveKeys::MiningOn && v != 1) fixed = 0;
        if (fixed == v) continue;
        Prefs::SetInt(r.key, fixed);
        Report(r.key, std::to_string(v), std::to_string(fixed));
    }
    // The balance: a negative one would drain every purchase check; bad text already reads 0.
    if (const auto money = SaveManager::GetInt64(SaveKeys::TotalMoney); money && *money < 0) {
        SaveManager::SetInt64(SaveKeys::TotalMoney, 0);
        Report(SaveKeys::TotalMoney, std::to_string(*money), "0");
    }
}

}  // namespace rb::game
