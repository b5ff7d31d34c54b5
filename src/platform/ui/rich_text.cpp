/*
 * Splits tagged text into plain text and a list of runs that cover it end to end, each with one
 * look. ParseRichText walks the source once: a recognised tag changes the current style and is
 * dropped, anything else is copied, and a run is closed when the visible look changes. ParseColor
 * reads the colour values and can be called alone.
 */
#include "platform/ui/rich_text.h"

#include <charconv>

namespace rb {
namespace {

// Limit for open colour tags and, separately, open size tags; an opening tag beyond it stays as
// text.
constexpr int kMaxDepth = 16;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// bold and italic count open tags, so an inner closing tag does not end an outer one. A size of 0
// means no size tag is open.
struct Style {
    bool hasColor = false;
    Color color;
    int bold = 0, italic = 0;
    int size = 0;
};

// Compares only what shows: bold counts 1 and 2 are alike, and a colour left over after its tag
// closed is ignored.
bool SameLook(const Style& a, const Style& b) {
    return a.hasColor == b.hasColor && (!a.hasColor || a.color == b.color) && (a.bold > 0) == (b.bold > 0) &&
           (a.italic > 0) == (b.italic > 0) && a.size == b.size;
}

}  // namespace

bool ParseColor(std::string_view v, Color& out) {
    if (!v.empty() && v.front() == '"' && v.size() >= 2 && v.back() == '"') v = v.substr(1, v.size() - 2);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        float ch[4] = {1, 1, 1, 1};
        // Six digits give three passes and leave alpha at 1, eight give four. "#FF8000" becomes 1,
        // 128 / 255 = 0.502, 0 and alpha 1.
        for (std::size_t i = 0; i * 2 + 1 < v.size(); ++i) {
            const int hi = HexDigit(v[1 + i * 2]), lo = HexDigit(v[2 + i * 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    struct Named { std::string_view name; unsigned rgb; };
    static constexpr Named kNames[] = {
        {"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},   {"green", 0x008000},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"grey", 0x808080},
        {"gray", 0x808080},  {"cyan", 0x00FFFF},   {"magenta", 0xFF00FF},
    };
    for (const Named& n : kNames)
        if (n.name == v) {
            out = Color::Hex(n.rgb);
            return true;
        }
    return false;
}

// src must not view the contents of plain, which is cleared before src is read.
void ParseRichText(std::string_view src, std::string& plain, std::vector<TextRun>& runs) {
    plain.clear();
    runs.clear();
    Style style;
    Color colors[kMaxDepth];
    int colorDepth = 0;
    int sizes[kMaxDepth];
    int sizeDepth = 0;
    Style runStyle = style;
    std::size_t runStart = 0;

    auto flush = [&] {
        if (plain.size() > runStart) {
            TextRun r;
            r.begin = static_cast<uint32_t>(runStart);
            r.length = static_cast<uint32_t>(plain.size() - runStart);
            // Uses runStyle, not style: when a tag triggers the flush, style already holds the
            // look of the text to come.
            r.hasColor = runStyle.hasColor;
            r.color = runStyle.color;
            r.bold = runStyle.bold > 0;
            r.italic = runStyle.italic > 0;
            r.size = runStyle.size;
            runs.push_back(r);
        }
        runStart = plain.size();
    };
    // Applies a tag to the style; false if it is not one we understand (it then stays as text).
    auto apply = [&](std::string_view tag) -> bool {
        if (tag == "b") return ++style.bold, true;
        if (tag == "i") return ++style.italic, true;
        if (tag == "/b") return style.bold > 0 && (--style.bold, true);
        if (tag == "/i") return style.italic > 0 && (--style.italic, true);
        if (tag == "/color") {
            if (colorDepth == 0) return false;
            --colorDepth;
            // Falls back to the enclosing colour: closing blue inside red takes the depth from 2
            // to 1 and restores colors[0], red.
            style.hasColor = colorDepth > 0;
            if (style.hasColor) style.color = colors[colorDepth - 1];
            return true;
        }
        if (tag == "/size") {
            if (sizeDepth == 0) return false;
            --sizeDepth;
            style.size = sizeDepth > 0 ? sizes[sizeDepth - 1] : 0;
            return true;
        }
        if (tag.substr(0, 6) == "color=") {
            Color c;
            if (colorDepth == kMaxDepth || !ParseColor(tag.substr(6), c)) return false;
            colors[colorDepth++] = c;
            style.hasColor = true;
            style.color = c;
            return true;
        }
        if (tag.substr(0, 5) == "size=") {
            std::string_view num = tag.substr(5);
            int n = 0;
            auto [end, ec] = std::from_chars(num.data(), num.data() + num.size(), n);
            // The whole value must be a positive number, so "20px" and "0" leave the tag as text.
            if (ec != std::errc{} || end != num.data() + num.size() || n <= 0 || sizeDepth == kMaxDepth) return false;
            sizes[sizeDepth++] = n;
            style.size = n;
            return true;
        }
        return false;
    };

    std::size_t i = 0;
    while (i < src.size()) {
        if (src[i] == '<') {
            // Stopping at either bracket keeps a stray one literal: in "1 < 2 <b>" the first '<'
            // meets another '<' and is copied, and the second still opens a tag.
            const std::size_t close = src.find_first_of("<>", i + 1);
            if (close != std::string_view::npos && src[close] == '>') {
                const Style before = style;
                if (apply(src.substr(i + 1, close - i - 1))) {
                    if (!SameLook(before, style)) {
                        flush();
                        runStyle = style;
                    }
                    i = close + 1;
                    continue;
                }
            }
        }
        plain.push_back(src[i]);
        ++i;
    }
    // Closes the last run, even when tags are still open; an empty source yields no runs.
    flush();
}

}  // namespace rb
