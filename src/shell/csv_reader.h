#pragma once
// CSVReader: the semicolon-separated format of the language files.
//
// A line is read from its start as fields, each followed by an optional ';':
//   - at ';', '\r' or '\n' the field is empty (a ';' is consumed with it; at '\r' or '\n' the
//     reading moves on one character);
//   - a double quote, then one or more characters that are not a double quote or are a pair of
//     double quotes, then a closing quote: the field is what lies between the outer quotes
//     (semicolons included);
//   - otherwise the run of characters up to ';', '\r' or '\n'.
// So "key;text" is two fields, a trailing ';' adds none and a trailing '\r' adds one empty
// field. SplitCsvLine leaves doubled quotes as they are; SplitCsvGrid turns each pair into one.
#include <string>
#include <string_view>
#include <vector>

namespace rb::game {

class CSVReader {
public:
    // grid[column][row]: as many columns as the longest line has fields, one row per line
    // ("\n"-separated) plus one empty row at the end; missing cells are empty.
    using Grid = std::vector<std::vector<std::string>>;

    static Grid SplitCsvGrid(std::string_view csvText);
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    CSVReader() = delete;
};

}  // namespace rb::game
