#include "economy/icon_flight.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_system.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_system.h"
#include "pool/vesk_pool.h"

namespace rb::game::IconFlight {

namespace {

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
// Progress of a step that starts at `start` and lasts `length` seconds, at time t.
float Progress(float t, float start, float length) { return length > 0 ? Clamp01((t - start) / length) : (t >= start ? 1.0f : 0.0f); }

// One icon's whole life as one tween of the seconds since the call: the level-up sweep sends a
// hundred icons at once, and a single slot per icon keeps that within the tween capacity set at
// start-up. Apply(t) lays out the five strands of the icon's timeline:
//   fade in    d .. d + 0.15                    (alpha 0 -> 1, default ease)
//   pulse      0 .. T, eased in-quad as a whole (0.85 -> scale over 0.3 T, back over 0.7 T, each
//              step with the default ease)
//   scatter    d .. d + 0.6 out to the burst point, then back to its origin by d + T (first child)
//   flight     d + 0.2 .. d + T - 0.2            (to the end point, in-sine)
//   fade out   d + T - 0.25, 0.14 s              (alpha to 0, scale to 0.5); parked 0.12 s in
struct Path {
    GameObject* icon;
    GameObject* child;
    SpriteRenderer* image;
    Vec2 from, to, burst;
    float d, T, scale;
    Ease ease;

    void Apply(float t) const {
        const float local = t - d;
        const float fadeOutAt = T - kFadeOutLead;
        if (image) {
            const float in = EvaluateEase(ease, Progress(local, 0, 0.15f));
            const float out = EvaluateEase(ease, Progress(local, fadeOutAt, 0.14f));
            image->SetColor(image->color().WithAlpha(in * (1 - out)));
        }
        float s = kStartScale;
        const float pulse = T > 0 ? EvaluateEase(Ease::InQuad, Clamp01(t / T)) * T : 0;
        // Its two steps each with the default ease, inside the in-quad of the whole.
        if (pulse < 0.3f * T) s = kStartScale + (scale - kStartScale) * EvaluateEase(ease, Progress(pulse, 0, 0.3f * T));
        else s = scale + (kStartScale - scale) * EvaluateEase(ease, Progress(pulse, 0.3f * T, 0.7f * T));
        if (local >= fadeOutAt) {
            const float shrink = EvaluateEase(ease, Progress(local, fadeOutAt, 0.14f));
            s = s + (kFadeScale - s) * shrink;
        }
        icon->SetLocalScale({s, s, 1});
        const float fly = EvaluateEase(Ease::InSine, Progress(local, 0.2f, T - 0.4f));
        const Vec2 p = Lerp(from, to, fly);
        icon->SetPosition({p.x, p.y, 0});
        if (child) {
            const float outward = EvaluateEase(ease, Progress(local, 0, 0.6f));
            const float back = EvaluateEase(ease, Progress(local, 0.6f, T - 0.6f));
            const Vec2 q = Lerp(Lerp({}, burst, outward), {}, back);
            child->SetLocalPosition({q.x, q.y, 0});
        }
    }
};

}  // namespace

Vec2 ScatterOffset(Vec2 draw) {
    float u = draw.x, v = draw.y;
    if (v > -0.75f && v < 0.15f) v += v > 0 ? 0.15f : -0.75f;
    if (u > -0.35f && u < 0.35f) u += u > 0 ? 0.35f : -0.35f;
    return {u, v};
}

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
    if (!(time > 0)) time = 0.0f;
    const float T = kFlightShare * time;
    if (counts < 1 || !objectToSpawn) return T;
    const float stagger = kBurstSeconds / static_cast<float>(counts);
    const Ease ease = TweenSystem::Get().defaultEase();
    for (int32_t k = 0; k < counts; ++k) {
        GameObject* icon = VeskPoolObject::VeskPool::Spawn(objectToSpawn, from, 0.0f, parent);
        if (!icon) break;
        // A copy parked mid-flight (the pool emptied at once) may still carry its old flight.
        tw::Kill(icon);
        const float d = stagger * static_cast<float>(k);
        // A random point inside the unit circle, kept off the centre lines.
        Vec2 draw;
        do draw = {Rand::Range(-1.0f, 1.0f), Rand::Range(-1.0f, 1.0f)};
        while (draw.x * draw.x + draw.y * draw.y > 1);
        const Vec2 burst = ScatterOffset(draw) * kScatterUnits;
        GameObject* child = icon->children().empty() ? nullptr : icon->children().front();
        // The first image on the icon or anywhere below it.
        auto* image = icon->GetComponentInChildren<SpriteRenderer>(/*includeInactive=*/true);
        const Path path{icon, child, image, from.xy(), to.xy(), burst, d, T, scale, ease};
        const float life = d + T - kFadeOutLead + kParkDelay;
        path.Apply(0);
        auto park = [ref = Ref<GameObject>(icon)] {
            if (GameObject* done = ref.Get(); done && done->activeSelf()) {
                done->SetActive(false);
                VeskPoolObject::VeskPool::Despawn(done);
            }
        };
        // Only the picture depends on where an icon is and how it looks: without a window the
        // flight keeps its clock and its end (a sequence of nothing but that time, which the
        // tween runtime only has to count down), and skips the drawing of it. Drawing never
        // stops once it has begun.
        if (VisibilitySystem::Get().drawing()) {
            tw::To(icon, [] { return 0.0f; }, [path](float t) { path.Apply(t); }, life, life)
                .SetEase(Ease::Linear)
                .OnComplete(std::move(park));
        } else {
            tw::NewSequence().SetTarget(icon).AppendInterval(life).OnComplete(std::move(park));
        }
    }
    return T;
}

}  // namespace rb::game::IconFlight
