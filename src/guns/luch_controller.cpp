/*
 * Each late tick, while the beam is on, a ray from the gun stretches the beam's body to the first
 * thing hit, puts the cap there and passes the hit object to the mining link; a miss clears that
 * target and hides the cap. OnLaser and OffLaser open and close this per-frame work through
 * _enable and tween the x scales. SuperLaser restyles the beam on its own, whether it is on or
 * off.
 */
#include "guns/luch_controller.h"

#include <cstring>

#include "frame/sound_controller.h"
#include "guns/mining_data.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/render_tweens.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/shortcuts.h"

namespace rb::game {
namespace {

constexpr float kGrowSeconds = 0.25f;
constexpr float kShrinkSeconds = 0.15f;

struct SuperLook {
    float mainWidth, sideWidth, widthSeconds;
    float tintSeconds;
    Vec3 capScale;
    float animationSpeed;
    float soundPercent;  // 140: above the engine's full volume, so the loop plays at full
};
constexpr SuperLook kSuperOn{2.0f, 1.35f, 0.45f, 1.2f, {1.1f, 1.1f, 1.1f}, 1.4f, 140};
constexpr SuperLook kSuperOff{1.45f, 1.0f, 0.6f, 1.3f, {1, 1, 1}, 1.0f, 0};
constexpr float kSoundSeconds = 0.1f;

// Keyed by the beam's own object, so killing one gun's tweens leaves the other guns' running.
TweenId BaseId(const GameObject& beam) { return TweenId("ScaleLaserBase", beam.GetInstanceID()); }
TweenId BodyId(const GameObject& beam) { return TweenId("ScaleLaser", beam.GetInstanceID()); }

// A bitwise test: 0 and -0 count as different, which only costs the caller a separate world
// position lookup.
bool SameSpot(const GameObject& a, const GameObject& b) {
    const Vec3 pa = a.localPosition(), pb = b.localPosition();
    return a.parent() == b.parent() && std::memcmp(&pa, &pb, sizeof pa) == 0;
}

void ScaleXTo(GameObject* obj, float x, float seconds, const TweenId& id) {
    if (obj) tw::ScaleX(obj, x, seconds).SetId(id);
}

}  // namespace

void LuchController::Awake() {
    _meteorLayer = LayerMask::GetMask("Meteor");
    _onlyMainsLayer = LayerMask::GetMask("OnlyMain");
    _upPosition = kUpPosition;
    _bonuses->SuperLaserStatus().Add(this, &LuchController::SuperLaser);
    if (GameObject* body = _luch.Get()) {
        // Must be read before the x scale is zeroed below: LateUpdate restores the width from
        // _height.x on every hit.
        const Vec3 s = body->localScale();
        _height = {s.x, s.y};
        // A beam that has never been switched on shows nothing; OnLaser grows it from here.
        body->SetLocalScale({0, s.y, s.z});
    }
    if (GameObject* cap = _upBase.Get()) cap->SetLocalScale({0, 0, 0});
    if (Collider2D* c = Collider.Get()) c->SetEnabled(false);
    if (SpriteRenderer* sprite = LuchSprite.Get()) _restColor = sprite->color();
}

// Runs after the Update hooks in which side guns turn, so the ray uses this frame's rotation.
void LuchController::LateUpdate() {
    if (!_enable) return;
    GameObject& self = gameObject();
    // OnlyMain objects stop the main beam, and side beams only while the bonus is active;
    // otherwise side beams pass through them.
    const uint32_t mask = (isMainLaser || _bonuses->isActive()) ? (_meteorLayer | _onlyMainsLayer)
                                                                       : static_cast<uint32_t>(_meteorLayer);
    const Vec3 origin = self.position();
    const RaycastHit2D hit = Physics2D::Raycast(origin.xy(), self.up(), kRayLength, mask);
    GameObject* cap = _upBase.Get();
    GameObject* body = _luch.Get();
    MiningData* link = MiningGetData.Get();

    if (Collider2D* other = hit.collider.Get()) {
        if (cap) cap->SetPosition({hit.point.x, hit.point.y, 0});
        if (link) link->SetTarget(&other->gameObject());
        if (body && cap) {
            // Turns world distance into a y scale: with HeightTexture 200, unit is 2 and a hit 6
            // away gives scale 3. A zero or negative height gives 0 instead of a division.
            const float unit = HeightTexture / 100.0f;
            // The body hangs where the beam starts (one parent, one local position), and nothing
            // here moves the gun: its world position is the beam's, bit for bit.
            const Vec3 start = SameSpot(*body, self) ? origin : body->position();
            const float distance = Vec2::Distance(start.xy(), cap->position().xy());
            const float length = unit > 0 ? distance / unit : 0;
            _height.y = length;
            body->SetLocalScale({_height.x, length, 0});
        }
        if (cap) cap->SetLocalScale(_scaleUp);
        return;
    }
    if (link) link->OffTarget();
    // Keeps the current x so the grow tween stays visible during a miss.
    if (body) body->SetLocalScale({body->localScale().x, kIdleLength, 0});
    if (cap) {
        cap->SetLocalPosition(_upPosition);
        cap->SetLocalScale({0, 0, 0});
    }
}

void LuchController::OnLaser() {
    if (Collider2D* c = Collider.Get()) c->SetEnabled(true);
    const TweenId base = BaseId(gameObject());
    const TweenId body = BodyId(gameObject());
    // A shrink still running would pull the same scales back to 0.
    tw::Kill(base);
    tw::Kill(body);
    ScaleXTo(_upBase.Get(), 1, kGrowSeconds, base);
    ScaleXTo(_luch.Get(), 1, kGrowSeconds, body);
    _enable = true;
}

void LuchController::OffLaser() {
    if (Collider2D* c = Collider.Get()) c->SetEnabled(false);
    // Stops LateUpdate from overwriting the shrinking scales. It will report no more misses
    // either, so the link's target is dropped here.
    _enable = false;
    if (MiningData* link = MiningGetData.Get()) link->OffTarget();
    const TweenId base = BaseId(gameObject());
    const TweenId body = BodyId(gameObject());
    tw::Kill(base);
    tw::Kill(body);
    ScaleXTo(_upBase.Get(), 0, kShrinkSeconds, base);
    ScaleXTo(_luch.Get(), 0, kShrinkSeconds, body);
}

void LuchController::SuperLaser(bool status, float /*power*/) {
    const SuperLook& look = status ? kSuperOn : kSuperOff;
    if (GameObject* width = ToAnimLuch.Get())
        tw::ScaleX(width, isMainLaser ? look.mainWidth : look.sideWidth, look.widthSeconds);
    if (SpriteRenderer* sprite = LuchSprite.Get()) tw::Tint(sprite, status ? ColorToLuch : _restColor, look.tintSeconds);
    // Reaches the cap on the next frame with a hit.
    _scaleUp = look.capScale;
    if (Animator* animator = MainAminator.Get()) animator->SetSpeed(look.animationSpeed);
    if (SoundController* sound = SoundController::Single())
        SoundController::ChangeValueBackgroundSound(sound->MainLaserSource.Get(), look.soundPercent, kSoundSeconds);
}

}  // namespace rb::game
