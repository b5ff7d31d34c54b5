/*
 * Turns one-line requests (move, scale, rotate, punch, shake, custom value) into tween nodes in
 * the runtime and returns handles to them. Transform fills a node with a property, an axis mask
 * and an end value; Path builds on it and turns the end value into a swing strength. Nothing is
 * read from or written to the object here: the start value is captured when the tween first
 * advances, so settings may still change until then. The functions at the end forward to the tween
 * system, looked up afresh on each call.
 */
#include "platform/tween/shortcuts.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/tween/tween_runtime.h"
#include "platform/tween/tween_system.h"

namespace rb {
namespace detail {
namespace {

// Bit c selects component c, so x, y and z together are 1 + 2 + 4 = 7.
constexpr uint8_t kX = 1, kY = 2, kXYZ = 7;
// Ceiling on waypoints per path: at vibrato 10 it is reached at 1000 seconds, and a longer tween
// swings more slowly instead.
constexpr int kMaxSegments = 10000;

TweenRuntime& Rt() { return TweenSystem::Get().runtime(); }

// With a null target no handle is set, so the tween runs with nothing guarding it.
Node& NewTween(const Object* target, float seconds) {
    Node& n = Rt().NewNode(NodeKind::Tween, seconds);
    if (target) Rt().SetTarget(n, target->GetHandle());
    return n;
}

Tween Transform(GameObject* obj, Property property, uint8_t axes, Vec3 end, float seconds,
                RotateMode mode = RotateMode::Shortest) {
    if (!obj) return {};
    Node& n = NewTween(obj, seconds);
    // The target decides whether the tween may go on; the subject is the object whose property is
    // read and written. Here both are the same.
    Rt().SetSubject(n, obj->GetHandle());
    n.d.property = property;
    n.d.rotateMode = mode;
    const bool rotation = property == Property::Rotation || property == Property::LocalRotation;
    // A single-axis move still carries three components. The mask picks what is written, and the
    // other axes are reread from the object at each write, so MoveX and MoveY can run together on
    // one object.
    n.d.components = rotation ? 1 : 3;
    n.d.axes = rotation ? kX : axes;
    Pack(end, n.d.end);
    return TweenSystemAccess::MakeTween(n);
}

// The strength travels in the end value, which capture leaves alone for punch and shake; waypoints
// are offsets scaled from it.
Tween Path(GameObject* obj, Property property, Motion motion, Vec3 strength, float seconds, int vibrato,
           float elasticityOrRandomness, bool fadeOut) {
    Tween t = Transform(obj, property, kXYZ, strength, seconds);
    Node* n = TweenSystemAccess::Open(t);
    if (!n) return t;
    NodeData& d = n->d;
    d.motion = motion;
    const float swings = static_cast<float>(vibrato > 0 ? vibrato : 1) * d.duration;
    const int segments = ToInt(std::round(swings));
    // With one segment both waypoints would be the start value and nothing would move. 0.1 s at
    // vibrato 10 rounds to 1 and is raised to 2, giving one full-strength waypoint in the middle.
    d.segments = segments < 2 ? 2 : (segments > kMaxSegments ? kMaxSegments : segments);
    if (motion == Motion::Punch) {
        d.elasticity = Clamp01(elasticityOrRandomness);
    } else {
        d.randomness = Clamp(std::isfinite(elasticityOrRandomness) ? elasticityOrRandomness : 0, 0, 180);
        d.fadeOut = fadeOut;
        // Drawn once and kept in the node, so evaluating the same time again gives the same
        // offset. Each shake takes two draws from the engine's shared generator, which shifts the
        // results of later users.
        Random& rng = Engine::Current().random();
        d.seed = rng.NextU32();
        d.shakeAngle = rng.Range(0.0f, 360.0f);
    }
    return t;
}

}  // namespace

Tween CreateCustom(const Object* target, int components, ValueGetter&& get, ValueSetter&& set, const float* end,
                   float seconds) {
    Node& n = NewTween(target, seconds);
    n.d.property = Property::Custom;
    n.d.components = static_cast<uint8_t>(components);
    n.d.axes = 0xF;
    // Reads only as many floats as there are components, and zeroes the rest.
    for (int c = 0; c < 4; ++c) n.d.end[c] = c < components ? end[c] : 0.0f;
    NodeCold& cold = Rt().cold(n);
    cold.get = std::move(get);
    cold.set = std::move(set);
    return TweenSystemAccess::MakeTween(n);
}

}  // namespace detail

namespace tw {
using detail::Motion;
using detail::Property;
using detail::Transform;

Tween Move(GameObject* obj, Vec3 to, float s) { return Transform(obj, Property::Position, detail::kXYZ, to, s); }
// The zeros for y and z are placeholders that the mask keeps from being written.
Tween MoveX(GameObject* obj, float x, float s) { return Transform(obj, Property::Position, detail::kX, {x, 0, 0}, s); }
Tween MoveY(GameObject* obj, float y, float s) { return Transform(obj, Property::Position, detail::kY, {0, y, 0}, s); }
Tween LocalMove(GameObject* obj, Vec3 to, float s) {
    return Transform(obj, Property::LocalPosition, detail::kXYZ, to, s);
}
Tween LocalMoveX(GameObject* obj, float x, float s) {
    return Transform(obj, Property::LocalPosition, detail::kX, {x, 0, 0}, s);
}
Tween LocalMoveY(GameObject* obj, float y, float s) {
    return Transform(obj, Property::LocalPosition, detail::kY, {0, y, 0}, s);
}
Tween Scale(GameObject* obj, Vec3 to, float s) { return Transform(obj, Property::Scale, detail::kXYZ, to, s); }
Tween Scale(GameObject* obj, float uniform, float s) {
    return Transform(obj, Property::Scale, detail::kXYZ, {uniform, uniform, uniform}, s);
}
Tween ScaleX(GameObject* obj, float x, float s) { return Transform(obj, Property::Scale, detail::kX, {x, 0, 0}, s); }
Tween ScaleY(GameObject* obj, float y, float s) { return Transform(obj, Property::Scale, detail::kY, {0, y, 0}, s); }
// With Shortest, capture shifts the start by whole turns: from 350 to 10 degrees it runs from -10
// up to 10.
Tween Rotate(GameObject* obj, float degrees, float s, RotateMode mode) {
    return Transform(obj, Property::Rotation, detail::kX, {degrees, 0, 0}, s, mode);
}
Tween LocalRotate(GameObject* obj, float degrees, float s, RotateMode mode) {
    return Transform(obj, Property::LocalRotation, detail::kX, {degrees, 0, 0}, s, mode);
}

// Half a second at vibrato 10 gives 5 segments; with elasticity 1 the waypoints between the ends
// are +1, -0.75, +0.5 and -0.25 times the punch. The final argument has no effect on a punch.
Tween PunchPosition(GameObject* obj, Vec3 punch, float s, int vibrato, float elasticity) {
    return detail::Path(obj, Property::LocalPosition, Motion::Punch, punch, s, vibrato, elasticity, true);
}
Tween PunchScale(GameObject* obj, Vec3 punch, float s, int vibrato, float elasticity) {
    return detail::Path(obj, Property::Scale, Motion::Punch, punch, s, vibrato, elasticity, true);
}
Tween PunchRotation(GameObject* obj, float degrees, float s, int vibrato, float elasticity) {
    return detail::Path(obj, Property::LocalRotation, Motion::Punch, {degrees, 0, 0}, s, vibrato, elasticity, true);
}
Tween ShakePosition(GameObject* obj, float s, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return detail::Path(obj, Property::LocalPosition, Motion::Shake, strength, s, vibrato, randomness, fadeOut);
}
Tween ShakePosition(GameObject* obj, float s, float strength, int vibrato, float randomness, bool fadeOut) {
    return ShakePosition(obj, s, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}
// Rotation has one component, so each offset is the strength times the cosine of the shake
// direction.
Tween ShakeRotation(GameObject* obj, float s, float degrees, int vibrato, float randomness, bool fadeOut) {
    return detail::Path(obj, Property::LocalRotation, Motion::Shake, {degrees, 0, 0}, s, vibrato, randomness, fadeOut);
}
Tween ShakeScale(GameObject* obj, float s, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return detail::Path(obj, Property::Scale, Motion::Shake, strength, s, vibrato, randomness, fadeOut);
}

Sequence NewSequence() { return TweenSystem::Get().NewSequence(); }
int Kill(const TweenId& id, bool complete) { return TweenSystem::Get().Kill(id, complete); }
int Kill(const Object* target, bool complete) { return TweenSystem::Get().Kill(target, complete); }
int KillAll(bool complete) { return TweenSystem::Get().KillAll(complete); }
int Complete(const TweenId& id) { return TweenSystem::Get().Complete(id); }
int Complete(const Object* target) { return TweenSystem::Get().Complete(target); }
bool IsTweening(const TweenId& id) { return TweenSystem::Get().IsTweening(id); }
bool IsTweening(const Object* target) { return TweenSystem::Get().IsTweening(target); }
int PlayingCount(const TweenId& id) { return TweenSystem::Get().PlayingCount(id); }

}  // namespace tw
}  // namespace rb
