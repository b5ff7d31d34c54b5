#pragma once
// Whether a path names a regular file, found without opening it: opening a FIFO for reading or
// writing blocks until a peer turns up, which for a game at start-up means for ever.
#include <filesystem>
#include <string>

namespace rb {

// Empty when `p` is missing, a regular file, or a link to one (or a dangling link, through which
// an open would create a regular file); otherwise what it is, as "is a FIFO" or "is a folder".
std::string NotRegularFile(const std::filesystem::path& p);

}  // namespace rb
