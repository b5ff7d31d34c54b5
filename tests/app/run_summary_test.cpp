// The one registration point for headless figures: order, replacement, the runner's own keys,
// and the reset at every new Engine.
#include <gtest/gtest.h>

#include "app/headless_main.h"
#include "platform/core/log.h"
#include "platform/services/run_summary.h"

namespace {

// Lists the keys in the object's own order, which for ordered_json is the order of insertion.
std::vector<std::string> Keys(const nlohmann::ordered_json& j) {
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    return keys;
}

class RunSummaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages above or below Info are collected in logged_, so a test can count the
        // complaints it caused. The sink captures this fixture and must not outlive it.
        previous_ = rb::Log::SetSink([this](rb::LogLevel level, std::string_view m) {
            if (level != rb::LogLevel::Info) logged_.emplace_back(m);
        });
    }
    void TearDown() override {
        // Puts the former sink back before the fixture is destroyed, as the collecting one would
        // write into a dead logged_.
        rb::Log::SetSink(previous_);
        // Figures may capture locals of a test body by reference, as "money" does, so none may
        // stay registered once the test is over.
        rb::RunSummary::Clear();
    }
    rb::Log::Sink previous_;
    std::vector<std::string> logged_;
    // At 60 frames a second, 600 frames make the 10.0 seconds expected below.
    rb::app::HeadlessStats stats_{.frames = 600, .steadyFrames = 480, .steadyAllocations = 0, .wallSeconds = 0.5};
};

TEST_F(RunSummaryTest, FiguresFollowTheBaseKeysInTheOrderAdded) {
    rb::Engine engine;
    int64_t money = 10;
    rb::RunSummary::Add("money", [&] { return nlohmann::json(money); });
    rb::RunSummary::Add("level", [] { return nlohmann::json(3); });
    // A plain json object sorts its keys, so this one prints "a" before "z", while the outer
    // summary keeps the order of adding.
    rb::RunSummary::Add("auto", [] { return nlohmann::json{{"z", 1}, {"a", true}}; });
    money = 250;  // figures are read when the summary is made, not when they are added

    const auto summary = rb::app::HeadlessSummary(stats_, 9);
    EXPECT_EQ(Keys(summary), (std::vector<std::string>{"seconds", "frames", "wall_seconds", "seed",
                                                       "allocations_per_frame", "money", "level", "auto"}));
    EXPECT_EQ(summary.dump(),
              R"({"seconds":10.0,"frames":600,"wall_seconds":0.5,"seed":9,"allocations_per_frame":0.0,)"
              R"("money":250,"level":3,"auto":{"a":true,"z":1}})");
    EXPECT_TRUE(logged_.empty());
}

TEST_F(RunSummaryTest, AddingAKeyAgainReplacesItInPlace) {
    rb::Engine engine;
    rb::RunSummary::Add("a", [] { return nlohmann::json(1); });
    rb::RunSummary::Add("b", [] { return nlohmann::json(2); });
    rb::RunSummary::Add("a", [] { return nlohmann::json(3); });
    EXPECT_EQ(rb::RunSummary::Count(), 2u);
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    rb::RunSummary::AppendTo(out);
    EXPECT_EQ(out.dump(), R"({"a":3,"b":2})");
    // The replacement is accepted but not silent: the second "a" logs one message that is not
    // Info.
    EXPECT_EQ(logged_.size(), 1u);
}

TEST_F(RunSummaryTest, AFigureAddedAfterAKeyTakesTheNextPlaceOrTheLastWhenTheKeyIsMissing) {
    rb::Engine engine;
    rb::RunSummary::Add("a", [] { return nlohmann::json(1); });
    rb::RunSummary::Add("d", [] { return nlohmann::json(4); });
    // The last argument names the key to follow. From a, d the list becomes a, b, d, then a, b, c,
    // d. The unknown "nobody" sends "e" to the end, and the second "a" ignores its "e" and stays
    // first.
    rb::RunSummary::Add("b", [] { return nlohmann::json(2); }, "a");
    rb::RunSummary::Add("c", [] { return nlohmann::json(3); }, "b");
    rb::RunSummary::Add("e", [] { return nlohmann::json(5); }, "nobody");
    rb::RunSummary::Add("a", [] { return nlohmann::json(0); }, "e");  // a replacement keeps its place
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    rb::RunSummary::AppendTo(out);
    EXPECT_EQ(out.dump(), R"({"a":0,"b":2,"c":3,"d":4,"e":5})");
}

TEST_F(RunSummaryTest, TheRunnersOwnKeysAndEmptyEntriesCannotBeTaken) {
    rb::Engine engine;
    rb::RunSummary::Add("frames", [] { return nlohmann::json("mine"); });
    rb::RunSummary::Add("", [] { return nlohmann::json(1); });
    rb::RunSummary::Add("nothing", nullptr);
    const auto summary = rb::app::HeadlessSummary(stats_, 1);
    EXPECT_EQ(summary["frames"].get<int64_t>(), 600);
    // Only the five base keys are left, and each of the three refused calls has logged one
    // message.
    EXPECT_EQ(summary.size(), 5u);
    EXPECT_EQ(logged_.size(), 3u);
}

TEST_F(RunSummaryTest, EveryNewEngineStartsWithNoFigures) {
    {
        rb::Engine engine;
        rb::RunSummary::Add("meteors", [] { return nlohmann::json(7); });
        EXPECT_EQ(rb::RunSummary::Count(), 1u);
    }
    rb::Engine next;
    // Read with the new engine already running, so it holds whether figures go when an engine ends
    // or when one starts.
    EXPECT_EQ(rb::RunSummary::Count(), 0u);
    EXPECT_EQ(rb::app::HeadlessSummary(stats_, 1).size(), 5u);

    rb::RunSummary::Add("meteors", [] { return nlohmann::json(7); });
    // Clear also works in the middle of an engine's life, with no new engine needed.
    rb::RunSummary::Clear();
    EXPECT_EQ(rb::RunSummary::Count(), 0u);
}

}  // namespace
