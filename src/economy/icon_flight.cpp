#include "economy/icon_flight.h"

#include <cmath>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween.h"
#include "pool/vesk_pool.h"

namespace rb::game::IconFlight {

namespace {

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t}; }

// One icon's whole path as one tween of its progress: the level-up sweep sends a hundred icons
// at once, and a single pool slot per icon keeps that within the tween capacity set at start-up.
struct Path {
    GameObject* icon;
    Vec3 from, scatter, to;
    float scale;

    void Apply(float t) const {
        if (t < kScatterShare) {
            const float u = t / kScatterShare;
            icon->SetPosition(Lerp(from, scatter, 1 - (1 - u) * (1 - u)));
            return;
        }
        const float u = (t - kScatterShare) / (1 - kScatterShare);
        icon->SetPosition(Lerp(scatter, to, u * u));
        const float s = scale * (1 + (kEndScale - 1) * u);
        icon->SetLocalScale({s, s, 1});
    }
};

}  // namespace

void Prewarm(const Template* objectToSpawn, GameObject* parent, int32_t count) {
    if (!objectToSpawn || count <= 0) return;
    std::vector<GameObject*> out;
    out.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        if (GameObject* icon = VeskPoolObject::VeskPool::Spawn(objectToSpawn, Vec3{}, 0.0f, parent)) out.push_back(icon);
    for (GameObject* icon : out) VeskPoolObject::VeskPool::Despawn(icon);
}

float FlyIcon(Vec3 from, Vec3 to, const Template* objectToSpawn, GameObject* parent, int32_t counts, float time,
              float scale) {
    if (counts <= 0 || !objectToSpawn) return 0.0f;
    if (!(time > 0)) time = 0.0f;
    int32_t sent = 0;
    for (int32_t i = 0; i < counts; ++i) {
        GameObject* icon = VeskPoolObject::VeskPool::Spawn(objectToSpawn, from, 0.0f, parent);
        if (!icon) break;
        // A copy parked mid-flight (the pool emptied at once) may still carry its old flight.
        tw::Kill(icon);
        // The pool places a copy in its parent's space; the flight is in world units.
        icon->SetPosition(from);
        icon->SetLocalScale({scale, scale, 1});
        const float angle = Rand::Range(0.0f, 6.2831853f);
        const float radius = Rand::Range(0.3f, 1.0f) * kScatterRadius;
        const Path path{icon, from, {from.x + radius * std::cos(angle), from.y + radius * std::sin(angle), from.z}, to,
                        scale};
        tw::To(icon, [] { return 0.0f; }, [path](float t) { path.Apply(t); }, 1.0f, time)
            .SetEase(Ease::Linear)
            .SetDelay(kStagger * static_cast<float>(i))
            .OnComplete([ref = Ref<GameObject>(icon)] {
                if (GameObject* done = ref.Get(); done && done->activeSelf()) VeskPoolObject::VeskPool::Despawn(done);
            });
        ++sent;
    }
    return sent > 0 ? kStagger * static_cast<float>(sent - 1) + time : 0.0f;
}

}  // namespace rb::game::IconFlight
