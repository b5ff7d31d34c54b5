#pragma once
// An analytics sink for tests: keeps every event it was given, in order.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/analytics.h"

namespace rb {

class FakeAnalyticsSink final : public AnalyticsSink {
public:
    struct Event {
        std::string title;
        std::vector<std::pair<std::string, std::string>> params;
    };

    void ReportEvent(std::string_view title, const AnalyticsParams& params) override {
        Event e;
        e.title.assign(title);
        for (const auto& p : params) e.params.emplace_back(p.name, p.value);
        events.push_back(std::move(e));
    }

    std::vector<Event> events;
};

}  // namespace rb
