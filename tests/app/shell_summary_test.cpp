// The real program's summary keys of the shell: the language whose table is current (with the
// device's name saved either way), and the reminders of the simulated player's trip away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/save_keys.h"
#include "platform/store/prefs_store.h"
#include "run_binary.h"

namespace {

using rb::test::RunRockbeam;

TEST(ShellSummaryTest, LanguageIsTheOneWithATableAndTheDevicesNameIsSaved) {
    struct Case {
        const char* device;
        const char* current;
    };
    for (const Case& c : {Case{"Russian", "Russian"}, Case{"German", "German"}, Case{"Klingon", "English"}}) {
        SCOPED_TRACE(c.device);
        rb::test::TempDir dir;
        const auto r = RunRockbeam({"--headless", "--seconds", "2", "--language", c.device, "--data-dir", dir.path() / "data"});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto summary = nlohmann::json::parse(r.out);
        EXPECT_EQ(summary.at("language"), c.current);
        EXPECT_EQ(summary.at("reminders"), (nlohmann::json{{"scheduled", 0}, {"pending", 0}}));
        rb::PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path() / "data").ok());
        EXPECT_EQ(store.GetString(rb::game::SaveKeys::Localization), c.device);
    }
}

TEST(ShellSummaryTest, EachTripAwayOfTheSimulatedPlayerSchedulesFourAndReturningCancelsThem) {
    rb::test::TempDir dir;
    const auto r = RunRockbeam({"--headless", "--autoplay", "--seconds", "100", "--seed", "5", "--data-dir", dir.path() / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out);
    // Four a trip: the player also leaves now and then for its offline earnings.
    const int scheduled = summary.at("reminders").at("scheduled").get<int>();
    EXPECT_GE(scheduled, 4);
    EXPECT_EQ(scheduled % 4, 0) << scheduled;
    EXPECT_EQ(summary.at("reminders").at("pending"), 0);
    EXPECT_GE(summary.at("settings").at("opened").get<int>(), 1);
    EXPECT_EQ(summary.at("settings").at("switch_flips").get<int>() % 4, 0);  // every switch flipped back
}

}  // namespace
