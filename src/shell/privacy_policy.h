#pragma once
// The privacy-policy page the settings window opens: a setting of the build, made in one place
// (the CMake cache variable ROCKBEAM_PRIVACY_POLICY_ADDRESS). By default it is the page that
// ships with the game (docs/privacy.html), opened from the disk.
namespace rb::game {

#ifndef ROCKBEAM_PRIVACY_POLICY_ADDRESS
#define ROCKBEAM_PRIVACY_POLICY_ADDRESS ""
#endif
inline constexpr const char* kPrivacyPolicyAddress = ROCKBEAM_PRIVACY_POLICY_ADDRESS;

}  // namespace rb::game
