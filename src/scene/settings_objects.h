#pragma once
// The settings button on the main screen and the settings window it opens, on their own screen
// canvas over the game's other panels. Registers the headless summary's "settings" figure
// (times the window was opened and switches flipped).
//
// Call it after the input objects (the window switches the touch reader's ray casters).
#include "platform/core/scene.h"

namespace rb::game {

inline constexpr const char* kSettingsCanvasName = "SettingsCanvas";
inline constexpr const char* kSettingsButtonName = "SettingsButton";
inline constexpr const char* kSettingsWindowName = "SettingWindow";
inline constexpr const char* kSettingsCloseName = "SettingsClose";
inline constexpr const char* kSettingsPrivacyName = "PrivacyButton";
// Only where the platform offers them (the browser): save export and import, reminders' permission.
inline constexpr const char* kSettingsExportName = "ExportSaveButton";
inline constexpr const char* kSettingsImportName = "ImportSaveButton";
inline constexpr const char* kSettingsRemindersName = "RemindersButton";

void AddSettingsObjects(Scene& scene);

}  // namespace rb::game
