// Counting texts (ChangeNumberIncrease): the steps shown, their timing on the game clock, the
// final value always exact, one count per widget, and no allocation once warmed up.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "app/alloc_counter.h"
#include "economy/extensions.h"
#include "economy/number_counter.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace rb::game {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class NumberCounterTest : public ::testing::Test {
protected:
    NumberCounterTest() {
        object = engine.scene().CreateObject("Label");
        text = object->AddComponent<Text>();
        text->SetText("start");
    }

    struct Shown {
        double time;  // game seconds after the call
        std::string text;
    };
    // Starts a count now and records every new text it shows, for `seconds` of game time.
    std::vector<Shown> Count(int64_t from, int64_t to, float time, int32_t steps, double seconds = 1.0) {
        const double t0 = engine.time();
        std::vector<Shown> out;
        std::string last = text->text();
        Extensions::ChangeNumberIncrease(text, from, to, time, "$ ", "", steps);
        if (text->text() != last) out.push_back({0.0, last = text->text()});
        while (engine.time() - t0 < seconds) {
            engine.Step(kDt);
            if (text->text() != last) out.push_back({engine.time() - t0, last = text->text()});
        }
        return out;
    }
    static std::string D(int64_t v) { return "$ " + Extensions::GetThiusendString(v); }

    Engine engine;
    GameObject* object = nullptr;
    Text* text = nullptr;
};

TEST_F(NumberCounterTest, EightStepsOfAThousandEndOnTheExactValue) {
    const auto shown = Count(5000, 6000, 0.2f, 8);
    ASSERT_EQ(shown.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shown[i].text, D(5000 + 125 * (i + 1))) << i;
    EXPECT_EQ(shown[0].time, 0.0);  // the first step at once
    // 0.2 / 7 s apart, each wait rounded up to whole frames.
    const double step = 0.2 / 7;
    for (int i = 1; i < 8; ++i) {
        EXPECT_GE(shown[i].time, i * step - 1e-6) << i;
        EXPECT_LE(shown[i].time, i * (step + kDt) + 1e-6) << i;
    }
}

TEST_F(NumberCounterTest, SmallChangesCountOneByOne) {
    // A change of 3: three steps 0.1 s apart.
    auto shown = Count(10, 13, 0.2f, 8);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].text, D(11));
    EXPECT_EQ(shown[1].text, D(12));
    EXPECT_EQ(shown[2].text, D(13));
    EXPECT_NEAR(shown[1].time, 0.1, kDt + 1e-6);
    EXPECT_NEAR(shown[2].time, 0.2, 2 * kDt + 1e-6);

    // A change of 1 shows the new value at once.
    shown = Count(13, 14, 0.2f, 8);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, D(14));
    EXPECT_EQ(shown[0].time, 0.0);
}

TEST_F(NumberCounterTest, CountsDownAfterAPurchase) {
    const auto shown = Count(1000, 0, 0.2f, 8);
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown[0].text, D(875));
    EXPECT_EQ(shown[6].text, D(125));
    EXPECT_EQ(shown[7].text, D(0));
}

TEST_F(NumberCounterTest, NothingToCountShowsTheValueOneFrameLater) {
    struct Case {
        int64_t from, to;
        int32_t steps;
    };
    for (const Case c : {Case{5, 5, 8}, Case{0, 100, 0}, Case{0, 100, -3}}) {
        text->SetText("start");
        const auto shown = Count(c.from, c.to, 0.2f, c.steps, 0.5);
        ASSERT_EQ(shown.size(), 1u) << c.from << "->" << c.to << " in " << c.steps;
        EXPECT_EQ(shown[0].text, D(c.to));
        EXPECT_NEAR(shown[0].time, kDt, 1e-6);
    }
}

TEST_F(NumberCounterTest, ZeroTimeStepsAFrameApart) {
    const auto shown = Count(0, 4, 0.0f, 8, 0.5);
    ASSERT_EQ(shown.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(shown[i].time, i * kDt, 1e-6) << i;
    EXPECT_EQ(shown[3].text, D(4));
}

TEST_F(NumberCounterTest, ANewCountStopsTheOneRunning) {
    Extensions::ChangeNumberIncrease(text, 0, 1'000'000, 1.0f, "$ ", "", 8);
    engine.Step(kDt);
    const auto shown = Count(7, 8, 0.2f, 8, 2.0);
    ASSERT_EQ(shown.size(), 1u);  // nothing of the first count after it was replaced
    EXPECT_EQ(shown[0].text, D(8));
    ASSERT_NE(NumberCounter::For(text), nullptr);
    EXPECT_FALSE(NumberCounter::For(text)->counting());
    int counters = 0;
    for (auto& c : object->components()) counters += dynamic_cast<NumberCounter*>(c.get()) != nullptr;
    EXPECT_EQ(counters, 1);
}

TEST_F(NumberCounterTest, TheWholeRangeCountsWithoutOverflow) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    // The difference saturates at INT64_MAX, so eight steps cover only half the way and the
    // ninth text jumps to the end.
    auto shown = Count(kMin, kMax, 0.2f, 8);
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[0].text, D(kMin + kMax / 8));
    EXPECT_EQ(shown.back().text, D(kMax));
    shown = Count(kMax, kMin, 0.2f, 8);
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown.back().text, D(kMin));
    // Above 2^24 the float-sized steps are rounded, but the last text is exact.
    shown = Count(0, 123'456'789'123, 0.2f, 15);
    EXPECT_EQ(shown.back().text, D(123'456'789'123));
}

TEST_F(NumberCounterTest, SwitchingTheWidgetOffEndsOnTheFinalText) {
    Extensions::ChangeNumberIncrease(text, 0, 800, 1.0f, "$ ", "", 8);
    engine.Step(kDt);
    EXPECT_EQ(text->text(), D(100));
    object->SetActive(false);
    EXPECT_EQ(text->text(), D(800));

    // Started while off: the final text at once, and nothing later.
    Extensions::ChangeNumberIncrease(text, 0, 50, 1.0f, "", " left", 8);
    EXPECT_EQ(text->text(), "50 left");
    for (int i = 0; i < 60; ++i) engine.Step(kDt);
    EXPECT_EQ(text->text(), "50 left");
}

TEST_F(NumberCounterTest, CountingAllocatesNothingOnceWarm) {
    Count(0, 20'000'000'000, 0.2f, 8, 0.3);  // adds the counter, grows the buffers
    const uint64_t before = alloc::Count();
    int64_t value = 20'000'000'000;
    for (int round = 0; round < 20; ++round) {
        Extensions::ChangeNumberIncrease(text, value, value + 987'654'321'000, 0.2f, "$ ", "", 8);
        value += 987'654'321'000;
        for (int i = 0; i < 20; ++i) engine.Step(kDt);
    }
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(text->text(), D(value));
}

}  // namespace
}  // namespace rb::game
