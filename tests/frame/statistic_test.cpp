// Analytics events: titles, one-entry parameter maps, and the cost of sending one.
#include <gtest/gtest.h>

#include <string>

#include "app/alloc_counter.h"
#include "frame/statistic_controller.h"
#include "frame_fixture.h"
#include "platform/services/jsonl_analytics_sink.h"

namespace rb::game {
namespace {

using StatisticTest = frame_test::FrameTest;
using Params = std::vector<std::pair<std::string, std::string>>;

// Sends events through StatisticController and checks what reaches the installed sink. Two tests
// read titles and parameters from the fixture's recording sink; the third swaps in a real event
// log and counts allocations. The controller keeps its sent count and last title between calls,
// and a relaunch resets them.
TEST_F(StatisticTest, EachCategorySendsItsTitleWithOneEntry) {
    struct Case {
        ListCategoryStat type;
        const char* name;
        const char* parameter;
        const char* title;
    };
    const Case cases[] = {
        {ListCategoryStat::PlayerLevel, "2", "1500", "1. Player Level"},
        {ListCategoryStat::Meteorits, "Big Meteor", "Spawn", "2. Meteorits"},
        {ListCategoryStat::LevelBonus, "Ice Bonus", "Killed", "3. Level Bonus"},
        {ListCategoryStat::Upgrades, "Main Laser", "Level: 3", "4. Upgrades"},
        {ListCategoryStat::AdsBonus, "Double XP", "Touch", "5. Ads Bonus"},
        {ListCategoryStat::OtherBonus, "Auto Mining (Toggle)", "ON", "6. Other Bonus"},
        {ListCategoryStat::AdsCollect, "Offline", "Completed", "7. Ads Collect"},
    };
    for (const Case& c : cases) StatisticController::SendEvent(c.type, c.name, c.parameter);
    const auto& events = services.analytics.events;
    ASSERT_EQ(events.size(), std::size(cases));
    for (std::size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        EXPECT_EQ(events[i].title, cases[i].title);
        // The map is reused, but each event carries only its own entry.
        EXPECT_EQ(events[i].params, (Params{{cases[i].name, cases[i].parameter}}));
    }
    EXPECT_EQ(StatisticController::eventsSent(), 7);
    EXPECT_EQ(StatisticController::lastTitle(), "7. Ads Collect");
}

TEST_F(StatisticTest, UnusedCategoryValueSendsAnEmptyTitleAndCountStartsAtZeroEachLaunch) {
    // The value 5 belongs to no category although one title begins with 5, so the leading numbers
    // are not the enum values. The event is still sent and counted.
    StatisticController::SendEvent(static_cast<ListCategoryStat>(5), "x", "y");
    ASSERT_EQ(services.analytics.events.size(), 1u);
    EXPECT_EQ(services.analytics.events[0].title, "");
    EXPECT_EQ(StatisticController::eventsSent(), 1);
    Relaunch();
    EXPECT_EQ(StatisticController::eventsSent(), 0);
    EXPECT_EQ(StatisticController::lastTitle(), "");
}

TEST_F(StatisticTest, SendingToTheEventLogAllocatesNothingOnceWarm) {
    frame_test::TempDir dir;
    JsonlAnalyticsSink sink(dir.path());
    Services::SetAnalytics(&sink);
    // One call sends 50 times 2 events, so the warm-up and the measured run together give the 200
    // expected at the end.
    auto sendSome = [] {
        for (int i = 0; i < 50; ++i) {
            StatisticController::SendEvent(ListCategoryStat::Meteorits, "Middle Meteor", i % 2 ? "Spawn" : "Killed");
            StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Chest Reward", "Touch");
        }
    };
    // The first run lets reused buffers grow to the size these strings need; only the second run
    // is measured.
    sendSome();
    const uint64_t before = alloc::Count();
    sendSome();
    // Taken before anything else runs, so allocations made by the checks are not counted.
    const uint64_t allocations = alloc::Count() - before;
    // The local sink is destroyed when the test ends, so the fixture's sink must be back in place
    // by then.
    Services::SetAnalytics(&services.analytics);
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(sink.eventsWritten(), 200u);
}

}  // namespace
}  // namespace rb::game
