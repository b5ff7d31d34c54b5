// The economy's numbers as data: the printed defaults are the scene's own values, a tuning
// reaches the objects before they start, the file is checked name by name (unknown, wrong type,
// out of range, not JSON, too large), and a run with the printed defaults is the run without a
// file, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_binary.h"
#include "bonuses/chest_bonus.h"
#include "economy/new_level_reward.h"
#include "economy/offline_controller.h"
#include "economy/player_level_controller.h"
#include "economy/upgrade_manager.h"
#include "frame/frame_fixture.h"
#include "scene/game_scene.h"
#include "scene/tuning.h"

namespace rb::game {
namespace {

using TuningSceneTest = frame_test::FrameTest;

// Two scenes are built one after the other: the first gets empty options and must match the
// default table, the second gets a tuning. Both loops walk TuningNames(), so a name added to that
// table is checked here without touching the test.
TEST_F(TuningSceneTest, TheDefaultsAreTheScenesValuesAndATuningReachesTheObjects) {
    BuildGameScene(*engine, LaunchOptions{});
    for (const TuningName& n : TuningNames())
        EXPECT_EQ(n.get(engine->scene()), n.defaultValue) << n.name;
    StepFrames(2);

    // Every name set at once to a value of its own, inside its range, and read back.
    LaunchOptions tuned;
    int i = 0;
    for (const TuningName& n : TuningNames()) {
        // Whole names get min + 1 to min + 7, real ones min + 0.25 to min + 1.75. With min 11, i =
        // 0 gives 12 and i = 8 gives 11 + 1 + 1 = 13. The trip through float makes the exact
        // comparison below possible. A name with a range narrower than these offsets would get a
        // value outside it.
        const double v = n.whole ? n.min + 1 + i % 7 : static_cast<double>(static_cast<float>(n.min + 0.25 * (1 + i % 7)));
        tuned.tuning.emplace_back(std::string(n.name), v);
        ++i;
    }
    Relaunch();
    BuildGameScene(*engine, tuned);
    // Checked before a frame is stepped, so the values have to be in the objects by the time the
    // build returns.
    for (const auto& [name, value] : tuned.tuning) EXPECT_EQ(FindTuningName(name)->get(engine->scene()), value) << name;
    StepFrames(2);
    // Read by what the game computes from them, from the first frame on.
    const auto value = [&](std::string_view name) {
        for (const auto& [n, v] : tuned.tuning)
            if (n == name) return v;
        ADD_FAILURE() << name;
        // Written as a double because both returns of the lambda must deduce the same type. The
        // failure is already recorded, so the remaining checks still run.
        return 0.0;
    };
    UpgradeManager* upgrades = UpgradeManager::Single();
    EXPECT_EQ(upgrades->GetXP(), static_cast<int32_t>(value("xp_upgrade_base")));  // at level 0
    EXPECT_EQ(ChestBonus::Prize(7), 7 * static_cast<int32_t>(value("chest_prize_factor")));
    EXPECT_EQ(NewLevelReward::Single()->RewardFactor, static_cast<int32_t>(value("level_reward_factor")));
    // The expected amount is 1000 less FreeSeconds, capped at MostSeconds. With 100 free and a cap
    // of 500, for instance, that is min(900, 500) = 500.
    EXPECT_EQ(OfflineController::AmountFor(1000, 60, OfflineController::Single()->FreeSeconds,
                                           OfflineController::Single()->MostSeconds),
              std::min<int64_t>(1000 - OfflineController::Single()->FreeSeconds, OfflineController::Single()->MostSeconds));
}

TEST(TuningFileTest, EachProblemIsOneLineNamingIt) {
    // Some rows sit on an edge: 1e3 equals 1000 but is still refused for a whole name, and 10 is
    // one below the minimum of 11. The row with a good level_xp_first before a bad level_xp_step
    // shows that an earlier valid entry does not survive a later error.
    const struct {
        const char* text;
        const char* says;  // empty: accepted
    } cases[] = {
        {R"({})", ""},
        {R"({"upgrade_price_growth": 12, "level_xp_first": 150, "crystal_chance": 0})", ""},
        {R"({"meteor_money_random": 0.1})", ""},
        {R"({"level_xp_first": 1e3})", "\"level_xp_first\" must be a whole number"},
        {R"({"level_xp_first": 1.5})", "must be a whole number"},
        {R"({"upgrade_price_base": "30"})", "\"upgrade_price_base\" must be a number"},
        {R"({"upgrade_price_base": true})", "must be a number"},
        {R"({"upgrade_price_base": null})", "must be a number"},
        {R"({"crystal_chance": 100.5})", "\"crystal_chance\" is out of its range 0 to 100"},
        {R"({"crystal_chance": -1})", "out of its range"},
        {R"({"speed_base_tenths": 10})", "out of its range 11 to"},
        {R"({"level_xp_first": 0})", "out of its range"},
        {R"({"level_xp_first": 9999999999})", "out of its range"},
        {R"({"level_xp_first": 12, "level_xp_step": -1})", "\"level_xp_step\" is out of its range"},
        {R"({"upgrade_price_base": 1e300})", "out of its range"},
        {R"({"super_laser_power": 0})", "out of its range"},
        {R"({"no_such_name": 1})", "\"no_such_name\" is not a tuning name"},
        {R"({"Upgrade_Price_Base": 30})", "is not a tuning name"},
        {R"([1, 2])", "is not a JSON object"},
        {R"(30)", "is not a JSON object"},
        {R"({"upgrade_price_base": 30)", "is not JSON"},
        {"", "is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TuningValues values;
        const std::string why = ParseTuning(c.text, values);
        // The empty string needs its own branch: find("") matches at position 0 of any text, so
        // the search below would accept every message.
        if (*c.says == '\0') {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
            EXPECT_EQ(values.size(), 0u);
            EXPECT_EQ(why.find('\n'), std::string::npos);
        }
    }
    // A real value rests in single precision, as the game holds it.
    TuningValues values;
    ASSERT_EQ(ParseTuning(R"({"meteor_money_random": 0.1})", values), "");
    // 0.1f widened to double is about 0.1000000015, not 0.1. The text must still print the short
    // form 0.1 rather than those extra digits.
    EXPECT_EQ(values.at(0).second, static_cast<double>(0.1f));
    EXPECT_NE(TuningText(values).find("\"meteor_money_random\": 0.1,\n"), std::string::npos);

    // The printed defaults read back as themselves.
    TuningValues defaults;
    ASSERT_EQ(ParseTuning(TuningText(), defaults), "");
    EXPECT_EQ(defaults.size(), TuningNames().size());
    EXPECT_EQ(TuningText(defaults), TuningText());
    // Spelling out all the defaults hashes the same as giving no values, so the hash depends on
    // the values in effect and not on which names were listed.
    EXPECT_EQ(TuningHash(defaults), TuningHash({}));
    EXPECT_NE(TuningHash({{"upgrade_price_growth", 12}}), TuningHash({}));
}

TEST(TuningFileTest, TheFileIsSizeLimitedAndMustBeARegularFile) {
    rb::test::TempDir dir;
    TuningValues values;
    const std::string big = dir / "big.json";
    {
        std::ofstream out(big);
        // The braces bring the file to two bytes over the limit. The content is otherwise a valid
        // empty object, so size is the sole reason to refuse it. The inner scope closes the
        // stream, which puts the bytes on disk before the load.
        out << "{" << std::string(kMaxTuningFileBytes, ' ') << "}";
    }
    EXPECT_NE(LoadTuningFile(big, values).find("is larger than 65536 bytes"), std::string::npos);
    EXPECT_NE(LoadTuningFile(dir / "missing.json", values).find("cannot be read"), std::string::npos);
    EXPECT_NE(LoadTuningFile(dir.path().string(), values).find("not a regular file"), std::string::npos);
}

// Drops the real elapsed time, which differs between otherwise identical runs. ordered_json keeps
// the keys in their printed order, so a reordered summary also counts as a difference.
std::string WithoutWallTime(const std::string& summary) {
    auto j = nlohmann::ordered_json::parse(summary);
    j.erase("wall_seconds");
    return j.dump();
}

TEST(TuningProgramTest, ThePrintedDefaultsRunTheSameGameAndAChangeIsNamedInTheSummary) {
    rb::test::TempDir dir;
    const auto printed = rb::test::RunRockbeam({"--print-tuning"});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    EXPECT_EQ(printed.out, TuningText());
    const std::string defaults = dir / "defaults.json", changed = dir / "changed.json", wrong = dir / "wrong.json";
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // the program opens them.
    std::ofstream(defaults) << printed.out;
    std::ofstream(changed) << R"({"upgrade_price_growth": 20, "meteor_xp_small": 50})";
    std::ofstream(wrong) << R"({"upgrade_price_growth": 20, "meteor_xp_tiny": 50})";

    // The seed and the length are fixed, leaving the tuning as the intended difference between
    // runs. Each run has its own data folder, so progress saved by one cannot leak into the next.
    auto run = [&](const char* folder, const std::string& tuning) {
        std::vector<std::string> args = {"--headless", "--autoplay", "--seconds", "240", "--seed", "9",
                                         "--data-dir", dir / folder};
        if (!tuning.empty()) args.insert(args.end(), {"--tuning", tuning});
        return rb::test::RunRockbeam(args);
    };
    const auto plain = run("plain", ""), same = run("same", defaults), other = run("other", changed);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(same.exitCode, 0) << same.err;
    ASSERT_EQ(other.exitCode, 0) << other.err;
    EXPECT_EQ(WithoutWallTime(plain.out), WithoutWallTime(same.out));
    const auto p = nlohmann::json::parse(plain.out), o = nlohmann::json::parse(other.out);
    EXPECT_EQ(p["tuning"], TuningHash({}));
    // Names absent from the changed file count at their defaults, so hashing just the two changed
    // values gives the program's own result.
    EXPECT_EQ(o["tuning"], TuningHash({{"upgrade_price_growth", 20}, {"meteor_xp_small", 50}}));
    EXPECT_NE(p["money_spent"], o["money_spent"]) << "dearer upgrades change the run";

    const auto refused = run("refused", wrong);
    // One misspelt name refuses the whole file, although upgrade_price_growth beside it is valid.
    // The refusal comes before the data folder is created, which the last check relies on.
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("\"meteor_xp_tiny\" is not a tuning name"), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "refused")) << "nothing ran";
}

}  // namespace
}  // namespace rb::game
