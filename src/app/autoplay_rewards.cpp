/*
 * Plays a person's part with reward windows, sponsor breaks and the no-connection notice, and
 * stages the absences of a run. Each step, Decide looks at the screen and names one action, the
 * errand feeds it to the player, and Performed then moves the timers and counters on; without that
 * last call the same action would come back next step. A back press can reach the device's
 * background handler, which only raises a flag; AbsenceRunner takes the flag after the frame,
 * pauses the engine, advances the clock and resumes.
 */
#include "app/autoplay_rewards.h"

#include <cmath>

#include "bonuses/prize_controller.h"
#include "economy/new_level_reward.h"
#include "economy/offline_controller.h"
#include "frame/constant.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/animator.h"
#include "platform/services/device.h"
#include "platform/services/services.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "scene/ads_objects.h"

namespace rb::app {
namespace {

// How long a person looks at a window before pressing, and how long a press is given to work
// before it is tried again (a window that was still animating ignores the tap).
constexpr float kReadMin = 0.6f, kReadMax = 2.5f;
constexpr float kRetrySeconds = 1.5f;
// After x2 a video plays: the window is left alone meanwhile.
constexpr float kVideoSeconds = 12.0f;
constexpr float kDoubleChance = 0.35f;
constexpr float kPrizeVideoChance = 0.6f, kPrizeCloseChance = 0.5f;
constexpr float kLeaveMin = 90, kLeaveMax = 240;
constexpr float kSkipChance = 0.15f;
// The windows are looked for at most this often until they are found.
constexpr double kSearchSeconds = 1.0;

bool Usable(const RectTransform* rect) { return rect && rect->owner()->activeInHierarchy(); }

// A group still fading in or out fails the alpha test, so a tap is not spent on a window in
// transition.
bool TakesTouches(const CanvasGroup* group) {
    return group && group->interactable() && group->blocksRaycasts() && group->alpha() > 0.99f;
}

// The salt gives the player and the absence runner separate random streams from one run seed, so
// draws in one do not shift the other. The arithmetic relies on unsigned wrap-around.
uint64_t Mix(uint64_t seed, uint64_t salt) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * salt;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Set by the device's background handler, taken by the runner after the frame.
bool g_sentAway = false;
AbsenceRunner* g_runner = nullptr;

// Only raises the flag: the pause and clock jump wait for AfterFrame instead of happening in the
// middle of a frame.
void SendAway() { g_sentAway = true; }

}  // namespace

// --- the player ---

void AutoplayRewards::Begin(uint64_t seed) {
    rng_.Seed(Mix(seed, 0x12EC));
    // Room made up front, as OnTop refills this list on each check.
    hits_.reserve(16);
    playing_ = true;
    nextLeaveAt_ = rng_.Range(60.0f, 150.0f);
}

void AutoplayRewards::FindWindows() const {
    if (!Engine::HasCurrent()) return;
    const double now = Engine::Current().time();
    // Once all four are held no search runs; should one of them come back empty later, searching
    // resumes at the same limited rate.
    if (offline_.Get() && level_.Get() && prize_.Get() && noConnectionClose_.Get()) return;
    if (now < nextSearchAt_) return;
    nextSearchAt_ = now + kSearchSeconds;
    Scene& scene = CurrentScene();
    if (!offline_.Get()) offline_ = scene.FindObjectOfType<game::OfflineController>(true);
    if (!level_.Get()) level_ = scene.FindObjectOfType<game::NewLevelReward>(true);
    if (!prize_.Get()) prize_ = scene.FindObjectOfType<game::PrizeController>(true);
    if (!noConnectionClose_.Get())
        if (GameObject* close = scene.FindIncludingInactive(game::kNoConnectionCloseName))
            noConnectionClose_ = close->GetComponent<RectTransform>();
}

// Reports the first match in the order level, offline, prize. A window counts only while it has
// something to give and is fully shown, so one that is still appearing reads as None and Decide's
// reading delay starts when it is ready.
AutoplayRewards::Open AutoplayRewards::FindOpenWindow() const {
    FindWindows();
    if (const game::NewLevelReward* level = level_.Get()) {
        const GameObject* window = level->Window.Get();
        if (window && window->activeInHierarchy() && level->collect() > 0 && TakesTouches(level->FadeWindow.Get()))
            return Open::Level;
    }
    if (const game::OfflineController* offline = offline_.Get()) {
        const GameObject* box = offline->BoxWindow.Get();
        if (box && box->activeInHierarchy() && offline->plusMining() > 0 && TakesTouches(offline->MiningWindow.Get()))
            return Open::Offline;
    }
    if (const game::PrizeController* prize = prize_.Get()) {
        const Animator* animator = prize->MainAnimation.Get();
        if (prize->owner()->activeInHierarchy() && prize->countPrize() > 0 && animator && animator->IsInState("Shown"))
            return Open::Prize;
    }
    return Open::None;
}

// May return null or an inactive button, so callers pass the result through Usable. Any plan other
// than Double means the collect button, and any plan other than PrizeVideo means the prize's close
// button.
RectTransform* AutoplayRewards::Target(Open window, Plan plan) const {
    switch (window) {
        case Open::Offline: {
            const game::OfflineController* c = offline_.Get();
            if (!c) return nullptr;
            return plan == Plan::Double ? c->DoubleButton.Get() : c->CollectButton.Get();
        }
        case Open::Level: {
            const game::NewLevelReward* c = level_.Get();
            if (!c) return nullptr;
            return plan == Plan::Double ? c->DoubleButton.Get() : c->CollectButton.Get();
        }
        case Open::Prize: {
            const game::PrizeController* c = prize_.Get();
            if (!c) return nullptr;
            return plan == Plan::PrizeVideo ? c->GetButton.Get() : c->CloseButton.Get();
        }
        case Open::None: break;
    }
    return nullptr;
}

bool AutoplayRewards::OnTop(const RectTransform& button, Vec2 at) {
    rb::EventSystem* events = game::Constant::EventSystemComponent();
    if (!events || !events->isActiveAndEnabled()) return false;
    hits_.clear();
    events->RaycastAll(at, hits_);
    if (hits_.empty()) return false;
    // The hit may be a child of the button, such as its label, so the walk goes up the parents
    // until it meets the button or runs out.
    for (const GameObject* g = hits_.front().gameObject; g; g = g->parent())
        if (g == button.owner()) return true;
    return false;
}

// Goes from what lies on top downwards: break, notice, reward window, then leaving the game.
// Random choices are made when something is first seen and kept in members, so asking again while
// waiting does not draw anew.
AutoplayRewards::Action AutoplayRewards::Decide(double now) {
    if (!playing_) return {};
    // A sponsor break on screen: watched to the end and closed, or now and then skipped.
    if (SponsorBreak* ad = SponsorBreak::OnScreen()) {
        if (!breakSeen_) {
            breakSeen_ = true;
            skipBreak_ = rng_.Value() < kSkipChance;
            breakActAt_ = now + rng_.Range(kReadMin, kReadMax);
        }
        // With the reward not yet earned and no wish to skip there is no button, and the player
        // waits.
        RectTransform* button = ad->rewardEarned() ? ad->closeButton() : skipBreak_ ? ad->skipButton() : nullptr;
        if (now < breakActAt_ || !Usable(button)) return {Action::Kind::Wait, {}};
        return {Action::Kind::Tap, button->ScreenRect().center()};
    }
    breakSeen_ = false;
    // The no-connection window (an x2 pressed without a network): read, then closed.
    if (RectTransform* close = noConnectionClose_.Get(); Usable(close) && OnTop(*close, close->ScreenRect().center())) {
        if (!noticeSeen_) {
            noticeSeen_ = true;
            noticeActAt_ = now + rng_.Range(kReadMin, kReadMax);
        }
        if (now < noticeActAt_) return {Action::Kind::Wait, {}};
        return {Action::Kind::Tap, close->ScreenRect().center()};
    }
    noticeSeen_ = false;
    const Open open = FindOpenWindow();
    // Closing a window sets seen_ to None, so the same kind opening again gets a fresh plan. A
    // sponsor break returns before this point, so a window that was doubled keeps its plan and
    // doubled_ through the video.
    if (open != seen_) {
        // A window (or none) the player has not looked at yet: it makes up its mind once.
        seen_ = open;
        doubled_ = false;
        actAt_ = now + rng_.Range(kReadMin, kReadMax);
        if (open == Open::Prize) {
            // The second draw happens only when the first fails: 0.6 take the video, 0.4 * 0.5 =
            // 0.2 close the window, and the remaining 0.2 leave it alone.
            plan_ = rng_.Value() < kPrizeVideoChance ? Plan::PrizeVideo
                    : rng_.Value() < kPrizeCloseChance ? Plan::PrizeClose
                                                       : Plan::PrizeLeave;
        } else {
            plan_ = rng_.Value() < kDoubleChance ? Plan::Double : Plan::Collect;
        }
    }
    // The offline and level windows hold the player with Wait until they are dealt with; a prize
    // returns no action meanwhile, so play goes on around it.
    const bool covers = open == Open::Offline || open == Open::Level;
    if (open == Open::None) {
        // Without a runner nothing would bring the game back, so the back key is pressed only
        // while one exists.
        if (AbsenceRunner::Active() && now >= nextLeaveAt_) return {Action::Kind::Back, {}};
        return {};
    }
    if (now < actAt_ || plan_ == Plan::PrizeLeave) return covers ? Action{Action::Kind::Wait, {}} : Action{};
    // A local copy: falling back to another button here leaves plan_ as it was drawn.
    Plan plan = plan_;
    // No video to double with (or it was tried already): the plain collect.
    if (plan == Plan::Double && (doubled_ || !Usable(Target(open, Plan::Double)))) plan = Plan::Collect;
    if (plan == Plan::PrizeVideo && !Usable(Target(open, plan))) plan = Plan::PrizeClose;
    RectTransform* button = Target(open, plan);
    if (!Usable(button)) return covers ? Action{Action::Kind::Wait, {}} : Action{};
    const Vec2 at = button->ScreenRect().center();
    // Something over the window (another window, an advert) is dealt with first, by whoever
    // owns it.
    if (!OnTop(*button, at)) return {};
    return {Action::Kind::Tap, at};
}

// Must follow the Decide that gave the action, within the same step, since it reads the state
// Decide left to tell what was tapped.
void AutoplayRewards::Performed(const Action& action, double now) {
    if (action.kind == Action::Kind::Back) {
        ++leaves_;
        nextLeaveAt_ = now + rng_.Range(kLeaveMin, kLeaveMax);
        return;
    }
    if (action.kind != Action::Kind::Tap) return;
    // The tap went to the break or the notice, so the window's plan and counters stay untouched.
    if (breakSeen_ || noticeSeen_) {
        breakActAt_ = noticeActAt_ = now + kRetrySeconds;
        return;
    }
    // If the window is still there after 1.5 seconds it is tapped again and counted again, so the
    // counters hold presses, not windows.
    actAt_ = now + kRetrySeconds;
    switch (plan_) {
        case Plan::Double:
            // Repeats the test from Decide to tell a real x2 press from a Double plan that fell
            // back to collect.
            if (!doubled_ && Usable(Target(seen_, Plan::Double))) {
                doubled_ = true;
                ++doubles_;
                actAt_ = now + kVideoSeconds;
            } else {
                ++collects_;
            }
            break;
        case Plan::Collect: ++collects_; break;
        case Plan::PrizeVideo:
            ++prizeVideos_;
            actAt_ = now + kVideoSeconds;
            // Should the video end without its reward, the window is closed after all.
            plan_ = Plan::PrizeClose;
            break;
        case Plan::PrizeClose: ++prizeCloses_; break;
        case Plan::PrizeLeave: break;
    }
}

// --- the errand ---

namespace {

class RewardsErrand final : public AutoplayErrand {
public:
    explicit RewardsErrand(uint64_t seed) { rewards_.Begin(seed); }

