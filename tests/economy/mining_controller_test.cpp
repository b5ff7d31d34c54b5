// The money manager: the balance loaded and saved, saturation at the 64-bit limits, the
// counting balance label, and the saves at the 3 s tick, at pause and at quit.
#include <cstdint>
#include <limits>
#include <string>

#include "app/alloc_counter.h"
#include "frame/save_manager.h"
#include "money_fixture.h"

namespace rb::game::money_test {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

TEST_F(MoneyTest, FirstRunShowsZeroAndSavesItAtOnce) {
    Build();
    EXPECT_EQ(balanceLabel()->text(), "$ 0");
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::TotalMoney));
    StepFrames(1);
    EXPECT_EQ(saved(), "0");
    EXPECT_FALSE(services.store.HasUnsavedChanges());  // flushed, not just set
}

TEST_F(MoneyTest, SavedBalanceIsLoadedAndShown) {
    Prefs::SetString(SaveKeys::TotalMoney, "123456");
    Build();
    EXPECT_EQ(money()->GetMoney(false), 123456);
    EXPECT_EQ(balanceLabel()->text(), Hs("$ 123_456"));
}

TEST_F(MoneyTest, BadSavedBalanceReadsZeroAndIsOverwritten) {
    const char* bad[] = {"", "abc", "12x", "+5", " 5", "5 ", "1.5", "1_000", "--1",
                         "9223372036854775808", "-9223372036854775809", "99999999999999999999"};
    for (const char* text : bad) {
        Relaunch();
        Prefs::SetString(SaveKeys::TotalMoney, text);
        Build();
        EXPECT_EQ(money()->GetMoney(true), 0) << '"' << text << '"';
        EXPECT_EQ(money()->GetMoney(false), 0) << '"' << text << '"';
        EXPECT_EQ(balanceLabel()->text(), "$ 0");
        StepFrames(1);
        EXPECT_EQ(saved(), "0") << '"' << text << '"';
    }
    // The limits themselves are fine.
    for (const char* text : {"9223372036854775807", "-9223372036854775808", "-42"}) {
        Relaunch();
        Prefs::SetString(SaveKeys::TotalMoney, text);
        Build();
        EXPECT_EQ(std::to_string(money()->GetMoney(true)), text);
        EXPECT_EQ(std::to_string(money()->GetMoney(false)), text);
    }
    // A key of another type (an int written by some other build) reads 0 too.
    Relaunch();
    Prefs::SetInt(SaveKeys::TotalMoney, 77);
    Build();
    EXPECT_EQ(money()->GetMoney(true), 0);
}

TEST_F(MoneyTest, SumsSaturateAtTheLimits) {
    struct Case {
        int64_t start, add, balance;
    };
    const Case cases[] = {
        {kMax - 5, 10, kMax},
        {kMax, kMax, kMax},
        {kMax, -10, kMax - 10},
        {kMin + 5, -10, kMin},
        {kMin, kMin, kMin},
        {kMin, kMax, -1},
        {-100, 40, -60},
    };
    for (const Case& c : cases) {
        Relaunch();
        SaveManager::SetInt64(SaveKeys::TotalMoney, c.start);
        Build();
        money()->SetMoney(c.add);
        EXPECT_EQ(money()->GetMoney(false), c.balance) << c.start << " + " << c.add;
        money()->SaveScore();
        EXPECT_EQ(money()->GetMoney(true), c.balance);
        StepFrames(30);  // the label counts to the saturated balance without tripping over it
        EXPECT_EQ(balanceLabel()->text(), Balance(c.balance)) << c.start << " + " << c.add;
    }
    // The pending count saturates as well.
    Relaunch();
    Build();
    money()->SetMoney(kMax);
    money()->SetMoney(kMax);
    EXPECT_EQ(money()->pendingCount(), kMax);
}

