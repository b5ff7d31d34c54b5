// The simulated player and a flying bonus: it sees one come into reach, puts its finger on it and
// holds the main gun there until it is collected, most of the time but not always.
#include "app/autoplay.h"
#include "bonuses/bonus_fixture.h"
#include "guns/touch_controller.h"

namespace rb::game::bonus_test {
namespace {

class AutoplayChaseTest : public BonusTest {
protected:
    void SetUp() override {
        options.headless = true;
        options.autoplay = true;
        scope = std::make_unique<LaunchOptions::Scope>(options);
        BonusTest::SetUp();
    }
    LaunchOptions options;
    std::unique_ptr<LaunchOptions::Scope> scope;
};

TEST_F(AutoplayChaseTest, ThePlayerGoesAfterMostBonusesInReach) {
    HoldMeteors();
    app::StartAutoplay(*engine, options);
    auto* player = engine->GetSystem<app::Autoplay>();
    ASSERT_NE(player, nullptr);
    int collected = 0;
    constexpr int kBonuses = 12;
    for (int i = 0; i < kBonuses; ++i) {
        // Drifting in from the right edge, high enough for the main gun to reach.
        BonusClass* bonus = SpawnBonus(i % 2 ? Freeze() : Crystal(), {4.2f, 4.5f + 0.2f * static_cast<float>(i % 3), 0});
        for (int f = 0; f < 5 * 60 && !bonus->collected(); ++f) StepFrames(1);
        collected += bonus->collected();
        Quiet();
        StepSeconds(1.5f);  // the finger lifts or moves on
    }
    EXPECT_GE(player->bonusChase().chased(), kBonuses / 2);
    EXPECT_GE(collected, kBonuses / 2);
    // Not every one: with this seed it lets a few pass or lets go too early.
    EXPECT_LT(collected, kBonuses);
}

}  // namespace
}  // namespace rb::game::bonus_test
