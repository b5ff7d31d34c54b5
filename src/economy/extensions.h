#pragma once
// The game's number format and its counting-number helper (the Extensions family; frame/
// find_objects.h holds the rest of it).
//
// Format: digits in groups of three from the right, joined by a hair space (U+200A), and above
// ten million shortened with "K", "M" or "B" so that at least five digits remain:
//   999 -> "999", 123456 -> "123 456", 10000001 -> "10 000K", INT64_MAX -> "9 223 372 036B".
// Negatives are never grouped nor shortened: -5000 -> "-5000".
//
// Allocation: FormatThiusend and AppendThiusendString write into memory the caller owns, so a
// label that keeps its buffer formats without touching the heap. GetThiusendString builds one
// std::string (short results fit in the string itself and allocate nothing).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rb {
class Text;
}

namespace rb::game::Extensions {

// U+200A as UTF-8.
inline constexpr std::string_view kHairSpace = "\xE2\x80\x8A";

// The suffixes by power of a thousand: "", "K", "M", "B".
inline constexpr std::array<std::string_view, 4> character = {"", "K", "M", "B"};

// Longest text FormatThiusend can produce ("-9223372036854775808", or ten digits with three
// double hair spaces and a suffix), with room to spare.
inline constexpr std::size_t kMaxThiusendLength = 32;

// Divides `number` in place by the power of a thousand that keeps at least five digits and
// returns the matching suffix; numbers of ten million or less (negatives too) stay as they are.
std::string_view CutNumber(int64_t& number);

// Writes the formatted number into `out` and returns a view of it (valid as long as `out`).
// doobleSpace joins the groups with two hair spaces instead of one.
std::string_view FormatThiusend(int64_t number, bool doobleSpace, std::array<char, kMaxThiusendLength>& out);

// Appends the formatted number to `text` (no allocation when `text` has the room).
void AppendThiusendString(std::string& text, int64_t number, bool doobleSpace = false);

std::string GetThiusendString(int64_t number, bool doobleSpace = false);
std::string GetThiusendString(int32_t number, bool doobleSpace = false);

// Makes `target` count from `current` to `newValue` in at most countSteps steps spread over
// `time` game seconds, each text reading firstSymbol + formatted value + endSymbol; the last
// text is always exactly newValue. A call stops any count still running on the same widget.
// Nothing happens for an empty target. See NumberCounter for the timing.
void ChangeNumberIncrease(Text* target, int64_t current, int64_t newValue, float time,
                          std::string_view firstSymbol, std::string_view endSymbol, int32_t countSteps = 15);
void ChangeNumberIncrease(Text* target, int64_t current, int64_t newCurrent, float time, int32_t countSteps);
void ChangeNumberIncrease(Text* target, int64_t current, int64_t newCurrent, float time);

}  // namespace rb::game::Extensions
