/*
 * Classifies a path by its stat mode; a failed lookup gives an empty result.
 */
#include "platform/core/regular_file.h"

#include <sys/stat.h>

namespace rb {

std::string NotRegularFile(const std::filesystem::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    // For a link, stat overwrites st with the target's mode, so a link to a FIFO gives "is a
    // FIFO".
    if (S_ISLNK(st.st_mode) && ::stat(p.c_str(), &st) != 0) return {};
    if (S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "is a folder";
    if (S_ISFIFO(st.st_mode)) return "is a FIFO";
    if (S_ISSOCK(st.st_mode)) return "is a socket";
    if (S_ISCHR(st.st_mode)) return "is a character device";
    if (S_ISBLK(st.st_mode)) return "is a block device";
    return "is not a regular file";
}

}  // namespace rb