TEST_F(MoneyTest, EarningsWithinATenthCountOnceToTheSum) {
    Prefs::SetString(SaveKeys::TotalMoney, "2000");
    Build();
    StepFrames(1);
    money()->SetMoney(500);
    money()->SetMoney(500);
    EXPECT_EQ(balanceLabel()->text(), Hs("$ 2_000"));  // nothing shown at once
    const auto shown = Watch(0.5);
    ASSERT_EQ(shown.size(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(shown[i].text, Balance(2000 + 125 * (i + 1))) << i;
    // The refresh at 0.1 s starts the count; the full sum shows 7 x 0.2 / 7 s later (each wait
    // rounded up to whole frames).
    EXPECT_NEAR(shown[0].time, 0.1, 1.5 / 60);
    EXPECT_GE(shown[7].time - shown[0].time, 0.2 - 1e-6);
    EXPECT_LE(shown[7].time - shown[0].time, 0.2 + 7.0 / 60);
    EXPECT_EQ(money()->pendingCount(), 0);

    // A purchase counts down from the old balance.
    money()->SetMoney(-1000);
    EXPECT_EQ(money()->pendingCount(), -1000);
    const auto down = Watch(0.5);
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.front().text, Balance(3000 - 125));
    EXPECT_EQ(down.back().text, Hs("$ 2_000"));
}

TEST_F(MoneyTest, TheLabelCatchesUpWithABurstOfEarnings) {
    Build();
    StepFrames(1);
    int64_t paid = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const int64_t take = (frame * 7919) % 1733 + 1;
        money()->SetMoney(take);
        paid += take;
        StepFrames(1);
    }
    EXPECT_NE(balanceLabel()->text(), Balance(paid));  // still counting at the last payment
    StepFrames(30);
    EXPECT_EQ(money()->GetMoney(false), paid);
    EXPECT_EQ(balanceLabel()->text(), Balance(paid));
}

TEST_F(MoneyTest, SavesEveryThreeSecondsNotPerEarning) {
    Build();
    StepFrames(1);
    money()->SetMoney(700);
    StepFrames(170);  // 2.85 s
    EXPECT_EQ(saved(), "0");
    StepFrames(12);  // past 3 s
    EXPECT_EQ(saved(), "700");
    EXPECT_FALSE(services.store.HasUnsavedChanges());
    money()->SetMoney(50);
    StepFrames(175);
    EXPECT_EQ(saved(), "700");
    StepFrames(10);
    EXPECT_EQ(saved(), "750");
}

TEST_F(MoneyTest, PauseAndQuitSaveAtOnceResumeDoesNot) {
    Build();
    StepFrames(1);
    money()->SetMoney(1234);
    engine->SetApplicationPaused(true);
    EXPECT_EQ(saved(), "1234");
    EXPECT_FALSE(services.store.HasUnsavedChanges());

    money()->SetMoney(1);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(saved(), "1234");

    engine->Quit();
    EXPECT_EQ(saved(), "1235");
    EXPECT_FALSE(services.store.HasUnsavedChanges());

    // The next launch starts from it.
    Relaunch();
    Build();
    EXPECT_EQ(money()->GetMoney(false), 1235);
    EXPECT_EQ(balanceLabel()->text(), Hs("$ 1_235"));
}

TEST_F(MoneyTest, SteadyEarningAllocatesNothing) {
    // A balance whose text keeps its length while it grows, so that no buffer has to.
    SaveManager::SetInt64(SaveKeys::TotalMoney, 500'000'000'000'000'000);
    Build();
    // Warm up: the pool's lists, the label texts and the store's value reach their sizes.
    auto earn = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            if (frame % 5 == 0) {
                const int64_t take = 90'000'000'000 + frame;
                money()->SetMoney(take);
                money()->AddScore(take, {0.5f, 2, 0}, Color::White(), 0.87f, frame % 10 == 0, frame % 20 == 0);
            }
            StepFrames(1);
        }
    };
    earn(600);
    const uint64_t before = alloc::Count();
    earn(600);
    EXPECT_EQ(alloc::Count() - before, 0u);
}

}  // namespace
}  // namespace rb::game::money_test
