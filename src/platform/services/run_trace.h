#pragma once
// The CSV file of `--trace`: a header row of "seconds" and the RunCounters' names, then one
// row per call of WriteRow, every column read at that moment.
//
// The columns are fixed by Open: counters added later are not in the file. Rows are formatted
// into a buffer made at Open and reused, and written through a stdio stream whose buffer is
// also made at Open, so a row allocates nothing. Whole numbers are written in plain decimal,
// real numbers in the shortest text that reads back as the same double; text never needs
// quoting (the names are a-z, 0-9 and '_').
//
// A write that fails (disk full) is remembered: ok() turns false and later rows are skipped,
// so the caller reports it once at the end. Main thread only.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace rb {

class RunTrace {
public:
    RunTrace() = default;
    ~RunTrace();
    RunTrace(const RunTrace&) = delete;
    RunTrace& operator=(const RunTrace&) = delete;

    // Creates or truncates `file` and writes the header. On failure returns false with `error`
    // naming the file and the reason, and nothing is open.
    bool Open(const std::filesystem::path& file, std::string& error);
    // One row: `seconds` of game time, then every column.
    void WriteRow(double seconds);
    // Flushes and closes; false (with `error`) when any write failed since Open.
    bool Close(std::string& error);

    bool isOpen() const { return file_ != nullptr; }
    bool ok() const { return ok_; }
    std::size_t columns() const { return columns_; }
    std::size_t rows() const { return rows_; }

private:
    void Put(const char* text, std::size_t size);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::vector<char> row_;
    std::vector<char> streamBuffer_;
    std::size_t columns_ = 0;
    std::size_t rows_ = 0;
    bool ok_ = true;
    int errno_ = 0;
};

}  // namespace rb
