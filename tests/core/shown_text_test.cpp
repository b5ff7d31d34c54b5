// Outside text in a message: cut short at a character boundary, control bytes and bytes that are
// not UTF-8 escaped, everything else as it was.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/shown_text.h"

namespace rb {
namespace {

TEST(ShownTextTest, ShortPrintableAndEscaped) {
    struct Case {
        std::string text;
        std::size_t max;
        std::string shown;
    };
    const Case cases[] = {
        {"plain", 80, "plain"},
        {"", 80, ""},
        {"a\nb\tc", 80, "a\\nb\\tc"},
        {"\x1b[2J\x07\x7f", 80, "\\x1b[2J\\x07\\x7f"},
        {std::string("nul\0x", 5), 80, "nul\\x00x"},
        {"Привет", 80, "Привет"},
        {"bad \xff\xc0\xaf end", 80, "bad \\xff\\xc0\\xaf end"},  // a stray byte and an overlong form
        {std::string(100, 'a'), 10, "aaaaaaaaaa..."},
        {"aaaaaaaaПривет", 11, "aaaaaaaaП..."},  // never half a character
        {"aaaaaaaa\x1b", 10, "aaaaaaaa..."},      // nor half an escape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShownText(c.text, c.max), c.shown);
    }
    EXPECT_LE(ShownText(std::string(10000, '\x01')).size(), kShownTextBytes + 3);
}

}  // namespace
}  // namespace rb
