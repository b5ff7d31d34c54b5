#include "shell/csv_reader.h"

#include <algorithm>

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

std::vector<std::string> CSVReader::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (pos < line.size()) {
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

CSVReader::Grid CSVReader::SplitCsvGrid(std::string_view csvText) {
    std::vector<std::vector<std::string>> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = csvText.find('\n', start);
        lines.push_back(SplitCsvLine(csvText.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start)));
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    std::size_t width = 0;
    for (const auto& fields : lines) width = std::max(width, fields.size());

    Grid grid(width, std::vector<std::string>(lines.size() + 1));
    for (std::size_t y = 0; y < lines.size(); ++y) {
        for (std::size_t x = 0; x < lines[y].size(); ++x) {
            std::string& cell = grid[x][y];
            cell = std::move(lines[y][x]);
            ReplaceDoubledQuotes(cell);
        }
    }
    return grid;
}

}  // namespace rb::game
