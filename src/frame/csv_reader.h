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
//
// The first line is the header, and it sets the grid's width: a later line keeps at most as many
// fields as the header has and the rest of it is not read. So the grid costs memory and time in
// proportion to the file, whatever its shape (a wide line of ';' and thousands of short lines
// would otherwise make a grid of width x lines).
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace rb::game {

class CSVReader {
public:
    // The fields of each line, row 0 the header; cells past a line's own fields are empty. One
    // row per line ("\n"-separated) plus one empty row at the end.
    class Grid {
    public:
        std::size_t columns() const { return width_; }
        std::size_t rows() const { return lines_.size() + 1; }
        // Empty outside the line's fields (and for the spare row).
        const std::string& Cell(std::size_t column, std::size_t row) const;

    private:
        friend class CSVReader;
        std::vector<std::vector<std::string>> lines_;
        std::size_t width_ = 0;
    };

    static Grid SplitCsvGrid(std::string_view csvText);
    // At most `maxFields` fields; the reading stops there.
    static std::vector<std::string> SplitCsvLine(std::string_view line,
                                                 std::size_t maxFields = std::numeric_limits<std::size_t>::max());

    CSVReader() = delete;
};

}  // namespace rb::game