    bool Step(Autoplay& player, double now) override {
        using Kind = AutoplayRewards::Action::Kind;
        const AutoplayRewards::Action action = rewards_.Decide(now);
        if (action.kind == Kind::None) return false;
        // Performed is not called here, so the action stays due and Decide gives it again once the
        // finger is up.
        if (player.fingerDown()) {
            player.LiftFinger();
            return true;
        }
        if (action.kind == Kind::Tap) {
            player.QueueTap(action.at);
        } else if (action.kind == Kind::Back) {
            Input::FeedKeyPress(Key::Back);
            player.QueueWaitFrames(6);
        }
        rewards_.Performed(action, now);
        return true;
    }

private:
    AutoplayRewards rewards_;
};

}  // namespace

std::unique_ptr<AutoplayErrand> MakeRewardsErrand(uint64_t seed) { return std::make_unique<RewardsErrand>(seed); }

// --- the runner's absences ---

AbsenceRunner::AbsenceRunner(uint64_t seed) {
    rng_.Seed(Mix(seed, 0xAB5E));
    g_sentAway = false;
    g_runner = this;
    // On a device that is not a DesktopDevice the cast gives null, no handler is set and no
    // absence is ever staged.
    if (auto* desktop = dynamic_cast<DesktopDevice*>(&Services::device())) desktop->SetMoveToBackgroundHandler(&SendAway);
}

AbsenceRunner::~AbsenceRunner() {
    if (auto* desktop = dynamic_cast<DesktopDevice*>(&Services::device())) desktop->SetMoveToBackgroundHandler(nullptr);
    if (g_runner == this) g_runner = nullptr;
    g_sentAway = false;
}

bool AbsenceRunner::Active() { return g_runner != nullptr; }

void AbsenceRunner::AfterFrame(Engine& engine) {
    if (!g_sentAway) return;
    // Cleared before the absence, so one trip to the background gives one absence.
    g_sentAway = false;
    // Log-uniform: as many absences of minutes as of hours.
    constexpr float kShortest = 120, kLongest = 4 * 3600;
    // The middle of the range in logarithms is sqrt(120 * 14400), about 1315 seconds, so half the
    // absences are shorter than some 22 minutes.
    const float seconds = std::exp(rng_.Range(std::log(kShortest), std::log(kLongest)));
    const int64_t away = static_cast<int64_t>(seconds);
    engine.SetApplicationPaused(true);
    // The clock moves between pause and resume, so code comparing the time at both sees the gap. A
    // second is 10,000,000 ticks; away is 64-bit because 14400 seconds make 144,000,000,000, too
    // many for 32 bits.
    Services::device().AdvanceClock(BinaryDate::Ticks(away * 10'000'000));
    engine.SetApplicationPaused(false);
    ++absences_;
    awaySeconds_ += away;
}

}  // namespace rb::app
