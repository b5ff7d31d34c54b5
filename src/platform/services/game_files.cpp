/*
 * Tests candidate folders in order for a Localization subfolder and keeps the answer of the first
 * Folder call.
 */
#include "platform/services/game_files.h"

#include <system_error>

#ifndef ROCKBEAM_RELATIVE_DATA_DIR
#define ROCKBEAM_RELATIVE_DATA_DIR "../share/rockbeam"
#endif
#ifndef ROCKBEAM_INSTALLED_DATA_DIR
#define ROCKBEAM_INSTALLED_DATA_DIR "/usr/local/share/rockbeam"
#endif

namespace rb::GameFiles {
namespace fs = std::filesystem;

namespace {

bool HoldsGameFiles(const fs::path& folder) {
    // With the error code, a folder that cannot be examined counts as not holding the files
    // instead of throwing.
    std::error_code ec;
    return !folder.empty() && fs::is_directory(folder / "Localization", ec);
}

}  // namespace

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) return {};
    return self.parent_path();
}

fs::path FindFolder(const fs::path& programFolder, const fs::path& relativeData, const fs::path& installedData) {
    // /opt/bin with ../share/rockbeam gives /opt/share/rockbeam; an unknown program folder leaves
    // this empty, so the relative path is not tried against the working directory.
    const fs::path installedLayout = programFolder.empty() ? fs::path() : (programFolder / relativeData).lexically_normal();
    for (const fs::path& candidate : {installedLayout, programFolder, installedData})
        if (HoldsGameFiles(candidate)) return candidate;
    return installedLayout.empty() ? installedData : installedLayout;
}

const fs::path& Folder() {
    static const fs::path folder = FindFolder(ProgramFolder(), ROCKBEAM_RELATIVE_DATA_DIR, ROCKBEAM_INSTALLED_DATA_DIR);
    return folder;
}

}  // namespace rb::GameFiles
