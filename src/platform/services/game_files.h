#pragma once
// Where the game's own read-only files are (Localization/ and whatever else ships with it): found
// from the program's own location, so an installed, a moved or a just-built game each reads the
// files that came with it, never the source folder it was built from.
//
// The folder is the first of these that holds a "Localization" folder:
//   1. <program's folder>/<relative data folder>: an installed game (prefix/bin/rockbeam and
//      prefix/share/rockbeam), also after the whole prefix was moved;
//   2. <program's folder>: a build folder (the build copies the files next to the programs);
//   3. the data folder of the install prefix the program was built for: a program copied out
//      of its prefix on its own.
// When none does, the first (the files then read as missing, which the game reports). Decided
// once per process; main thread only.
#include <filesystem>

namespace rb::GameFiles {

// The folder of the game's files.
const std::filesystem::path& Folder();

// The rule above, for a program in `programFolder`; `relativeData` is the data folder relative
// to the program's folder ("../share/rockbeam"), `installedData` the prefix's one.
std::filesystem::path FindFolder(const std::filesystem::path& programFolder,
                                 const std::filesystem::path& relativeData,
                                 const std::filesystem::path& installedData);

// The folder of the running program (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path ProgramFolder();

}  // namespace rb::GameFiles
