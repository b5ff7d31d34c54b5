// The number format: grouping with hair spaces, the K/M/B thresholds, negatives and the limits
// of the 64-bit range, and what formatting costs in allocations.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/alloc_counter.h"
#include "economy/extensions.h"

namespace rb::game {
namespace {

// Expected texts are written with '_' for each hair space.
std::string Hs(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '_') out.append(Extensions::kHairSpace);
        else out.push_back(c);
    }
    return out;
}

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

struct FormatCase {
    int64_t number;
    const char* text;
};

TEST(ExtensionsFormat, Table) {
    const FormatCase cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1_000"},
        {12345, "12_345"},
        {123456, "123_456"},
        {1234567, "1_234_567"},
        {10'000'000, "10_000_000"},               // the last number shown in full
        {10'000'001, "10_000K"},                  // shortened numbers keep five digits
        {20'000'000, "20_000K"},
        {999'999'999, "999_999K"},
        {10'000'000'000, "10_000_000K"},
        {10'000'000'001, "10_000M"},
        {10'000'000'000'000, "10_000_000M"},
        {10'000'000'000'001, "10_000B"},
        {123'456'789'012'345, "123_456B"},
        {kMax, "9_223_372_036B"},
        {-1, "-1"},
        {-999, "-999"},
        {-5000, "-5000"},                         // negatives: never grouped...
        {-20'000'000, "-20000000"},               // ...nor shortened
        {kMin, "-9223372036854775808"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(Extensions::GetThiusendString(c.number), Hs(c.text)) << c.number;
        // The allocation-free forms give the same text.
        std::string appended = "$ ";
        Extensions::AppendThiusendString(appended, c.number);
        EXPECT_EQ(appended, "$ " + Hs(c.text)) << c.number;
    }
}

TEST(ExtensionsFormat, DoubleSpaceJoinsGroupsWithTwoHairSpaces) {
    EXPECT_EQ(Extensions::GetThiusendString(int64_t{1000}, true), Hs("1__000"));
    EXPECT_EQ(Extensions::GetThiusendString(kMax, true), Hs("9__223__372__036B"));
    EXPECT_EQ(Extensions::GetThiusendString(int64_t{999}, true), "999");
    EXPECT_EQ(Extensions::GetThiusendString(int64_t{-5000}, true), "-5000");
}

TEST(ExtensionsFormat, Int32OverloadWidens) {
    EXPECT_EQ(Extensions::GetThiusendString(int32_t{123456}), Hs("123_456"));
    EXPECT_EQ(Extensions::GetThiusendString(std::numeric_limits<int32_t>::max()), Hs("2_147_483K"));
    EXPECT_EQ(Extensions::GetThiusendString(std::numeric_limits<int32_t>::min()), "-2147483648");
}

TEST(ExtensionsFormat, CutNumberDividesInPlaceAndNamesTheSuffix) {
    struct Cut {
        int64_t in, out;
        std::string_view suffix;
    };
    const Cut cases[] = {
        {kMin, kMin, ""},
        {-20'000'000, -20'000'000, ""},
        {0, 0, ""},
        {10'000'000, 10'000'000, ""},
        {10'000'001, 10'000, "K"},
        {10'000'000'000, 10'000'000, "K"},
        {10'000'000'001, 10'000, "M"},
        {10'000'000'000'000, 10'000'000, "M"},
        {10'000'000'000'001, 10'000, "B"},
        {kMax, 9'223'372'036, "B"},
    };
    for (const Cut& c : cases) {
        int64_t n = c.in;
        EXPECT_EQ(Extensions::CutNumber(n), c.suffix) << c.in;
        EXPECT_EQ(n, c.out) << c.in;
    }
    EXPECT_EQ(Extensions::character[0], "");
    EXPECT_EQ(Extensions::character[3], "B");
}

// Every amount across the ranges the game shows, each formatted into a fresh string: at most
// one allocation per string, and none at all for the forms that write into the caller's memory.
TEST(ExtensionsFormat, AllocatesAtMostOneStringEach) {
    int64_t amounts[1000];
    for (int i = 0; i < 1000; ++i) {
        // 1, 13, 169, ... up to the 64-bit limit, and their negatives.
        int64_t v = 1;
        for (int k = 0; k < i % 20; ++k) v = v > kMax / 13 ? kMax : v * 13;
        if (v < kMax / 2) v += i;
        amounts[i] = i % 3 == 0 ? -v : v;
    }
    std::size_t totalLength = 0;
    const uint64_t before = alloc::Count();
    for (int64_t a : amounts) totalLength += Extensions::GetThiusendString(a).size();
    const uint64_t strings = alloc::Count() - before;
    EXPECT_LE(strings, 1000u);
    EXPECT_GT(totalLength, 1000u);

    std::string buffer;
    buffer.reserve(64);
    const uint64_t beforeAppend = alloc::Count();
    for (int64_t a : amounts) {
        buffer.assign("+$");
        Extensions::AppendThiusendString(buffer, a);
    }
    EXPECT_EQ(alloc::Count() - beforeAppend, 0u);
}

}  // namespace
}  // namespace rb::game
