// Nothing allocates once the game is warm, over the stretches of play that used to: ten game
// minutes of `rockbeam --headless --autoplay` from a first start (each seed with its first trips
// away, first sponsor break, first reward windows and first level-ups, all after the runner's
// warm-up), from a save a day into the game (amounts of thirteen digits, levels in the
// thousands: the longest labels and saved texts), and from level 5 with the auto laser off,
// where meteors are shot late and explode near the left edge (the pools hold enough copies for
// that). A whole game day is too long for this build; bench/headless_bench's BM_AutoplayDay runs
// one in Release and fails if it allocates after warm-up.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/save_keys.h"
#include "platform/store/prefs_store.h"
#include "run_binary.h"

namespace {

using rb::test::RunRockbeam;
namespace SaveKeys = rb::game::SaveKeys;

struct Stretch {
    std::string name;
    std::string seed;
    // Keys written into the save before the run (a first start when empty).
    std::vector<std::pair<std::string_view, int32_t>> ints;
    std::string money;
    int64_t minLevel = 1;  // the run ends at this level at least: it played from the save
};

nlohmann::json Play(const rb::test::TempDir& dir, const Stretch& s) {
    const std::string data = dir / s.name;
    if (!s.ints.empty() || !s.money.empty()) {
        // A second of play makes the save as the game writes it; then it is moved on.
        const auto first = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", data});
        EXPECT_EQ(first.exitCode, 0) << first.err;
        rb::PrefsStore store;
        EXPECT_TRUE(store.Open(data).ok());
        for (const auto& [key, value] : s.ints) store.SetInt(key, value);
        if (!s.money.empty()) store.SetString(SaveKeys::TotalMoney, s.money);
        EXPECT_TRUE(store.Save().ok());
    }
    const auto run = RunRockbeam({"--headless", "--autoplay", "--seconds", "600", "--seed", s.seed, "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << s.name << ": " << run.err;
    return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json::object();
}

TEST(SteadyAllocationTest, TenAutoplayMinutesAllocateNothingAfterWarmUp) {
    const std::vector<Stretch> stretches = {
        {"first-1", "1", {}, ""},
        {"first-2", "2", {}, ""},
        {"first-3", "3", {}, ""},
        // About where seed 1 stands after a day of autoplay.
        {"a-day-in", "1",
         {{SaveKeys::CurrentLvl, 3657}, {SaveKeys::CurrentXP, 100000}, {SaveKeys::UpgrGunMain, 5088},
          {SaveKeys::UpgrXP, 5088}, {SaveKeys::UpgrSpeed, 5087}, {SaveKeys::UpgrOffline, 5087}},
         "5368214195683", 3658},
        {"level-5-by-hand", "4", {{SaveKeys::CurrentLvl, 4}, {SaveKeys::ToggleAutoLaser, 0}}, "", 5},
    };
    rb::test::TempDir dir;
    std::vector<std::future<nlohmann::json>> runs;
    for (const Stretch& s : stretches) runs.push_back(std::async(std::launch::async, [&dir, &s] { return Play(dir, s); }));
    int64_t firstStartCopies = -1;
    for (std::size_t i = 0; i < stretches.size(); ++i) {
        SCOPED_TRACE(stretches[i].name);
        const nlohmann::json summary = runs[i].get();
        ASSERT_TRUE(summary.contains("allocations_per_frame")) << summary.dump();
        EXPECT_EQ(summary["allocations_per_frame"].get<double>(), 0.0) << summary.dump();
        EXPECT_EQ(summary["frames"].get<int64_t>(), 36000);
        EXPECT_GE(summary["level"].get<int64_t>(), stretches[i].minLevel) << summary.dump();
        // The stretch was played, not idled through.
        EXPECT_GT(summary["meteors_destroyed"].get<int64_t>(), 0) << summary.dump();
        EXPECT_GT(summary["reminders"]["scheduled"].get<int64_t>(), 0) << summary.dump();
        // The meteor pools were made big enough before play: none grew, whatever the save.
        const int64_t copies = summary["pool_copies"].get<int64_t>();
        if (firstStartCopies < 0) firstStartCopies = copies;
        EXPECT_EQ(copies, firstStartCopies) << summary.dump();
    }
}

}  // namespace
