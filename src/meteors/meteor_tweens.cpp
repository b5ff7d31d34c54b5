/*
 * Starts tweens and keeps no handle to them, so stopping one later goes through its target, or
 * through an id for rotation punches.
 */
#include "meteors/meteor_tweens.h"

#include <utility>

#include "platform/render/render_tweens.h"
#include "platform/tween/tween.h"

namespace rb::game::MeteorTweens {
namespace {
const char* const kPunchId = "MeteorPunch";
}

void ColorTo(Renderer& target, Color to, float seconds, float delay, Ease ease, Callback done) {
    Tween t = tw::Tint(&target, to, seconds).SetEase(ease);
    if (delay > 0) t.SetDelay(delay);
    if (done) t.OnComplete(std::move(done));
}

void AlphaTo(Renderer& target, float alpha, float seconds, Callback done) {
    Tween t = tw::Fade(&target, alpha, seconds);
    if (done) t.OnComplete(std::move(done));
}

void ScaleTo(GameObject& target, Vec3 to, float seconds) { tw::Scale(&target, to, seconds); }

// The way back ends at scale 1 whatever the node started at; a half of 0.2 makes 0.4 s in all.
void PunchScale(GameObject& target, float peak, float half, Callback done) {
    tw::NewSequence()
        .Append(tw::Scale(&target, peak, half))
        .Append(tw::Scale(&target, 1.0f, half))
        .SetTarget(&target)
        .OnComplete(std::move(done));
}

void ScaleThenWait(GameObject& target, Vec3 to, float seconds, float wait, Callback done) {
    // The explosion's 0.35 and 2.5 bring the callback at 2.85 s, equal to kExplodeSeconds on the
    // path without a core.
    tw::NewSequence()
        .Append(tw::Scale(&target, to, seconds))
        .AppendInterval(wait)
        .AppendCallback(std::move(done))
        .SetTarget(&target);
}

void PunchRotation(GameObject& target, float degrees, float seconds, int vibrato, float elasticity) {
    // The id is per node, so Complete touches no other node's punch; it comes first, or the new
    // swing would start from a half-turned angle.
    const TweenId id(kPunchId, target.GetInstanceID());
    tw::Complete(id);
    tw::PunchRotation(&target, degrees, seconds, vibrato, elasticity).SetId(id);
}

void Delay(const Object& target, float seconds, Callback done) {
    tw::NewSequence().AppendInterval(seconds).AppendCallback(std::move(done)).SetTarget(&target);
}

void Kill(const Object& target) { tw::Kill(&target); }

}  // namespace rb::game::MeteorTweens
