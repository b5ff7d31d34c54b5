#pragma once
// Analytics: where the game's play events go. An event is a title and a small map of parameter
// names to values, both text.
//
// The current sink is reached through Services::analytics() (services.h). Sinks:
//   JsonlAnalyticsSink  (jsonl_analytics_sink.h) the desktop one: a line of JSON per event
//   FakeAnalyticsSink   (fake_analytics_sink.h)  records events for tests
//   NullAnalyticsSink   (below)                  drops them; current until another is installed
// Main thread only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rb {

// A parameter map that is cleared and refilled for every event: its strings keep their
// capacity, so filling it with short texts allocates nothing once it has been used.
class AnalyticsParams {
public:
    struct Entry {
        std::string name;
        std::string value;
    };

    void Clear() { size_ = 0; }
    // Room for `entries` parameters of up to `bytes` in name and value each, so setting them
    // allocates nothing.
    void Reserve(std::size_t entries, std::size_t bytes);
    // Sets `name` to `value`, replacing an entry of the same name.
    void Set(std::string_view name, std::string_view value);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const Entry& operator[](std::size_t i) const { return entries_[i]; }
    const Entry* begin() const { return entries_.data(); }
    const Entry* end() const { return entries_.data() + size_; }

private:
    std::vector<Entry> entries_;
    std::size_t size_ = 0;
};

class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    // One event. Never fails towards the caller: a sink that cannot deliver says so in the log
    // itself and carries on.
    virtual void ReportEvent(std::string_view title, const AnalyticsParams& params) = 0;
};

class NullAnalyticsSink final : public AnalyticsSink {
public:
    void ReportEvent(std::string_view, const AnalyticsParams&) override {}
};

}  // namespace rb
