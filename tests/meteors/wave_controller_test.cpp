// The wave signal: once at start and nothing more by default, then the wave / drain / pause
// cycle after the skip control, with the skip cancelling whatever was pending.
#include "platform/ui/selectable.h"
#include "wave_fixture.h"

namespace rb::game::wave_test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST_F(WaveTest, StartRaisesTrueOnceAndNeverFalse) {
    EXPECT_TRUE(signals.empty());  // not while the scene wakes: at the controller's first frame
    Step();
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].on);
    StepSeconds(60);
    EXPECT_EQ(signals.size(), 1u);
    EXPECT_FALSE(controller()->IsInvoking());
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_FALSE(WaveController::WaveEnable);
}

TEST_F(WaveTest, SkipStartsACycleThatRepeatsByItself) {
    Step();
    signals.clear();
    const double t0 = engine.time();
    indicator()->SkipTimer();
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].on);

    // Wave of 4 s, an empty field, 1 s settling, a pause of 3 s, the next wave.
    StepSeconds(2 * (kTimeWave + 1 + kTimePause) + 0.5);
    ASSERT_EQ(signals.size(), 5u);
    const double period = kTimeWave + 1 + kTimePause;
    const bool on[] = {true, false, true, false, true};
    const double at[] = {0, kTimeWave, period, period + kTimeWave, 2 * period};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(signals[i].on, on[i]) << i;
        EXPECT_NEAR(signals[i].time - t0, at[i], 2 * kFrame) << i;
    }
}

TEST_F(WaveTest, ThePauseWaitsForTheFieldToEmpty) {
    Step();
    indicator()->SkipTimer();
    AddMeteor(true);
    AddMeteor(false);
    StepSeconds(kTimeWave + 0.1);
    ASSERT_FALSE(signals.back().on);
    StepSeconds(3);
    EXPECT_FALSE(panel()->activeSelf());  // meteors still in play
    MeteorController::MeteorsCurrent.Get().clear();
    StepSeconds(1.5);
    EXPECT_FALSE(panel()->activeSelf());  // one still outside the view
    MeteorController::MeteorsOutside.Get().clear();
    const double empty = engine.time();
    const double shown = StepUntilPanel(true, 3);
    ASSERT_TRUE(panel()->activeSelf());
    // Checked every 0.15 s, then 1 s of settling.
    EXPECT_GE(shown - empty, 1.0 - kFrame);
    EXPECT_LE(shown - empty, 1.15 + 2 * kFrame);
    EXPECT_FALSE(signals.back().on);  // still off through the pause
}

TEST_F(WaveTest, SkipDuringThePauseStartsTheWaveAndCancelsThePendingOne) {
    Step();
    indicator()->SkipTimer();
    StepUntilPanel(true, kTimeWave + 2);
    ASSERT_TRUE(panel()->activeSelf());
    StepSeconds(1);
    signals.clear();
    const double skip = engine.time();
    panel()->FindChild(kWaveSkipButtonName)->GetComponent<Button>()->Press();
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].on);
    EXPECT_FALSE(group()->interactable());
    // Out over 0.25 s, then off.
    StepSeconds(0.2);
    EXPECT_TRUE(panel()->activeSelf());
    StepSeconds(0.1);
    EXPECT_FALSE(panel()->activeSelf());
    // Nothing from the cancelled pause: the next signal is this wave's end.
    StepSeconds(kTimeWave + 0.1);
    ASSERT_EQ(signals.size(), 2u);
    EXPECT_FALSE(signals[1].on);
    EXPECT_NEAR(signals[1].time - skip, kTimeWave, 2 * kFrame);
}

TEST_F(WaveTest, SkipDuringTheDrainLeavesNoStaleCheck) {
    Step();
    indicator()->SkipTimer();
    AddMeteor(true);
    StepSeconds(kTimeWave + 0.5);  // draining
    indicator()->SkipTimer();
    ClearMeteors();
    signals.clear();
    // A stale check would see the empty field now and open the pause within 1.15 s.
    StepSeconds(kTimeWave - 0.1);
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_TRUE(signals.empty());
}

TEST_F(WaveTest, StartWaveWhileSpawningRaisesTrueAgain) {
    Step();
    controller()->StartWave();
    controller()->StartWave();
    ASSERT_EQ(signals.size(), 3u);
    for (const Signal& s : signals) EXPECT_TRUE(s.on);
    // The second call restarted the wave timer: one end, TimeWave after it.
    StepSeconds(kTimeWave + 0.1);
    ASSERT_EQ(signals.size(), 4u);
    EXPECT_FALSE(signals[3].on);
}

}  // namespace
}  // namespace rb::game::wave_test
