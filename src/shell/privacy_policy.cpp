#include "shell/privacy_policy.h"

#include "platform/services/game_files.h"

namespace rb::game {

std::string FileAddress(const std::filesystem::path& absolute) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file://";
    // The byte must be unsigned: a negative char would make the shift below index outside kHex for
    // values from 0x80 up.
    for (unsigned char c : absolute.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

std::string DefaultPrivacyPolicyAddress() {
    if (*kPrivacyPolicyAddress) return kPrivacyPolicyAddress;
    return FileAddress(GameFiles::Folder() / "privacy.html");
}

}  // namespace rb::game
