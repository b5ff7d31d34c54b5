#pragma once
// The desktop analytics sink: appends one JSON object per event to events.jsonl in the data
// folder, and flushes it, so a crash loses at most the event being written:
//   {"t":"2026-01-01T00:00:00.000Z","title":"2. Meteorits","params":{"Big Meteor":"Spawn"}}
// "t" is the UTC time the event was sent, to the millisecond.
//
// A folder that cannot be written (read-only, missing and not creatable), an events.jsonl that is
// not a regular file (a FIFO is never opened) or a write that fails later (disk full) is logged
// ONCE as a warning; from then on events are dropped and the game goes on. A line is never left
// torn: a failed write is cut off again, and a file that ends in the middle of a line (a crash
// or a full disk in an earlier run) gets the next event on a fresh line. Writing an event
// allocates nothing once the line buffer has grown to fit.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/services/analytics.h"

namespace rb {

class JsonlAnalyticsSink final : public AnalyticsSink {
public:
    using Clock = std::chrono::system_clock;
    using ClockFn = Clock::time_point (*)();
    static constexpr const char* kFileName = "events.jsonl";

    // Opens (creating if needed) dataDir/events.jsonl for appending. `clock` stamps the events.
    explicit JsonlAnalyticsSink(const std::filesystem::path& dataDir, ClockFn clock = &Clock::now);
    ~JsonlAnalyticsSink() override;
    JsonlAnalyticsSink(const JsonlAnalyticsSink&) = delete;
    JsonlAnalyticsSink& operator=(const JsonlAnalyticsSink&) = delete;

    void ReportEvent(std::string_view title, const AnalyticsParams& params) override;

    // False once the file could not be opened or a write failed.
    bool writable() const { return fd_ >= 0; }
    const std::filesystem::path& path() const { return path_; }
    uint64_t eventsWritten() const { return written_; }

    // Appends `text` to `out` as a JSON string literal, quotes included. Bytes that are not valid
    // UTF-8 become U+FFFD, so every line stays valid JSON whatever a caller passes.
    static void AppendJsonString(std::string& out, std::string_view text);
    // Appends the UTC time as "YYYY-MM-DDTHH:MM:SS.mmmZ" (without quotes).
    static void AppendIsoTime(std::string& out, Clock::time_point t);

private:
    void Fail(const char* what, int err);

    std::filesystem::path path_;
    ClockFn clock_;
    bool WriteAll(std::string_view bytes);

    int fd_ = -1;
    int64_t size_ = 0;          // bytes of whole lines in the file: where a failed write is cut back to
    bool freshLine_ = false;    // the file ends inside a line: start the next one with a newline
    std::string line_;
    uint64_t written_ = 0;
};

}  // namespace rb
