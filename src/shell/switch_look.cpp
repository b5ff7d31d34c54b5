/*
 * Compares the track's sprite with OnPicture each frame, recolours the track when the answer
 * changes, and moves the knob towards that side.
 */
#include "shell/switch_look.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace rb::game {

void SwitchLook::Start() { Follow(true); }

void SwitchLook::OnEnable() {
    // The first enable is left to Start, which snaps.
    if (started_) Follow(true);
}

void SwitchLook::LateUpdate() { Follow(false); }

void SwitchLook::Follow(bool snap) {
    Image* track = Track.Get();
    if (!track) return;
    const bool on = track->sprite() == OnPicture;
    if (on != on_ || !started_) {
        on_ = on;
        const Color c = on ? OnColor : OffColor;
        // Alpha is kept, so a fade set elsewhere survives.
        track->SetColor(Color{c.r, c.g, c.b, track->color().a});
    }
    const float target = on ? Travel : -Travel;
    if (snap || !started_) {
        x_ = target;
    } else if (x_ != target) {
        // Full way is 2 * Travel: at 45, a 0.03 s frame moves 22.5 units.
        const float step = Travel > 0 ? 2 * Travel * Time::unscaledDeltaTime() / kSlideSeconds : 2 * Travel;
        x_ = x_ < target ? std::min(target, x_ + step) : std::max(target, x_ - step);
    }
    started_ = true;
    if (RectTransform* knob = Knob.Get(); knob && knob->anchoredPosition().x != x_)
        knob->SetAnchoredPosition({x_, knob->anchoredPosition().y});
}

}  // namespace rb::game
