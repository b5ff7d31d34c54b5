// The pause panel: hidden at start, fading and sliding in and out over 0.25 s, interactive only
// once shown, the timer full when the next wave starts.
#include "platform/tween/tween_system.h"
#include "wave_fixture.h"

namespace rb::game::wave_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST_F(WaveTest, PanelStartsHiddenAndHiddenOnItDoesNothing) {
    Step();
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_FALSE(group()->interactable());
    const int tweens = TweenSystem::Get().ActiveCount();
    indicator()->Hidden();
    EXPECT_FALSE(panel()->activeSelf());
    EXPECT_EQ(TweenSystem::Get().ActiveCount(), tweens);
}

TEST_F(WaveTest, ShowFadesAndSlidesInThenTurnsInteractive) {
    Step();
    const Vec3 rest = indicator()->startPosition();
    indicator()->Show();
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(group()->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(panel()->localPosition().x, rest.x + indicator()->moveDistance());
    EXPECT_EQ(timer()->fillAmount(), 0.0f);
    StepSeconds(0.125);
    EXPECT_GT(group()->alpha(), 0.2f);
    EXPECT_LT(group()->alpha(), 1.0f);
    EXPECT_FALSE(group()->interactable());
    EXPECT_GT(panel()->localPosition().x, rest.x);
    StepSeconds(0.15);
    EXPECT_EQ(group()->alpha(), 1.0f);
    EXPECT_TRUE(group()->interactable());
    EXPECT_FLOAT_EQ(panel()->localPosition().x, rest.x);
    EXPECT_FLOAT_EQ(panel()->localPosition().y, rest.y);
}

TEST_F(WaveTest, TimerIsFullAsTheNextWaveStarts) {
    Step();
    indicator()->SkipTimer();
    StepUntilPanel(true, kTimeWave + 2);
    const double shown = engine.time();
    StepSeconds(kTimePause / 2);
    EXPECT_NEAR(timer()->fillAmount(), 0.5f, 2 * kFrame / kTimePause);
    // Full after the whole pause (to a frame), and still full as the next wave starts.
    signals.clear();
    double fullAt = -1;
    while (signals.empty() && engine.time() - shown < kTimePause + 1) {
        Step();
        if (fullAt < 0 && timer()->fillAmount() >= 1.0f) fullAt = engine.time();
    }
    EXPECT_NEAR(fullAt - shown, kTimePause, 1.5 * kFrame);
    ASSERT_EQ(signals.size(), 1u);
    EXPECT_TRUE(signals[0].on);
    EXPECT_NEAR(signals[0].time - shown, kTimePause, 2 * kFrame);
    EXPECT_FLOAT_EQ(timer()->fillAmount(), 1.0f);
}

TEST_F(WaveTest, ShownAgainRightAfterHidingItStaysShown) {
    Step();
    indicator()->Show();
    StepSeconds(0.5);
    indicator()->Hidden();
    StepSeconds(0.1);
    indicator()->Show();
    StepSeconds(1);
    // The hide's fade-out ended nothing: the panel is up, opaque, in place and usable.
    EXPECT_TRUE(panel()->activeSelf());
    EXPECT_EQ(group()->alpha(), 1.0f);
    EXPECT_TRUE(group()->interactable());
    EXPECT_FLOAT_EQ(panel()->localPosition().x, indicator()->startPosition().x);
}

}  // namespace
}  // namespace rb::game::wave_test
