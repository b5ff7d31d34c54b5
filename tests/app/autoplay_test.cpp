// The simulated player: ten minutes of `rockbeam --headless --autoplay` play the whole loop
// (mining, meteors destroyed, upgrades bought, levels gained, the balance saved), the same seed
// gives the same run; and in a warmed-up game with all three guns firing nothing allocates.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/alloc_counter.h"
#include "app/autoplay.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "guns/luch_controller.h"
#include "guns/main_laser.h"
#include "platform/core/game_object.h"
#include "platform/services/analytics.h"
#include "platform/services/launch_options.h"
#include "platform/services/services.h"
#include "platform/store/prefs_store.h"
#include "run_binary.h"
#include "scene/game_scene.h"
#include "scene/gun_objects.h"

namespace {

using rb::test::RunRockbeam;

std::string WithoutWallSeconds(const std::string& line) {
    static const std::regex wall(R"("wall_seconds":[^,}]*)");
    return std::regex_replace(line, wall, "\"wall_seconds\":_");
}

struct GameRun {
    rb::test::ProgramResult result;
    std::string savedMoney;
};

GameRun Autoplay(const rb::test::TempDir& dir, const std::string& name, const std::string& seed) {
    GameRun run;
    run.result = RunRockbeam({"--headless", "--autoplay", "--seconds", "600", "--seed", seed, "--data-dir", dir / name});
    rb::PrefsStore store;
    if (store.Open(dir / name).ok()) run.savedMoney = std::string(store.GetString(rb::game::SaveKeys::TotalMoney));
    return run;
}

TEST(AutoplayTest, TenMinutesPlayTheWholeLoopAndTheSameSeedPlaysTheSameGame) {
    rb::test::TempDir dir;
    // Three games at once: two with one seed, one with another.
    auto first = std::async(std::launch::async, [&] { return Autoplay(dir, "a", "11"); });
    auto again = std::async(std::launch::async, [&] { return Autoplay(dir, "b", "11"); });
    auto other = std::async(std::launch::async, [&] { return Autoplay(dir, "c", "12"); });
    const GameRun a = first.get(), b = again.get(), c = other.get();
    for (const GameRun* r : {&a, &b, &c}) ASSERT_EQ(r->result.exitCode, 0) << r->result.err;

    const auto summary = nlohmann::json::parse(a.result.out);
    const int64_t earned = summary["money_earned"].get<int64_t>();
    const int64_t spent = summary["money_spent"].get<int64_t>();
    const int64_t money = summary["money"].get<int64_t>();
    EXPECT_GT(earned, 0) << a.result.out;
    EXPECT_GT(summary["meteors_destroyed"].get<int64_t>(), 0) << a.result.out;
    int64_t levels = 0;
    for (const auto& [kind, level] : summary["upgrades"].items()) levels += level.get<int64_t>();
    EXPECT_GT(levels, 0) << a.result.out;
    EXPECT_GT(spent, 0) << a.result.out;
    EXPECT_GE(summary["level"].get<int64_t>(), 2) << a.result.out;
    // Every credit and every purchase accounted for, from a first run's empty balance, and the
    // balance on disk at the end is the one the game held.
    EXPECT_EQ(money, earned - spent) << a.result.out;
    EXPECT_EQ(a.savedMoney, std::to_string(money));
    // Bonuses came and the player went after them: fire, freeze and crystals spawned and
    // collected, a free upgrade granted.
    for (const char* kind : {"fire", "freeze", "crystal"}) {
        SCOPED_TRACE(kind);
        const auto& counts = summary["bonuses"][kind];
        EXPECT_GT(counts["spawned"].get<int64_t>(), 0) << a.result.out;
        EXPECT_GT(counts["collected"].get<int64_t>(), 0) << a.result.out;
        EXPECT_LE(counts["collected"].get<int64_t>(), counts["spawned"].get<int64_t>());
    }
    EXPECT_TRUE(summary["bonuses"]["chest"]["spawned"].is_number_integer()) << a.result.out;
    EXPECT_GE(summary["free_upgrades"].get<int64_t>(), 1) << a.result.out;
    EXPECT_GE(summary["super_laser_runs"].get<int64_t>(), 0) << a.result.out;

    EXPECT_EQ(WithoutWallSeconds(a.result.out), WithoutWallSeconds(b.result.out));
    EXPECT_NE(WithoutWallSeconds(a.result.out), WithoutWallSeconds(c.result.out));
}

// The test services' analytics sink keeps a copy of every event; the program's writes them out
// without allocating. This one only counts, so the count below is the game's own.
class AutoplayInProcessTest : public rb::frame_test::FrameTest {
protected:
    class CountingSink final : public rb::AnalyticsSink {
    public:
        void ReportEvent(std::string_view, const rb::AnalyticsParams&) override { ++events; }
        int64_t events = 0;
    };
    void SetUp() override { previous_ = rb::Services::SetAnalytics(&sink); }
    void TearDown() override { rb::Services::SetAnalytics(previous_); }

    CountingSink sink;

private:
    rb::AnalyticsSink* previous_ = nullptr;
};

rb::game::LuchController* BeamOf(rb::Scene& scene, const char* gunName) {
    rb::GameObject* gun = scene.FindIncludingInactive(gunName);
    rb::GameObject* origin = gun ? gun->FindChild(rb::game::kBeamName) : nullptr;
    return origin ? origin->GetComponent<rb::game::LuchController>() : nullptr;
}

TEST_F(AutoplayInProcessTest, OnceWarmNothingAllocatesWhileAllThreeGunsFire) {
    rb::LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.seed = 5;
    rb::LaunchOptions::Scope scope(options);
    rb::game::BuildGameScene(*engine, options);
    rb::app::StartAutoplay(*engine, options);
    auto* player = engine->GetSystem<rb::app::Autoplay>();
    ASSERT_NE(player, nullptr);

    rb::game::LuchController* beams[3] = {BeamOf(scene(), rb::game::kMainGunName), BeamOf(scene(), rb::game::kLeftGunName),
                                          BeamOf(scene(), rb::game::kRightGunName)};
    for (auto* beam : beams) ASSERT_NE(beam, nullptr);

    StepFrames(300 * 60);  // five minutes: pools, lists and the store's keys have their sizes
    int allThree = 0;
    constexpr int kFrames = 120 * 60;
    const uint64_t before = rb::alloc::Count();
    for (int i = 0; i < kFrames; ++i) {
        engine->Step(kDt);
        allThree += beams[0]->enabledBeam() && beams[1]->enabledBeam() && beams[2]->enabledBeam();
    }
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
    EXPECT_GT(allThree, kFrames / 10);  // the window really had the three guns firing
    EXPECT_GT(player->aimsStarted(), 0);
    EXPECT_GT(player->buyTaps(), 0);
    EXPECT_TRUE(player->autoSwitchFlipped());
    EXPECT_GT(sink.events, 0);
}

}  // namespace
