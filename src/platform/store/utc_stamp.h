#pragma once
// The UTC time in the two forms the data folder uses: in file names (20261225T064000Z, for
// moved-aside and backup copies of the store) and in documents (2026-12-25T06:40:00Z).
#include <string>

namespace rb::store_detail {

std::string UtcStamp();
std::string UtcIsoText();

}  // namespace rb::store_detail
