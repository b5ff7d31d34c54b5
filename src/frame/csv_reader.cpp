#include "frame/csv_reader.h"


namespace rb::game {
namespace {

bool IsBreak(char c) { return c == ';' || c == '\r' || c == '\n'; }

// The quoted form at `begin` (a '"'): returns the end of the field's text (the closing quote),
// or npos when the line has no closing quote that leaves at least one character inside.
//
// The loop takes characters that are not quotes and pairs of quotes greedily; it stops at a lone
// quote, which closes the field. Running into the end of the line instead, it gives back what it
// took from the end until a quote can close it: the last pair's first quote.
std::size_t QuotedEnd(std::string_view line, std::size_t begin) {
    std::size_t i = begin + 1;
    std::size_t lastPair = std::string_view::npos;
    while (i < line.size()) {
        if (line[i] != '"') {
            ++i;
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '"') {
            lastPair = i;
            i += 2;
            continue;
        }
        break;  // a lone quote
    }
    if (i < line.size()) return i > begin + 1 ? i : std::string_view::npos;
    if (lastPair != std::string_view::npos && lastPair > begin + 1) return lastPair;
    return std::string_view::npos;
}

void ReplaceDoubledQuotes(std::string& s) {
    std::size_t out = 0;
    for (std::size_t i = 0; i < s.size(); ++i, ++out) {
        s[out] = s[i];
        if (s[i] == '"' && i + 1 < s.size() && s[i + 1] == '"') ++i;
    }
    s.resize(out);
}

}  // namespace

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line, std::size_t maxFields) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size() && fields.size() < maxFields) {
        const char c = line[pos];
        if (IsBreak(c)) {
            fields.emplace_back();
            ++pos;  // a ';' goes with the empty field; past '\r' or '\n' the reading moves on by one
            continue;
        }
        std::size_t end = std::string_view::npos;
        if (c == '"') end = QuotedEnd(line, pos);
        if (end != std::string_view::npos) {
            fields.emplace_back(line.substr(pos + 1, end - pos - 1));
            pos = end + 1;
        } else {
            end = pos;
            while (end < line.size() && !IsBreak(line[end])) ++end;
            fields.emplace_back(line.substr(pos, end - pos));
            pos = end;
        }
        if (pos < line.size() && line[pos] == ';') ++pos;
    }
    return fields;
}

const std::string& CSVReader::Grid::Cell(std::size_t column, std::size_t row) const {
    static const std::string kEmpty;
    if (row >= lines_.size() || column >= lines_[row].size()) return kEmpty;
    return lines_[row][column];
}

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText) {
    Grid grid;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = csvText.find('\n', start);
        const std::string_view line =
            csvText.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        // The header's own fields set the width; every later line is cut to it.
        const std::size_t limit = grid.lines_.empty() ? std::numeric_limits<std::size_t>::max() : grid.width_;
        std::vector<std::string>& fields = grid.lines_.emplace_back(SplitCsvLine(line, limit));
        for (std::string& cell : fields) ReplaceDoubledQuotes(cell);
        if (grid.lines_.size() == 1) grid.width_ = fields.size();
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return grid;
}

}  // namespace rb::game
