#pragma once
// Outside text (a file name, an option, a key from a file) as one line of a message can show it:
// at most `maxBytes` bytes of it, cut at a character boundary with "..." after the cut, control
// bytes and bytes that are not UTF-8 written as \xNN (a line break as \n, a tab as \t), so a
// message never carries a raw terminal escape, a line break of its own or ten thousand characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace rb {

inline constexpr std::size_t kShownTextBytes = 80;

std::string ShownText(std::string_view text, std::size_t maxBytes = kShownTextBytes);

}  // namespace rb
