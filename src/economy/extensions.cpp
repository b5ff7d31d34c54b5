/*
 * Turns whole amounts into grouped, shortened label text and starts counting animations on text
 * widgets. Formatting first cuts the number down and picks a suffix, then writes digits,
 * separators and suffix into a caller's buffer; the string versions wrap that with a local buffer.
 * The counting overloads all end in one call that hands the work to NumberCounter.
 */
#include "economy/extensions.h"

#include <charconv>
#include <cstring>

#include "economy/number_counter.h"
#include "platform/ui/text.h"

namespace rb::game::Extensions {

std::string_view CutNumber(int64_t& number) {
    // Strictly above each threshold, so a shortened number keeps five digits or more.
    if (number > 10'000'000'000'000) {
        // Integer division drops the remainder, so the text rounds down: 12'345'678'901'234
        // becomes 12'345 with "B".
        number /= 1'000'000'000;
        return character[3];
    }
    if (number > 10'000'000'000) {
        number /= 1'000'000;
        return character[2];
    }
    if (number > 10'000'000) {
        number /= 1'000;
        return character[1];
    }
    return character[0];
}

std::string_view FormatThiusend(int64_t number, bool doobleSpace, std::array<char, kMaxThiusendLength>& out) {
    const std::string_view suffix = CutNumber(number);
    char digits[24];
    // to_chars writes no terminator, so the length comes from its end pointer.
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, number);
    (void)ec;  // 24 characters hold every 64-bit value
    const std::size_t count = static_cast<std::size_t>(end - digits);

    char* w = out.data();
    // A shortened number is at least 10'000, so this branch takes only values that kept all their
    // digits.
    if (number < 1000) {
        // Small numbers and every negative one: plain digits (a negative is never shortened
        // either, so at most 20 characters).
        std::memcpy(w, digits, count);
        w += count;
    } else {
        // The leftmost group holds what is left over from the groups of three.
        std::size_t group = count % 3 == 0 ? 3 : count % 3;
        // 1234567 has 7 digits, so the first group is 1 long and the rest 3: "1", "234", "567".
        for (std::size_t i = 0; i < count;) {
            if (i > 0) {
                for (int s = doobleSpace ? 2 : 1; s > 0; --s) {
                    std::memcpy(w, kHairSpace.data(), kHairSpace.size());
                    w += kHairSpace.size();
                }
            }
            std::memcpy(w, digits + i, group);
            w += group;
            i += group;
            group = 3;
        }
    }
    // The worst case with double spaces is 10 digits, 3 gaps of 6 bytes and 1 suffix letter: 29
    // bytes, within the 32.
    std::memcpy(w, suffix.data(), suffix.size());
    w += suffix.size();
    return {out.data(), static_cast<std::size_t>(w - out.data())};
}

void AppendThiusendString(std::string& text, int64_t number, bool doobleSpace) {
    std::array<char, kMaxThiusendLength> buf;
    text.append(FormatThiusend(number, doobleSpace, buf));
}

std::string GetThiusendString(int64_t number, bool doobleSpace) {
    std::array<char, kMaxThiusendLength> buf;
    return std::string(FormatThiusend(number, doobleSpace, buf));
}

std::string GetThiusendString(int32_t number, bool doobleSpace) {
    // The cast picks the 64-bit overload; without it the function would call itself.
    return GetThiusendString(static_cast<int64_t>(number), doobleSpace);
}

void ChangeNumberIncrease(Text* target, int64_t current, int64_t newValue, float time,
                          std::string_view firstSymbol, std::string_view endSymbol, int32_t countSteps) {
    if (NumberCounter* counter = NumberCounter::For(target))
        counter->Begin(current, newValue, time, firstSymbol, endSymbol, countSteps);
}

void ChangeNumberIncrease(Text* target, int64_t current, int64_t newCurrent, float time, int32_t countSteps) {
    ChangeNumberIncrease(target, current, newCurrent, time, {}, {}, countSteps);
}

void ChangeNumberIncrease(Text* target, int64_t current, int64_t newCurrent, float time) {
    ChangeNumberIncrease(target, current, newCurrent, time, {}, {}, 15);
}

}  // namespace rb::game::Extensions
