#pragma once
// LuchController: the beam of one gun. While on, it casts a 17-unit ray along its object's up
// axis in every late frame (the engine's LateUpdate, after the frame dispatcher's late event and
// so after every gun has turned), on the "Meteor" layer, plus "OnlyMain" on the main gun or while
// a bonus is held (the bonuses' isActive()).
//
//   hit      the end cap (_upBase) moves to the hit point, the body (_luch) stretches to it (its
//            local y scale is its length in units of HeightTexture / 100), and the mining link
//            is told the hit object (SetTarget);
//   no hit   the link stops (OffTarget), the body shows at length 4.25 and the end cap hides.
//
// Scene arrangement: the beam's own object is the ray's origin and turns with its gun; the body
// and the end cap are objects of their own (siblings, so their scale tweens never touch the
// origin). The end cap carries the contact Collider (tagged "MainLaser" or "AutoLaser", on the
// "Laser" layer) and the mining link. A fresh beam starts hidden (body and end cap at x scale 0)
// and grows with OnLaser over 0.25 s (tween ids "ScaleLaserBase" / "ScaleLaser" + the beam
// object's instance id); OffLaser shrinks it over 0.15 s.
//
// The super-laser bonus widens the beam (ToAnimLuch x scale), tints it (LuchSprite), speeds up
// its animation and raises the main-laser loop sound.
#include "bonuses/bonuses_port.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"

namespace rb {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace rb

namespace rb::game {

class MiningData;

class LuchController : public Component {
public:
    static constexpr float kRayLength = 17;
    static constexpr float kIdleLength = 4.25f;
    static constexpr Vec3 kUpPosition{0, 9, 0};

    // --- scene values ---
    float HeightTexture = 100;  // the body picture's height in pixels, at 100 pixels per unit
    Ref<GameObject> _upBase;    // the end cap
    Ref<GameObject> _luch;      // the body
    Ref<MiningData> MiningGetData;
    Ref<Collider2D> Collider;   // the contact collider, on only while the beam is
    bool isMainLaser = false;
    Ref<Animator> MainAminator;
    Ref<GameObject> ToAnimLuch;  // the part whose width follows the super laser
    Ref<SpriteRenderer> LuchSprite;
    Color ColorToLuch = Color::White();

    void OnLaser();
    void OffLaser();
    void SuperLaser(bool status, float power);

    bool enabledBeam() const { return _enable; }
    // The body's length scale of the last hit.
    float length() const { return _height.y; }
    Vec3 scaleUp() const { return _scaleUp; }

    // Whether a bonus is held, and the super laser's on/off (a NullBonusesPort until the scene
    // hands over the real one, before Awake).
    void SetBonuses(BonusesPort& bonuses) { _bonuses = &bonuses; }

    void Awake() override;
    void LateUpdate() override;

private:
    BonusesPort* _bonuses = &NullBonusesPort::Instance();
    LayerMask _meteorLayer{};
    LayerMask _onlyMainsLayer{};
    Vec3 _upPosition = kUpPosition;
    bool _enable = false;
    Vec2 _height{};
    Vec3 _scaleUp{1, 1, 1};
    // The picture's own tint, which the beam returns to when the super laser ends: our beam
    // pictures carry their colour in the tint, where a texture would keep it white.
    Color _restColor = Color::White();
};

}  // namespace rb::game
