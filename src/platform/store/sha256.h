#pragma once
// SHA-256 (FIPS 180-4) of a byte string, as 64 lower-case hex digits: the checksum of an
// exported save. It tells a damaged or hand-edited document from the one the game wrote; it is
// no signature (anyone can compute it again).
#include <string>
#include <string_view>

namespace rb::store_tools {

std::string Sha256Hex(std::string_view data);

}  // namespace rb::store_tools
