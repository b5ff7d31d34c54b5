#pragma once
// rb::tw: the shortcuts that make tweens, and the generic To() that other modules build theirs on.
//
// Transform shortcuts move a GameObject; the object is the tween's target, so Kill(object)
// stops them and destroying the object drops them. Positions are in world units, angles in
// degrees about z, durations in seconds. A null object gives an empty handle (every call on it
// does nothing).
//
// Adding a shortcut in another module (colour, alpha, fill, slider, scroll, volume): call To()
// with the component as target and a getter and setter that reach it through a captured
// pointer. The pointer is safe: the tween checks the target before every get, set and callback,
// and drops itself once the target is destroyed.
//
//   inline Tween FadeAlpha(SpriteRenderer* s, float alpha, float seconds) {
//       return tw::To(s, [s] { return s->color().a; },
//                     [s](float a) { s->SetColor(s->color().WithAlpha(a)); }, alpha, seconds);
//   }
//
// The getter and setter are stored inline (at most 64 bytes of capture each, checked at
// compile time); To() comes for float, Vec2, Vec3 and Color (pass Vec2{...} etc., not a bare
// brace list). The getter is called once, when the tween starts (or at From()).
#include <cstdint>
#include <utility>

#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"

namespace rb {

class GameObject;
class Object;
class TweenSystem;

namespace detail {
constexpr std::size_t kAccessorCapacity = 64;
using ValueGetter = InplaceFunction<void(float*), kAccessorCapacity>;
using ValueSetter = InplaceFunction<void(const float*), kAccessorCapacity>;

inline void Pack(float v, float* o) { o[0] = v; }
inline void Pack(Vec2 v, float* o) { o[0] = v.x; o[1] = v.y; }
inline void Pack(Vec3 v, float* o) { o[0] = v.x; o[1] = v.y; o[2] = v.z; }
inline void Pack(Color v, float* o) { o[0] = v.r; o[1] = v.g; o[2] = v.b; o[3] = v.a; }
template <class T> T Unpack(const float* i);
template <> inline float Unpack<float>(const float* i) { return i[0]; }
template <> inline Vec2 Unpack<Vec2>(const float* i) { return {i[0], i[1]}; }
template <> inline Vec3 Unpack<Vec3>(const float* i) { return {i[0], i[1], i[2]}; }
template <> inline Color Unpack<Color>(const float* i) { return {i[0], i[1], i[2], i[3]}; }
template <class T> constexpr int kComponents = sizeof(T) / sizeof(float);

Tween CreateCustom(const Object* target, int components, ValueGetter&& get, ValueSetter&& set,
                   const float* end, float seconds);

template <class T, class G, class S>
Tween ToValue(const Object* target, G&& getter, S&& setter, T end, float seconds) {
    ValueGetter get = [fn = std::forward<G>(getter)](float* out) mutable { Pack(static_cast<T>(fn()), out); };
    ValueSetter set = [fn = std::forward<S>(setter)](const float* in) mutable { fn(Unpack<T>(in)); };
    float e[4] = {};
    Pack(end, e);
    return CreateCustom(target, kComponents<T>, std::move(get), std::move(set), e, seconds);
}
}  // namespace detail

namespace tw {

// --- generic: target may be null (then nothing guards the getter and setter) ---
template <class G, class S>
Tween To(const Object* target, G&& get, S&& set, float end, float seconds) {
    return detail::ToValue<float>(target, std::forward<G>(get), std::forward<S>(set), end, seconds);
}
template <class G, class S>
Tween To(const Object* target, G&& get, S&& set, Vec2 end, float seconds) {
    return detail::ToValue<Vec2>(target, std::forward<G>(get), std::forward<S>(set), end, seconds);
}
template <class G, class S>
Tween To(const Object* target, G&& get, S&& set, Vec3 end, float seconds) {
    return detail::ToValue<Vec3>(target, std::forward<G>(get), std::forward<S>(set), end, seconds);
}
template <class G, class S>
Tween To(const Object* target, G&& get, S&& set, Color end, float seconds) {
    return detail::ToValue<Color>(target, std::forward<G>(get), std::forward<S>(set), end, seconds);
}

// --- transform: world position, local position, local scale, rotation ---
Tween Move(GameObject* obj, Vec3 to, float seconds);
Tween MoveX(GameObject* obj, float x, float seconds);
Tween MoveY(GameObject* obj, float y, float seconds);
Tween LocalMove(GameObject* obj, Vec3 to, float seconds);
Tween LocalMoveX(GameObject* obj, float x, float seconds);
Tween LocalMoveY(GameObject* obj, float y, float seconds);
Tween Scale(GameObject* obj, Vec3 to, float seconds);
Tween Scale(GameObject* obj, float uniform, float seconds);  // x, y and z to `uniform`
Tween ScaleX(GameObject* obj, float x, float seconds);
Tween ScaleY(GameObject* obj, float y, float seconds);
Tween Rotate(GameObject* obj, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(GameObject* obj, float degrees, float seconds, RotateMode mode = RotateMode::Shortest);

// --- punch: out toward the start value + punch and back, swinging `vibrato` times a second,
// each swing smaller; elasticity 0..1 is how far the back swings go past the start. Ends
// exactly on the start value. Position and scale are local. ---
Tween PunchPosition(GameObject* obj, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(GameObject* obj, Vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(GameObject* obj, float degrees, float seconds, int vibrato = 10, float elasticity = 1);

// --- shake: jumps to `vibrato` random offsets a second within `strength` (per axis), each
// roughly opposite the last; randomness (degrees, 0..180) is how far a jump may turn from
// straight back. With fadeOut the offsets shrink to nothing. Ends exactly on the start value.
// Position is local; a float strength shakes x and y. ---
Tween ShakePosition(GameObject* obj, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(GameObject* obj, float seconds, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(GameObject* obj, float seconds, float degrees = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(GameObject* obj, float seconds, Vec3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);

// --- sequences and control of the current engine's tween system ---
Sequence NewSequence();
int Kill(const TweenId& id, bool complete = false);
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(const TweenId& id);
int Complete(const Object* target);
bool IsTweening(const TweenId& id);
bool IsTweening(const Object* target);
int PlayingCount(const TweenId& id);

}  // namespace tw
}  // namespace rb
