/*
 * Builds the result one piece at a time: ShownText takes a character, has Utf8Length judge any
 * byte from 0x80 up, and appends either the character itself or its escape until the next piece
 * would pass the limit.
 */
#include "platform/core/shown_text.h"

#include <algorithm>
#include <cstdint>

namespace rb {
namespace {

// The length of the well-formed UTF-8 sequence at `i` (no overlong forms, no surrogates,
// nothing above U+10FFFF), or 0.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n = 0;
    uint32_t cp = 0, min = 0;
    if ((b & 0xE0) == 0xC0) n = 1, cp = b & 0x1F, min = 0x80;
    else if ((b & 0xF0) == 0xE0) n = 2, cp = b & 0x0F, min = 0x800;
    else if ((b & 0xF8) == 0xF0) n = 3, cp = b & 0x07, min = 0x10000;
    else return 0;
    // `n` counts the bytes after the first, so the last one is at i + n; a sequence cut short by
    // the end of the text is malformed.
    if (i + n >= s.size()) return 0;
    for (std::size_t k = 1; k <= n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // `min` catches overlong forms: C0 80 decodes to 0, below 0x80, and is refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n + 1;
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 8);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t take = 1;
        std::string piece;
        if (b == '\n') piece = "\\n";
        else if (b == '\t') piece = "\\t";
        else if (b < 0x20 || b == 0x7F) piece = {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
        else if (b < 0x80) piece.assign(1, static_cast<char>(b));
        else if (const std::size_t n = Utf8Length(text, i); n > 0) piece.assign(text.substr(i, n)), take = n;
        else piece = {'\\', 'x', kHex[b >> 4], kHex[b & 15]};
        // The limit counts escaped bytes, and a piece goes in whole or not at all: with 78 of 80
        // bytes used, a four-byte \x1b ends the text at 78 plus the dots.
        if (out.size() + piece.size() > maxBytes) {
            out += "...";
            return out;
        }
        out += piece;
        i += take;
    }
    return out;
}

}  // namespace rb
