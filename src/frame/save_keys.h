#pragma once
// Every key of the saved state, with its type and what an absent key reads as. The names are
// part of the saved format: never rename one.
//
// Conventions: a key keeps one type for its whole life; switches are the integers 0 and 1;
// 64-bit integers are strings of plain decimal text (SaveManager::GetInt64 / SetInt64); an
// absent integer reads 0 and an absent string "". Apart from the money balance nothing keeps a
// copy in memory: every use reads the store again and every change is written at once.
#include <string_view>

namespace rb::game::SaveKeys {

// int: 1 once this build has initialised the store; anything else wipes it at start-up.
inline constexpr std::string_view StartSetting = "StartSetting_1.0_b4";
// int: 1 once the sound and vibration switches have their first-run values.
inline constexpr std::string_view SaveOk = "SaveOk";
// int 0/1: sound effects switch (start-up writes 1 on the first run).
inline constexpr std::string_view SoundOn = "SoundOn";
// int 0/1: vibration switch (start-up writes 1 on the first run).
inline constexpr std::string_view HapticOn = "HapticOn";
// string, 64-bit integer: money balance in whole units; "" or bad text reads as 0.
inline constexpr std::string_view TotalMoney = "TotalMoney";
// int: experience gathered towards the next level.
inline constexpr std::string_view CurrentXP = "CurrentXP";
// int: level-ups so far (the level shown is this + 1).
inline constexpr std::string_view CurrentLvl = "CurrentLvl";
// int: layer offset of meteors, + 1 at each level-up (always equals CurrentLvl).
inline constexpr std::string_view CurrentLayers = "CurrentLayers";
// int: upgrade levels (0: not upgraded).
inline constexpr std::string_view UpgrGunMain = "UpgrGunMain";
inline constexpr std::string_view UpgrXP = "UpgrXP";
inline constexpr std::string_view UpgrSpeed = "UpgrSpeed";
inline constexpr std::string_view UpgrOffline = "UpgrOffline";
// string, 64-bit integer: away stamp in binary date form (local kind); read only while MiningOn is 1.
inline constexpr std::string_view TimeStartMining = "TimeStartMining";
// int 0/1: 1 while an away stamp waits to be paid out.
inline constexpr std::string_view MiningOn = "MiningOn";
// int 0/1: position of the auto-mining switch (0: off).
inline constexpr std::string_view ToggleAutoLaser = "ToggleAutoLaser";
// int: 1 once the tutorial hand was dismissed.
inline constexpr std::string_view PlayerLearnHand = "PlayerLearnHand";
// string: name of the current language; absent reads as the caller's default (the device's).
inline constexpr std::string_view Localization = "localization";

// Every key above, for tools and tests that walk the whole table.
inline constexpr std::string_view kAll[] = {
    StartSetting, SaveOk,    SoundOn, HapticOn,        TotalMoney, CurrentXP,       CurrentLvl,      CurrentLayers, UpgrGunMain,
    UpgrXP,       UpgrSpeed, UpgrOffline, TimeStartMining, MiningOn,   ToggleAutoLaser, PlayerLearnHand, Localization,
};

}  // namespace rb::game::SaveKeys
