#include "frame/saved_value_check.h"

#include <cstdint>
#include <string>

#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace rb::game {
namespace {

// What an integer key may hold. The upper bounds are the type's: levels and upgrades only ever
// count up by one, and every use of them saturates.
struct IntRange {
    std::string_view key;
    int32_t lo;
    int32_t hi;
};
constexpr int32_t kMax = INT32_MAX;
constexpr IntRange kIntRanges[] = {
    {SaveKeys::StartSetting, INT32_MIN, kMax},  // anything but 1 wipes the store anyway
    {SaveKeys::SaveOk, 0, 1},
    {SaveKeys::SoundOn, 0, 1},
    {SaveKeys::HapticOn, 0, 1},
    {SaveKeys::CurrentXP, 0, kMax},
    {SaveKeys::CurrentLvl, 0, kMax},
    {SaveKeys::CurrentLayers, 0, kMax},
    {SaveKeys::UpgrGunMain, 0, kMax},
    {SaveKeys::UpgrXP, 0, kMax},
    {SaveKeys::UpgrSpeed, 0, kMax},
    {SaveKeys::UpgrOffline, 0, kMax},
    {SaveKeys::MiningOn, 0, 1},
    {SaveKeys::ToggleAutoLaser, 0, 1},
    {SaveKeys::PlayerLearnHand, 0, 1},
};

void Report(std::string_view key, const std::string& was, const std::string& now) {
    Log::Warning("the saved value " + std::string(key) + " = " + was + " is one the game cannot produce; it reads as " + now);
}

}  // namespace

void CheckSavedValues() {
    for (const IntRange& r : kIntRanges) {
        // Two defaults tell a stored integer from an absent key or one of another type.
        const int32_t v = Prefs::GetInt(r.key, 0);
        if (v != Prefs::GetInt(r.key, 1)) continue;
        const int32_t fixed = v < r.lo ? r.lo : v > r.hi ? r.hi : v;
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
