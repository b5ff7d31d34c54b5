#pragma once
// The simulated player of `rockbeam --autoplay`: it plays the way a person would, and only
// through the input layer (rb::Input::FeedPointerDown / Move / Up), in the window and headless
// alike. What it looks at is what a person sees on the screen: where the meteors are, whether
// the beam is out, the balance and the prices on the upgrade panel, the auto-mining switch.
//
// What it does:
//   - aims: puts a finger down beside a meteor the main gun can reach, drags it more than 30
//     pixels sideways onto the meteor (that starts aiming) and keeps it on the meteor, moved
//     from world to screen through the main camera, until the meteor is gone; then slides to
//     another one, or lifts the finger now and then;
//   - shops: every few seconds, if the balance covers a price, lifts the finger and taps the
//     buy button of the cheapest upgrade it can afford, after dragging the upgrade row until
//     that button is in view (it finds the button on screen through its RectTransform);
//   - after a while, flips the auto-mining switch on the same way, and from then on rests its
//     finger between aims so the main gun's auto aiming gets its turn.
//
// Every choice comes from its own generator seeded from --seed, so the same seed gives the same
// run. It decides once per frame, at the end of the frame (EngineSystem::EndFrame), and what it
// feeds is applied at the next frame's input stage. Nothing allocates per frame.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/autoplay_adverts.h"
#include "app/autoplay_bonuses.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/rng.h"
#include "platform/services/launch_options.h"

namespace rb {
class RectTransform;
class ScrollRect;
}  // namespace rb

namespace rb::game {
class MeteorController;
}

namespace rb::app {

class Autoplay;

// A side errand of the simulated player (opening the settings, taking a window's reward...),
// in its own file (autoplay_<feature>.cpp) and added in StartAutoplay. While no gesture is under
// way and the player is not after an upgrade or the switch, it asks each errand once a frame, in
// the order they were added; an errand that returns true has taken the frame, so the player
// neither aims nor shops (an errand at work returns true until it is done). An errand taps with
// the player's own finger (LiftFinger first if it is down) and keeps its own generator, seeded
// from the run's seed, so it never shifts the player's own choices.
class AutoplayErrand {
public:
    virtual ~AutoplayErrand() = default;
    virtual bool Step(Autoplay& player, double now) = 0;
};

// The program's hook, for the headless runner and the window alike: call it right after
// BuildGameScene. Starts the simulated player when options.autoplay is set; otherwise nothing.
void StartAutoplay(Engine& engine, const LaunchOptions& options);

class Autoplay final : public EngineSystem {
public:
    // The pointer id of the simulated finger (any id but the mouse's).
    static constexpr int64_t kFinger = 7;

    Autoplay();

    // Seeds its generator from the run's seed and starts playing at the next frame.
    void Begin(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // --- for errands ---
    void AddErrand(std::unique_ptr<AutoplayErrand> errand) { errands_.push_back(std::move(errand)); }
    bool fingerDown() const { return fingerDown_; }
    void LiftFinger() { Lift(); }
    // A tap at a screen point (down and up in two frames), then a few frames of rest.
    void QueueTap(Vec2 at);
    void QueueWaitFrames(int frames) { QueueWait(frames); }

    // --- what it did, for tests and the summary ---
    int64_t aimsStarted() const { return aimsStarted_; }
    int64_t buyTaps() const { return buyTaps_; }
    int64_t scrollDrags() const { return scrollDrags_; }
    bool autoSwitchFlipped() const { return autoFlipped_; }
    const BonusChase& bonusChase() const { return bonusChase_; }

    void EndFrame() override;

private:
    enum class Goal : uint8_t { None, Buy, AutoSwitch, Boost };
    // One fed step of a gesture; a gesture is a few of them, one per frame.
    struct Step {
        enum Op : uint8_t { Down, Move, Up, Wait } op = Wait;
        Vec2 at;
    };

    enum class Reach : uint8_t { Tapped, Working, Unreachable };

    void Think(double now);
    // A sponsor break or the no-connection window on screen: true when it took this frame.
    bool AdvertsOnScreen(double now);
    void Aim(double now);
    // Puts the finger on a flying bonus worth going for (autoplay_bonuses.cpp); false when none.
    bool AimAtBonus(double now);
    void Shop(double now);
    // One move towards tapping `button`: waits for the upgrade row to rest, drags it until the
    // button is in view, then taps it.
    Reach ReachAndTap(RectTransform* button);

    bool Reachable(const game::MeteorController& meteor) const;
    game::MeteorController* ChooseMeteor();
    bool ScreenPoint(const game::MeteorController& meteor, Vec2& out) const;
    RectTransform* CheapestAffordableButton() const;
    RectTransform* AutoSwitchRect() const;
    ScrollRect* UpgradeRow() const;

    void Queue(Step::Op op, Vec2 at = {});
    void QueueWait(int frames);
    void Feed(const Step& s);
    void Lift();

    Random rng_;
    uint64_t seed_ = 0;
    bool playing_ = false;
    std::vector<std::unique_ptr<AutoplayErrand>> errands_;

    // The gesture being played, one step per frame.
    std::array<Step, 64> steps_{};
    int stepCount_ = 0, stepAt_ = 0;

    bool fingerDown_ = false;
    Vec2 finger_;
    Ref<game::MeteorController> target_;

    Goal goal_ = Goal::None;
    int goalTries_ = 0;
    double nextShopAt_ = 0;
    double autoSwitchAt_ = 0;
    double restUntil_ = 0;
    double aimUntil_ = 0;
    bool autoFlipped_ = false;

    AutoplayAdverts adverts_;
    Ref<RectTransform> boost_;

    std::vector<game::MeteorController*> candidates_;
    mutable Ref<ScrollRect> row_;

    BonusChase bonusChase_;
    int64_t aimsStarted_ = 0;
    int64_t buyTaps_ = 0;
    int64_t scrollDrags_ = 0;
};

}  // namespace rb::app
