#include "platform/services/advertising.h"

namespace rb {

static_assert(kDesktopAdvertisingSdkKey.size() == kAdvertisingSdkKeyLength);

bool IsWellFormedAdvertisingSdkKey(std::string_view key) {
    if (key.size() != kAdvertisingSdkKeyLength) return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

}  // namespace rb
