#pragma once
// The desktop analytics sink: appends one JSON object per event to events.jsonl in the data
// folder, and flushes it, so a crash loses at most the event being written:
//   {"t":"2026-01-01T00:00:00.000Z","title":"2. Meteorits","params":{"Big Meteor":"Spawn"}}
// "t" is the UTC time the event was sent, to the millisecond.
//
// A folder that cannot be written (read-only, missing and not creatable) or a write that fails
// later (disk full) is logged ONCE as a warning; from then on events are dropped and the game
// goes on. Writing an event allocates nothing once the line buffer has grown to fit.
#include <chrono>
#include <cstdint>
#include <cstdio>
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
    bool writable() const { return file_ != nullptr; }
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
    std::FILE* file_ = nullptr;
    std::string line_;
    uint64_t written_ = 0;
};

}  // namespace rb
