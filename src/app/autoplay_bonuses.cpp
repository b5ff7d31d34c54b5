// The simulated player and the flying bonuses: which bonus it goes for (BonusChase), and how it
// aims at one (Autoplay::AimAtBonus, the first thing its aiming looks at).
#include "app/autoplay_bonuses.h"

#include <cmath>

#include "app/autoplay.h"
#include "bonuses/bonus_class.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/touch_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/class_cast.h"

namespace rb::app {
namespace {

// The main gun's reach, as the meteor aim judges it: within 30..150 degrees, at least 3.2 units
// above the gun, 17 units of beam; a person keeps a little inside those limits.
constexpr float kMinAngle = 32, kMaxAngle = 148, kMinRise = 3.4f, kReach = 16.5f;
// A bonus is worth going for only while it is this far inside the screen's edges (pixels).
constexpr float kScreenMargin = 40;
constexpr float kPressOffset = 72;
constexpr int kPressFrames = 4;
constexpr int kSlideFrames = 5;
constexpr float kSlideFrom = 90;  // pixels: a finger farther away than this slides over

bool InReach(Vec3 world) {
    auto* gun = game::MainAutoLaserController::Instance();
    if (!gun) return false;
    const Vec3 d = world - gun->gameObject().position();
    if (d.y < kMinRise || d.xy().Length() > kReach) return false;
    const float angle = std::atan2(d.y, d.x) * kRad2Deg;
    return angle >= kMinAngle && angle <= kMaxAngle;
}

// GetComponent<BonusClass>() (the bonus kinds derive from it, so that is a dynamic_cast per
// component), with the cast found once per class: the chase asks it of every bonus each frame.
game::BonusClass* BonusOn(const GameObject& g) {
    for (const auto& c : g.components())
        if (!c->destroyPending())
            if (auto* b = CastByClass<game::BonusClass>(c.get())) return b;
    return nullptr;
}

}  // namespace

bool BonusChase::ScreenPoint(const game::BonusClass& bonus, Vec2& out) {
    if (!WorldToScreen(bonus.gameObject().position(), out)) return false;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return out.x >= kScreenMargin && out.x <= w - kScreenMargin && out.y >= kScreenMargin && out.y <= h - kScreenMargin;
}

bool BonusChase::Chaseable(const game::BonusClass& bonus) const {
    if (!bonus.gameObject().activeInHierarchy() || bonus.collected()) return false;
    Vec2 p;
    return ScreenPoint(bonus, p) && InReach(bonus.gameObject().position());
}

game::BonusClass* BonusChase::Current() const {
    game::BonusClass* b = current_.Get();
    return b && b->life() == currentLife_ ? b : nullptr;
}

BonusChase::Seen* BonusChase::Remember(game::BonusClass& bonus, Random& rng) {
    for (Seen& s : seen_)
        if (s.bonus.Get() == &bonus && s.life == bonus.life()) return &s;
    Seen& s = seen_[next_];
    next_ = (next_ + 1) % seen_.size();
    s.bonus = &bonus;
    s.life = bonus.life();
    s.chase = rng.Value() < kGoChance;
    return &s;
}

game::BonusClass* BonusChase::Choose(Random& rng, double now) {
    if (game::BonusClass* b = Current(); b && Chaseable(*b)) {
        // The hold starts when the beam reaches it (the bonus stops being collectable).
        if (!b->collectable() && heldSince_ < 0) heldSince_ = now;
        if (b->collectable()) heldSince_ = -1;
        return b;
    }
    current_.Reset();
    // A scene-wide search, so only once: a scene without bonuses has nothing to chase.
    if (!searched_) parent_ = CurrentScene().Find("Bonuses"), searched_ = true;
    GameObject* parent = parent_.Get();
    if (!parent) return nullptr;
    for (GameObject* root : parent->children()) {
        if (!root->activeInHierarchy() || root->childCount() == 0) continue;
        auto* bonus = BonusOn(*root->GetChild(0));
        if (!bonus || !bonus->collectable() || !Chaseable(*bonus)) continue;
        if (!Remember(*bonus, rng)->chase) continue;
        current_ = bonus;
        currentLife_ = bonus->life();
        giveUp_ = rng.Value() < kGiveUpChance;
        giveUpAfter_ = rng.Range(0.15f, 0.55f);
        heldSince_ = -1;
        ++chased_;
        return bonus;
    }
    return nullptr;
}

bool BonusChase::LetGo(double now) {
    if (!giveUp_ || heldSince_ < 0 || now - heldSince_ < giveUpAfter_) return false;
    ++letGo_;
    Drop();
    return true;
}

void BonusChase::Drop() {
    if (game::BonusClass* b = Current())
        for (Seen& s : seen_)
            if (s.bonus.Get() == b && s.life == currentLife_) s.chase = false;
    current_.Reset();
    heldSince_ = -1;
}

bool Autoplay::AimAtBonus(double now) {
    game::BonusClass* bonus = bonusChase_.Choose(rng_, now);
    Vec2 to;
    if (!bonus || !BonusChase::ScreenPoint(*bonus, to)) return false;
    target_.Reset();  // back to the meteors afterwards with a fresh choice
    if (fingerDown_) {
        // Down but not aiming: the meteor code lifts the finger first.
        if (!game::TouchController::isTouch) return false;
        if (bonusChase_.LetGo(now)) {
            Lift();
            restUntil_ = now + rng_.Range(0.3f, 1.0f);
            return true;
        }
        if (Vec2::Distance(finger_, to) > kSlideFrom) {
            const Vec2 from = finger_;
            for (int i = 1; i <= kSlideFrames; ++i)
                Queue(Step::Move, Vec2::Lerp(from, to, static_cast<float>(i) / kSlideFrames));
        } else if (!(to == finger_)) {
            Feed({Step::Move, to});
        }
        return true;
    }
    const float side = to.x > static_cast<float>(Screen::width()) * 0.5f ? -1.0f : 1.0f;
    const Vec2 from{to.x + side * kPressOffset, to.y};
    Queue(Step::Down, from);
    for (int i = 1; i <= kPressFrames; ++i) Queue(Step::Move, Vec2::Lerp(from, to, static_cast<float>(i) / kPressFrames));
    ++aimsStarted_;
    aimUntil_ = now + rng_.Range(5.0f, 15.0f);
    return true;
}

}  // namespace rb::app
