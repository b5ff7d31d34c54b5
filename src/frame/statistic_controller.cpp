/*
 * Each event refills one shared parameter map, looks up its category's title and goes to the
 * analytics service, after which the sent count rises. Since the map is shared, calls to SendEvent
 * must not overlap.
 */
#include "frame/statistic_controller.h"

#include "platform/core/saturate.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"

namespace rb::game {
namespace {
// Made at start-up with room for the one parameter an event has, so no event allocates.
constexpr std::size_t kParameterRoom = 64;
AnalyticsParams MakeParams() {
    AnalyticsParams params;
    params.Reserve(1, kParameterRoom);
    return params;
}
AnalyticsParams g_params = MakeParams();
AnalyticsParams& Params() { return g_params; }
StaticValue<std::string_view> g_lastTitle{std::string_view{}};
}  // namespace

// The number in a title is not the enumeration value: Upgrades is 1 but reads "4. Upgrades", so
// the mapping has to stay explicit.
std::string_view StatisticController::Title(ListCategoryStat type) {
    switch (type) {
        case ListCategoryStat::PlayerLevel: return "1. Player Level";
        case ListCategoryStat::Meteorits: return "2. Meteorits";
        case ListCategoryStat::LevelBonus: return "3. Level Bonus";
        case ListCategoryStat::Upgrades: return "4. Upgrades";
        case ListCategoryStat::AdsBonus: return "5. Ads Bonus";
        case ListCategoryStat::OtherBonus: return "6. Other Bonus";
        case ListCategoryStat::AdsCollect: return "7. Ads Collect";
    }
    return {};
}

void StatisticController::SendEvent(ListCategoryStat type, std::string_view name, std::string_view parameter) {
    AnalyticsParams& params = Params();
    // Without this, the previous event's entry would remain beside the new one whenever the names
    // differ.
    params.Clear();
    params.Set(name, parameter);
    const std::string_view title = Title(type);
    g_lastTitle = title;  // titles are literals: the view never dangles
    Services::analytics().ReportEvent(title, params);
    // Saturating addition holds the count at its maximum instead of overflowing.
    s_sent = AddSat(s_sent, 1);
}

std::string_view StatisticController::lastTitle() { return g_lastTitle; }

}  // namespace rb::game
