#pragma once
// StatisticController: turns a (category, name, parameter) triple into one analytics event with
// the category's title and a one-entry parameter map {name: parameter}, handed to the current
// analytics sink. It reuses one map for every event: meteors spawn and die at a high rate.
#include <cstdint>
#include <string_view>

#include "platform/core/statics.h"

namespace rb::game {

enum class ListCategoryStat : int32_t {
    PlayerLevel = 0,
    Upgrades = 1,
    LevelBonus = 2,
    AdsBonus = 3,
    OtherBonus = 4,
    // 5 is not used.
    AdsCollect = 6,
    Meteorits = 7,
};

class StatisticController {
public:
    // The event title of a category. AdsCollect has no numbered title of its own in the game's
    // list; an event without a title means nothing to whoever reads the analytics, so it is sent
    // as "7. Ads Collect", after the six numbered ones. Unknown values give "".
    static std::string_view Title(ListCategoryStat type);

    // Sends one event. Never fails towards the caller.
    static void SendEvent(ListCategoryStat type, std::string_view name, std::string_view parameter);

    // Events sent since the launch (the headless summary's "events_sent").
    static int64_t eventsSent() { return s_sent; }
    // Title of the last event sent ("" before the first).
    static std::string_view lastTitle();

    StatisticController() = delete;

private:
    static inline StaticValue<int64_t> s_sent{0};
};

}  // namespace rb::game
