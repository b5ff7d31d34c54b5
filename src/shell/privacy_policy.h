#pragma once
// The privacy-policy page the settings window opens: a setting of the build, made in one place
// (the CMake cache variable ROCKBEAM_PRIVACY_POLICY_ADDRESS). Left empty (the default), it is the
// page that ships with the game (privacy.html among the game's files, from docs/privacy.html),
// opened from the disk wherever the game was installed or moved.
#include <filesystem>
#include <string>

namespace rb::game {

#ifndef ROCKBEAM_PRIVACY_POLICY_ADDRESS
#define ROCKBEAM_PRIVACY_POLICY_ADDRESS ""
#endif
// The build's setting; empty when none was given.
inline constexpr const char* kPrivacyPolicyAddress = ROCKBEAM_PRIVACY_POLICY_ADDRESS;

// The address to open: the build's setting, else the file:// address of the shipped page.
std::string DefaultPrivacyPolicyAddress();

// file:// address of an absolute path, every byte outside letters, digits and -._~/ escaped.
std::string FileAddress(const std::filesystem::path& absolute);

}  // namespace rb::game
