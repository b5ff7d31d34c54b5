// The simulated player. One decision per frame, in this order:
//   1. a gesture under way (a press-and-drag, a tap, a drag of the upgrade row) feeds its next
//      step and nothing else happens;
//   2. a goal (buy an upgrade, flip the auto-mining switch) is worked on: the finger is lifted
//      first, the row is dragged until the button is in view and at rest, then it is tapped;
//   3. otherwise it aims, or rests.
// Times are game seconds; gestures are counted in frames, as a finger moves once per frame.
#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include "app/autoplay_away.h"
#include "app/autoplay_rewards.h"
#include "app/autoplay_settings.h"
#include "economy/mining_controller.h"
#include "economy/upgrade_manager.h"
#include "guns/auto_laser_toggle.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/touch_controller.h"
#include "meteors/meteor_controller.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "scene/progress_objects.h"

namespace rb::app {
namespace {

using game::MeteorController;

// The main gun turns within 30..150 degrees and never aims lower than 3.2 units above itself;
// its beam reaches 17 units. A person learns to pick meteors a little inside those limits.
constexpr float kMinAngle = 32, kMaxAngle = 148, kMinRise = 3.4f, kReach = 16.5f;
// Meteors this close to the left edge are about to leave; they are picked only if nothing else is.
constexpr float kLeavingMargin = 1.6f;
// Where the finger goes down: this far beside the meteor, then onto it in a few frames, which
// passes the 30-pixel sideways threshold on the way.
constexpr float kPressOffset = 72;
constexpr int kPressFrames = 4;
constexpr int kSlideFrames = 6;
// Upgrade row drags: slow enough that the row barely glides on after the finger stops.
constexpr int kDragFrames = 24;
constexpr int kHoldFrames = 20;
constexpr float kRestingSpeed = 20;  // pixels per second: the row is at rest
constexpr int kMaxGoalTries = 24;  // visits of one goal: taps, drags and waits for the row

uint64_t Mix(uint64_t seed) {
    // The player's generator must not repeat the engine's own draws.
    uint64_t z = seed + 0x9E3779B97F4A7C15ull * 0x5A17;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

bool InsideHorizontally(const Rect& inner, const Rect& outer, float margin) {
    return inner.x >= outer.x + margin && inner.xMax() <= outer.xMax() - margin;
}

}  // namespace

void StartAutoplay(Engine& engine, const LaunchOptions& options) {
    if (!options.autoplay) return;
    Autoplay& player = engine.GetOrAddSystem<Autoplay>();
    player.Begin(options.seed);
    player.AddErrand(MakeRewardsErrand(options.seed));
    player.AddErrand(MakeSettingsErrand(options.seed));
    if (options.headless) player.AddErrand(MakeAwayErrand(options.seed));
}

Autoplay::Autoplay() { candidates_.reserve(64); }

void Autoplay::Begin(uint64_t seed) {
    seed_ = seed;
    rng_.Seed(Mix(seed));
    playing_ = true;
    nextShopAt_ = rng_.Range(6.0f, 12.0f);
    autoSwitchAt_ = rng_.Range(30.0f, 55.0f);
    restUntil_ = rng_.Range(0.5f, 1.5f);
    adverts_.Begin(seed, 0);
}

void Autoplay::EndFrame() {
    if (!playing_ || !Engine::HasCurrent()) return;
    Think(Engine::Current().time());
}

void Autoplay::Think(double now) {
    if (stepAt_ < stepCount_) {
        Feed(steps_[static_cast<std::size_t>(stepAt_++)]);
        return;
    }
    stepAt_ = stepCount_ = 0;
    if (AdvertsOnScreen(now)) return;

    if (goal_ == Goal::None)
        for (const auto& errand : errands_)
            if (errand->Step(*this, now)) return;

    if (goal_ == Goal::None) {
        if (now >= nextShopAt_) {
            nextShopAt_ = now + rng_.Range(5.0f, 12.0f);
            if (CheapestAffordableButton()) goal_ = Goal::Buy, goalTries_ = 0;
        }
        if (goal_ == Goal::None && !autoFlipped_ && now >= autoSwitchAt_) goal_ = Goal::AutoSwitch, goalTries_ = 0;
        if (goal_ == Goal::None && (boost_ = adverts_.BoostToPress(now)).Get()) goal_ = Goal::Boost, goalTries_ = 0;
    }
    if (goal_ != Goal::None) {
        if (fingerDown_) {
            Lift();
            return;
        }
        Shop(now);
        return;
    }
    Aim(now);
}

bool Autoplay::AdvertsOnScreen(double now) {
    Vec2 at;
    switch (adverts_.Look(now, at)) {
        case AutoplayAdverts::Overlay::None: return false;
        case AutoplayAdverts::Overlay::Busy: break;
        case AutoplayAdverts::Overlay::Tap:
            Lift();
            QueueTap(at);
            return true;
    }
    Lift();
    return true;
}

// --- aiming ---

void Autoplay::Aim(double now) {
    if (AimAtBonus(now)) return;
    const bool aiming = game::TouchController::isTouch;
    MeteorController* meteor = target_.Get();
    const bool targetOk = meteor && Reachable(*meteor);
    if (fingerDown_) {
        // Down but not aiming: the drag did not start an aim, or the game ended it (a level-up).
        if (!aiming) {
            Lift();
            restUntil_ = now + rng_.Range(0.3f, 1.0f);
            return;
        }
        if (!targetOk) {
            if ((autoFlipped_ && now >= aimUntil_) || rng_.Value() < 0.1f) {
                Lift();
                restUntil_ = now + (autoFlipped_ ? rng_.Range(4.0f, 12.0f) : rng_.Range(0.3f, 1.5f));
                return;
            }
            meteor = ChooseMeteor();
            Vec2 to;
            if (!meteor || !ScreenPoint(*meteor, to)) {
                Lift();
                restUntil_ = now + 0.5;
                return;
            }
            target_ = meteor;
            const Vec2 from = finger_;
            for (int i = 1; i <= kSlideFrames; ++i)
                Queue(Step::Move, Vec2::Lerp(from, to, static_cast<float>(i) / kSlideFrames));
            return;
        }
        Vec2 p;
        if (ScreenPoint(*meteor, p) && !(p == finger_)) Feed({Step::Move, p});
        return;
    }
    if (now < restUntil_) return;
    meteor = ChooseMeteor();
    Vec2 to;
    if (!meteor || !ScreenPoint(*meteor, to)) {
        restUntil_ = now + 0.25;
        return;
    }
    target_ = meteor;
    const float side = to.x > static_cast<float>(Screen::width()) * 0.5f ? -1.0f : 1.0f;
    const Vec2 from{to.x + side * kPressOffset, to.y};
    Queue(Step::Down, from);
    for (int i = 1; i <= kPressFrames; ++i) Queue(Step::Move, Vec2::Lerp(from, to, static_cast<float>(i) / kPressFrames));
    ++aimsStarted_;
    aimUntil_ = now + rng_.Range(5.0f, 15.0f);
}

bool Autoplay::Reachable(const MeteorController& meteor) const {
    if (!meteor.isVisible || meteor.isDestroy || !meteor.owner()->activeInHierarchy()) return false;
    auto* gun = game::MainAutoLaserController::Instance();
    if (!gun) return false;
    const Vec3 d = meteor.gameObject().position() - gun->gameObject().position();
    if (d.y < kMinRise || d.xy().Length() > kReach) return false;
    const float angle = std::atan2(d.y, d.x) * kRad2Deg;
    return angle >= kMinAngle && angle <= kMaxAngle;
}

MeteorController* Autoplay::ChooseMeteor() {
    candidates_.clear();
    Camera* camera = Camera::main();
    float leftEdge = -1e9f;
    if (camera) {
        Vec2 lo, hi;
        camera->ViewRect(lo, hi);
        leftEdge = lo.x + kLeavingMargin;
    }
    const std::vector<MeteorController*>& current = MeteorController::MeteorsCurrent.Get();
    for (MeteorController* m : current)
        if (Reachable(*m) && m->gameObject().position().x > leftEdge) candidates_.push_back(m);
    if (candidates_.empty())
        for (MeteorController* m : current)
            if (Reachable(*m)) candidates_.push_back(m);
    if (candidates_.empty()) return nullptr;
    return candidates_[static_cast<std::size_t>(rng_.Range(0, static_cast<int32_t>(candidates_.size()) - 1))];
}

bool Autoplay::ScreenPoint(const MeteorController& meteor, Vec2& out) const {
    if (!WorldToScreen(meteor.gameObject().position(), out)) return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return out.x >= 0 && out.x <= w && out.y >= 0 && out.y <= h;
}

// --- shopping and the switch ---

void Autoplay::Shop(double now) {
    if (++goalTries_ > kMaxGoalTries) {
        goal_ = Goal::None;
        return;
    }
    if (goal_ == Goal::AutoSwitch) {
        auto* toggle = game::AutoLaserToggle::Instance();
        Toggle* widget = toggle ? toggle->ToggleLaser.Get() : nullptr;
        if (!widget || widget->isOn()) {
            autoFlipped_ = widget != nullptr;
            goal_ = Goal::None;
            return;
        }
        // Tapped: the next visit sees the switch on and ends the goal.
        if (ReachAndTap(AutoSwitchRect()) == Reach::Unreachable) goal_ = Goal::None;
        return;
    }
    if (goal_ == Goal::Boost) {
        const Reach r = ReachAndTap(boost_.Get());
        if (r == Reach::Tapped) adverts_.Pressed(now);
        if (r != Reach::Working) goal_ = Goal::None;
        return;
    }
    switch (ReachAndTap(CheapestAffordableButton())) {
        case Reach::Tapped:
            ++buyTaps_;
            goal_ = Goal::None;
            // Perhaps another one is affordable: a look again in a moment.
            nextShopAt_ = std::min(nextShopAt_, now + static_cast<double>(rng_.Range(1.0f, 2.5f)));
            break;
        case Reach::Working: break;
        case Reach::Unreachable: goal_ = Goal::None; break;
    }
}

Autoplay::Reach Autoplay::ReachAndTap(RectTransform* button) {
    if (!button || !button->owner()->activeInHierarchy()) return Reach::Unreachable;
    const Rect target = button->ScreenRect();
    auto tap = [this, &target] {
        Queue(Step::Down, target.center());
        Queue(Step::Up, target.center());
        QueueWait(6);
        return Reach::Tapped;
    };
    ScrollRect* row = UpgradeRow();
    if (!row) return tap();
    // A person waits for the row to stop before aiming a tap at it.
    // Only the glide counts: a drag the row still believes in after our finger left (the
    // interface switched off under it) keeps it still, and a new press takes over.
    if (row->velocity().Length() > kRestingSpeed) {
        QueueWait(4);
        return Reach::Working;
    }
    RectTransform* view = row->viewport();
    if (!view) return tap();
    const Rect viewRect = view->ScreenRect();
    if (InsideHorizontally(target, viewRect, 6)) return tap();
    // Grab the row by a panel's top edge (panels catch touches, so no aim starts) and drag it so
    // the button comes to the middle of the view.
    RectTransform* content = row->content();
    if (!content) return Reach::Unreachable;
    Vec2 grab;
    bool found = false;
    float widest = 0;
    for (GameObject* child : content->owner()->children()) {
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt || !child->activeInHierarchy()) continue;
        const Rect visible = Rect::Intersect(rt->ScreenRect(), viewRect);
        if (visible.width > widest) {
            widest = visible.width;
            grab = {visible.center().x, visible.yMax() - 30};
            found = true;
        }
    }
    if (!found) return Reach::Unreachable;
    const float screenW = static_cast<float>(Screen::width());
    const float wanted = viewRect.center().x - target.center().x;
    const float endX = std::clamp(grab.x + wanted, 20.0f, screenW - 20.0f);
    Queue(Step::Down, grab);
    for (int i = 1; i <= kDragFrames; ++i)
        Queue(Step::Move, Vec2::Lerp(grab, {endX, grab.y}, static_cast<float>(i) / kDragFrames));
    QueueWait(kHoldFrames);
    Queue(Step::Up, {endX, grab.y});
    QueueWait(10);
    ++scrollDrags_;
    return Reach::Working;
}

RectTransform* Autoplay::CheapestAffordableButton() const {
    auto* upgrades = game::UpgradeManager::Instance();
    auto* money = game::MiningController::Instance();
    if (!upgrades || !money) return nullptr;
    const int64_t balance = money->GetMoney(false);
    RectTransform* best = nullptr;
    int64_t bestPrice = 0;
    for (int i = 0; i < game::kUpgradeCount; ++i) {
        const auto kind = static_cast<game::UpgradeKind>(i);
        if (game::UpgradeManager::Level(kind) >= game::UpgradeManager::_maxLevl) continue;
        const int64_t price = upgrades->GetPrice(kind);
        if (price > balance || (best && price >= bestPrice)) continue;
        GameObject* panel = upgrades->UpdatePatels[static_cast<std::size_t>(i)].Get();
        GameObject* buy = panel ? panel->FindChild("BuyButton") : nullptr;
        if (auto* rt = buy ? buy->GetComponent<RectTransform>() : nullptr) best = rt, bestPrice = price;
    }
    return best;
}

RectTransform* Autoplay::AutoSwitchRect() const {
    auto* toggle = game::AutoLaserToggle::Instance();
    Toggle* widget = toggle ? toggle->ToggleLaser.Get() : nullptr;
    return widget ? widget->owner()->GetComponent<RectTransform>() : nullptr;
}

ScrollRect* Autoplay::UpgradeRow() const {
    if (ScrollRect* cached = row_.Get()) return cached;
    // A scene-wide search, so only until it is found.
    GameObject* scroll = CurrentScene().Find(game::kUpgradeScrollName);
    row_ = scroll ? scroll->GetComponent<ScrollRect>() : nullptr;
    return row_.Get();
}

// --- the finger ---

void Autoplay::Queue(Step::Op op, Vec2 at) {
    if (stepCount_ < static_cast<int>(steps_.size())) steps_[static_cast<std::size_t>(stepCount_++)] = {op, at};
}

void Autoplay::QueueWait(int frames) {
    for (int i = 0; i < frames; ++i) Queue(Step::Wait);
}

void Autoplay::Feed(const Step& s) {
    switch (s.op) {
        case Step::Down:
            Input::FeedPointerDown(kFinger, s.at);
            fingerDown_ = true;
            finger_ = s.at;
            break;
        case Step::Move:
            Input::FeedPointerMove(kFinger, s.at);
            finger_ = s.at;
            break;
        case Step::Up:
            Input::FeedPointerUp(kFinger, finger_);
            fingerDown_ = false;
            break;
        case Step::Wait: break;
    }
}

void Autoplay::QueueTap(Vec2 at) {
    Queue(Step::Down, at);
    Queue(Step::Up, at);
    QueueWait(6);
}

void Autoplay::Lift() {
    if (fingerDown_) Feed({Step::Up, finger_});
}

}  // namespace rb::app
