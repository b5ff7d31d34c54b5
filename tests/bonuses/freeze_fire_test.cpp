// The freeze (the meteors' speed factor and the frost events) and the fire blast (the burn that
// travels outward from the bonus).
#include <algorithm>
#include <limits>

#include "bonuses/bonus_fixture.h"
#include "support/recording_shell.h"

namespace rb::game::bonus_test {
namespace {

// Collects a bonus at once: the hold's effect, as the beam's 0.65 s would run it.
void Collect(BonusClass* bonus) { bonus->StartEffect(); }

struct FreezeSpy : Object {
    std::vector<bool> raised;
    void On(bool status) { raised.push_back(status); }
};

float Speed() { return shared::SpeedController::SpeedSlider(); }

// Two freezes 4 s apart keep the meteors at 40 until 10 s after the first, then bring them back
// to 100 over 1.75 s; the frost goes on twice and off once.
TEST_F(BonusTest, TwoFreezesFourSecondsApartLastUntilSixSecondsAfterTheSecond) {
    FreezeSpy spy;
    shared::IceBonus::FreezeStatus.Add(&spy, &FreezeSpy::On);
    EXPECT_FLOAT_EQ(Speed(), 100);
    Collect(SpawnBonus(Freeze()));
    EXPECT_FLOAT_EQ(Speed(), 40);
    EXPECT_TRUE(shared::IceBonus::isOn);
    StepSeconds(4);
    Collect(SpawnBonus(Freeze(), {1, 4, 0}));
    StepSeconds(5.9f);  // 9.9 s after the first
    EXPECT_FLOAT_EQ(Speed(), 40);
    EXPECT_TRUE(shared::IceBonus::isOn);
    StepSeconds(0.2f);  // 10.1 s
    EXPECT_FALSE(shared::IceBonus::isOn);
    EXPECT_GT(Speed(), 40);
    EXPECT_LT(Speed(), 100);
    StepSeconds(1.0f);
    EXPECT_LT(Speed(), 100);
    StepSeconds(0.7f);  // 11.8 s: the 1.75 s return is over
    EXPECT_FLOAT_EQ(Speed(), 100);
    EXPECT_EQ(spy.raised, (std::vector<bool>{true, true, false}));
    shared::IceBonus::FreezeStatus.Remove(&spy, &FreezeSpy::On);
    const auto events = LevelBonusEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), std::pair<std::string, std::string>{"Ice Bonus", "Killed"}), 2);
}

// A freeze collected while the speed is still coming back sets 40, but the running return keeps
// moving the value towards 100 until its 1.75 s are over; the new freeze still ends 6 s later.
TEST_F(BonusTest, AFreezeDuringTheReturnIsOverrunByTheRunningReturn) {
    Collect(SpawnBonus(Freeze()));
    StepSeconds(6.5f);  // the return runs since 6 s
    const float returning = Speed();
    ASSERT_GT(returning, 40);
    Collect(SpawnBonus(Freeze(), {1, 4, 0}));
    EXPECT_TRUE(shared::IceBonus::isOn);
    StepSeconds(1.3f);  // past the first return's end
    EXPECT_FLOAT_EQ(Speed(), 100);
    EXPECT_TRUE(shared::IceBonus::isOn);  // the frost lasts its own 6 s
    StepSeconds(4.8f);
    EXPECT_FALSE(shared::IceBonus::isOn);
}

// A meteor moves by its speed times the factor: a freeze slows the field to 40 %.
TEST_F(BonusTest, AFreezeSlowsTheMeteorsInFlight) {
    MeteorController* meteor = SpawnMeteor(TypeMeteorit::big, {2, 4, 0});
    const float x0 = meteor->root()->position().x;
    StepSeconds(1);
    const float normal = x0 - meteor->root()->position().x;
    Collect(SpawnBonus(Freeze(), {-2, 4, 0}));
    const float x1 = meteor->root()->position().x;
    StepSeconds(1);
    const float frozen = x1 - meteor->root()->position().x;
    EXPECT_NEAR(frozen, normal * 0.4f, normal * 0.02f);
}

TEST_F(BonusTest, FireWithNoMeteorOnlyShakesSoundsAndReports) {
    const int64_t balance = Balance();
    test::RecordingShell shell;
    auto* fire = SpawnBonus<FireBonus>(Fire());
    ASSERT_NE(fire, nullptr);
    fire->SetShell(shell);
    Collect(fire);
    StepSeconds(1);
    EXPECT_EQ(shell.shakes, 1);
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(LevelBonusEvents(), (std::vector<std::pair<std::string, std::string>>{{"Fire Bonus", "Killed"}}));
}

// Two meteors 5 and 10 units away burn after 0.1 s and 0.2 s: the big one (DefaultMoney 1000)
// gives 500, the small one gives what it still has of its 1000.
TEST_F(BonusTest, TheBurnTravelsOutwardAtFiftyUnitsASecond) {
    HoldMeteors();
    const Vec3 at{0, -3, 0};
    MeteorController* big = SpawnMeteor(TypeMeteorit::big, at + Vec3{3, 4, 0});      // 5 away
    MeteorController* small = SpawnMeteor(TypeMeteorit::minis, at + Vec3{0, 10, 0});  // 10 away
    big->DefaultMoney = 1000;
    big->CountMoney = 5000;
    small->DefaultMoney = 1000;
    small->CountMoney = 700;
    BonusClass* fire = SpawnBonus(Fire(), at);
    const int64_t balance = Balance();
    Collect(fire);
    StepFrames(5);  // 0.083 s
    EXPECT_EQ(big->CountMoney, 5000);
    StepFrames(2);  // 0.117 s
    EXPECT_EQ(big->CountMoney, 4500);
    EXPECT_EQ(Balance(), balance + 500);
    StepFrames(4);  // 0.183 s
    EXPECT_EQ(small->CountMoney, 700);
    EXPECT_FALSE(small->isDestroy);
    StepFrames(2);  // 0.217 s
    EXPECT_TRUE(small->isDestroy);
    EXPECT_EQ(Balance(), balance + 500 + 700);
}

// A meteor that leaves the screen or explodes before the burn reaches it gives nothing.
TEST_F(BonusTest, TheBurnSparesMeteorsGoneBeforeItArrives) {
    HoldMeteors();
    MeteorController* leaving = SpawnMeteor(TypeMeteorit::midle, {0, 9, 0});
    MeteorController* exploding = SpawnMeteor(TypeMeteorit::big, {-4, -2, 0});
    const int64_t leftInExploding = exploding->CountMoney;
    BonusClass* fire = SpawnBonus(Fire(), {0, 2, 0});
    const int64_t balance = Balance();
    Collect(fire);
    exploding->isDestroy = true;
    leaving->root()->SetPosition({-30, 9, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(Balance(), balance);
    EXPECT_EQ(exploding->CountMoney, leftInExploding);
}

TEST(FireBurnAmount, IsAShareOfDefaultMoneyBySizeAndSaturates) {
    struct Case {
        TypeMeteorit type;
        int64_t money, burn;
    } const cases[] = {
        {TypeMeteorit::minis, 1000, 1000},
        {TypeMeteorit::midle, 1000, 750},
        {TypeMeteorit::big, 1000, 500},
        {TypeMeteorit::big, 3, 1},  // truncated toward zero
        {static_cast<TypeMeteorit>(7), 1000, 0},
        {TypeMeteorit::minis, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::max()},
        {TypeMeteorit::midle, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(FireBonus::BurnAmount(c.type, c.money), c.burn);
    }
}

}  // namespace
}  // namespace rb::game::bonus_test
