// The language file format: how a line splits into fields (quotes, doubled quotes, empty
// fields, a trailing carriage return) and how the grid is laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/csv_reader.h"

namespace rb::game {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvReaderTest, LinesSplitIntoFieldsTheWayTheFilesAreWritten) {
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"key;text", {"key", "text"}},
        {"key;Text with spaces, and commas", {"key", "Text with spaces, and commas"}},
        {"a;;b", {"a", "", "b"}},
        {";a", {"", "a"}},
        {"a;", {"a"}},                              // a trailing ';' adds no field
        {"a;b\r", {"a", "b", ""}},                  // a Windows line ending: one extra empty field
        {"", {}},
        {"k;\"one; two\"", {"k", "one; two"}},      // semicolons inside quotes
        {"k;\"say \"\"hi\"\"\"", {"k", "say \"\"hi\"\""}},  // pairs stay doubled in a line
        {"k;\"a\"b;c", {"k", "a", "b", "c"}},       // text after a closing quote is a new field
        {"k;\"\"", {"k", "\"\""}},                  // nothing between the quotes: read as it stands
        {"k;\"open", {"k", "\"open"}},              // no closing quote: read as it stands
        {"k;\"a\"\"", {"k", "a", "\""}},            // the last pair's first quote closes the field
        {"k;Line\\nbreak", {"k", "Line\\nbreak"}},  // backslash-n is kept for the lookup
        {"k;Привет; мир", {"k", "Привет", " мир"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(CSVReader::SplitCsvLine(c.line), c.fields);
    }
}

TEST(CsvReaderTest, GridHasAColumnPerFieldOfTheWidestLineAndOneSpareRow) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("Key;Text\nshort\nk;\"say \"\"hi\"\"\";third");
    ASSERT_EQ(grid.size(), 3u);  // the widest line has three fields
    for (const auto& column : grid) ASSERT_EQ(column.size(), 4u);  // three lines and the spare row
    EXPECT_EQ(grid[0][0], "Key");
    EXPECT_EQ(grid[1][0], "Text");
    EXPECT_EQ(grid[0][1], "short");
    EXPECT_EQ(grid[1][1], "");  // missing cells are empty
    EXPECT_EQ(grid[1][2], "say \"hi\"");  // each doubled quote becomes one
    EXPECT_EQ(grid[2][2], "third");
    EXPECT_EQ(grid[0][3], "");
}

TEST(CsvReaderTest, ATrailingNewlineGivesAnEmptyLine) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("Key;Text\nk;v\n");
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].size(), 4u);
    EXPECT_EQ(grid[0][2], "");
}

}  // namespace
}  // namespace rb::game
