// The language file format: how a line splits into fields (quotes, doubled quotes, empty
// fields, a trailing carriage return) and how the grid is laid out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/csv_reader.h"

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

TEST(CsvReaderTest, TheHeaderSetsTheWidthAndLaterLinesAreCutToIt) {
    const CSVReader::Grid grid = CSVReader::SplitCsvGrid("Key;Text\nshort\nk;\"say \"\"hi\"\"\";third\n;only");
    ASSERT_EQ(grid.columns(), 2u);  // the header's two fields; "third" is past them
    ASSERT_EQ(grid.rows(), 5u);     // four lines and the spare row
    EXPECT_EQ(grid.Cell(0, 0), "Key");
    EXPECT_EQ(grid.Cell(1, 0), "Text");
    EXPECT_EQ(grid.Cell(0, 1), "short");
    EXPECT_EQ(grid.Cell(1, 1), "");  // missing cells are empty
    EXPECT_EQ(grid.Cell(1, 2), "say \"hi\"");  // each doubled quote becomes one
    EXPECT_EQ(grid.Cell(2, 2), "");  // cut
    EXPECT_EQ(grid.Cell(0, 3), "");
    EXPECT_EQ(grid.Cell(1, 3), "only");
    EXPECT_EQ(grid.Cell(0, 4), "");  // the spare row
    EXPECT_EQ(grid.Cell(7, 99), "");

    // A trailing newline gives an empty last line.
    const CSVReader::Grid trailing = CSVReader::SplitCsvGrid("Key;Text\nk;v\n");
    EXPECT_EQ(trailing.columns(), 2u);
    EXPECT_EQ(trailing.rows(), 4u);
    EXPECT_EQ(trailing.Cell(0, 2), "");

    EXPECT_EQ(CSVReader::SplitCsvLine("a;b;c;d", 2), (Fields{"a", "b"}));
}

// A wide header over thousands of short lines, and a header of one field over wide lines: the
// grid holds what the file holds, not width x lines cells (20,000 x 20,000 would be 12 GB).
TEST(CsvReaderTest, AGridCostsWhatTheFileHoldsWhateverItsShape) {
    const std::string wideHeader = std::string(20000, ';') + std::string(20000, '\n');
    const CSVReader::Grid wide = CSVReader::SplitCsvGrid(wideHeader);
    EXPECT_EQ(wide.columns(), 20000u);
    EXPECT_EQ(wide.rows(), 20002u);
    EXPECT_EQ(wide.Cell(19999, 0), "");

    std::string narrowHeader = "Key\n";
    for (int i = 0; i < 20000; ++i) narrowHeader.append("k").append(std::to_string(i)).append(20, ';').append("\n");
    const CSVReader::Grid narrow = CSVReader::SplitCsvGrid(narrowHeader);
    EXPECT_EQ(narrow.columns(), 1u);
    EXPECT_EQ(narrow.Cell(0, 20000), "k19999");
}

}  // namespace
}  // namespace rb::game
