#pragma once
// Rich text: the markup of the game's labels, split into runs of one style.
//
// Tags: <b>...</b>, <i>...</i>, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name>...</color>,
// <size=N>...</size> (N in font pixels). Tags nest. A tag that is not well formed, or a closing
// tag without its opening one, is shown as plain text, as the phone's engine does; tags left open
// at the end simply run to the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace rb {

struct TextRun {
    uint32_t begin = 0;   // byte offset into the plain text
    uint32_t length = 0;  // bytes
    bool hasColor = false;  // false: the Text's own colour
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the Text's font size
};

// Parses `source` into `plain` (the text without tags) and `runs` (consecutive, covering all of
// `plain`; empty runs are not emitted). Both are overwritten; their capacity is reused.
void ParseRichText(std::string_view source, std::string& plain, std::vector<TextRun>& runs);

// "#RRGGBB", "#RRGGBBAA" or one of a few names (white, black, red, green, blue, yellow, orange,
// grey/gray, cyan, magenta). False if not understood.
bool ParseColor(std::string_view value, Color& out);

}  // namespace rb
