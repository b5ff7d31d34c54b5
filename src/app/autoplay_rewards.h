#pragma once
// The simulated player's reward windows and absences (see autoplay.h for the player itself).
//
// Reward windows: when the offline earnings window or the level-up reward window is open and
// takes touches, the player reads it for a moment (0.6 to 2.5 s) and taps "Collect", or now and
// then the "x2" button when it is shown (a rewarded video); if a video ends without its reward
// the window is still open and it collects after all. The chest's prize window is pressed for
// its video most times, closed sometimes, and sometimes left to close by itself. While the
// offline or level window is open the player does not aim (the window covers the field).
//
// Sponsor breaks (the rewarded videos): watched until the reward is earned, then closed; now and
// then (15 %) skipped early. The no-connection window (x2 pressed without a network) is read and
// closed.
//
// Absences: every few minutes of play (90 to 240 s), when no window is open, it presses the back
// key, which sends the game to the background. Only where something brings the game back: the
// headless runner (AbsenceRunner below). In the window the game would just stay minimised.
//
// Every choice comes from the player's own generator (seeded by the caller), so a seed plays
// the same game. It taps a button only when nothing else on screen (the settings window, an
// advert) would take the touch first; whoever owns that deals with it. Nothing allocates per
// frame.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/autoplay.h"
#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/rng.h"
#include "platform/ui/pointer_event.h"

namespace rb {
class RectTransform;
}

namespace rb::game {
class NewLevelReward;
class OfflineController;
class PrizeController;
}  // namespace rb::game

namespace rb::app {

class AutoplayRewards {
public:
    struct Action {
        enum class Kind : uint8_t {
            None,  // nothing to do about rewards: play on
            Wait,  // a window covers the field: lift the finger and do nothing else
            Tap,   // tap `at` (screen pixels)
            Back,  // press the back key
        } kind = Kind::None;
        Vec2 at;
    };

    void Begin(uint64_t seed);
    // What to do this frame. Asking again without Performed() gives the same answer, so a caller
    // that must first lift its finger can come back to it.
    Action Decide(double now);
    // The caller did what Decide asked.
    void Performed(const Action& action, double now);

    int64_t collects() const { return collects_; }
    int64_t doubles() const { return doubles_; }
    int64_t prizeVideos() const { return prizeVideos_; }
    int64_t prizeCloses() const { return prizeCloses_; }
    int64_t leaves() const { return leaves_; }

private:
    enum class Open : uint8_t { None, Offline, Level, Prize };
    enum class Plan : uint8_t { Collect, Double, PrizeVideo, PrizeClose, PrizeLeave };

    Open FindOpenWindow() const;
    RectTransform* Target(Open window, Plan plan) const;
    void FindWindows() const;
    // Whether a tap at `at` reaches `button` (nothing over it takes the touch first).
    bool OnTop(const RectTransform& button, Vec2 at);

    Random rng_;
    bool playing_ = false;
    Open seen_ = Open::None;
    Plan plan_ = Plan::Collect;
    double actAt_ = 0;
    double nextLeaveAt_ = 0;
    bool doubled_ = false;  // x2 was tried on the window now open
    bool breakSeen_ = false, skipBreak_ = false;
    double breakActAt_ = 0;
    bool noticeSeen_ = false;
    double noticeActAt_ = 0;

    mutable Ref<game::OfflineController> offline_;
    mutable Ref<game::NewLevelReward> level_;
    mutable Ref<game::PrizeController> prize_;
    mutable Ref<RectTransform> noConnectionClose_;
    mutable double nextSearchAt_ = -1;
    std::vector<RaycastResult> hits_;

    int64_t collects_ = 0, doubles_ = 0, prizeVideos_ = 0, prizeCloses_ = 0, leaves_ = 0;
};

// The player's errand that plays AutoplayRewards with its finger and the back key.
std::unique_ptr<AutoplayErrand> MakeRewardsErrand(uint64_t seed);

// The headless runner's side of an absence: it becomes the device's "send to background", and
// between two frames brings the game back after an absence drawn from its seed (2 minutes to
// 4 hours, more often short): the application is paused, the device clock moves on by the
// absence, and the application resumes, as a phone does when the player comes back.
class AbsenceRunner {
public:
    explicit AbsenceRunner(uint64_t seed);
    ~AbsenceRunner();
    AbsenceRunner(const AbsenceRunner&) = delete;
    AbsenceRunner& operator=(const AbsenceRunner&) = delete;

    // Whether a runner is there to bring the game back (the simulated player leaves only then).
    static bool Active();

    // Call between frames: if the game was sent to the background, the absence happens now.
    void AfterFrame(Engine& engine);

    int64_t absences() const { return absences_; }
    int64_t awaySeconds() const { return awaySeconds_; }

private:
    Random rng_;
    int64_t absences_ = 0;
    int64_t awaySeconds_ = 0;
};

}  // namespace rb::app
