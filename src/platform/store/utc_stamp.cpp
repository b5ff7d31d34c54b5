/*
 * Formats the current UTC time through one shared helper, to the whole second, so two calls close
 * together can give the same text.
 */
#include "platform/store/utc_stamp.h"

#include <ctime>

namespace rb::store_detail {
namespace {

std::string NowAs(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    char buf[32];
    std::strftime(buf, sizeof buf, format, &t);
    return buf;
}

}  // namespace

std::string UtcStamp() { return NowAs("%Y%m%dT%H%M%SZ"); }
std::string UtcIsoText() { return NowAs("%Y-%m-%dT%H:%M:%SZ"); }

}  // namespace rb::store_detail
