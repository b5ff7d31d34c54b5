#pragma once
// The exit codes of the `rockbeam` program (also listed in --help and the README).
namespace rb::app {

inline constexpr int kExitOk = 0;
// The run could not start or failed while running (no window could open, the screenshot could
// not be written).
inline constexpr int kExitFailure = 1;
// The command line was wrong: unknown option, missing or bad value.
inline constexpr int kExitUsage = 2;
// The data folder is locked by another running Rockbeam or cannot be used (path too long, a
// file in it that is not a regular file, a store that cannot be written), or the last save at
// quit failed.
inline constexpr int kExitDataFolder = 3;

}  // namespace rb::app
