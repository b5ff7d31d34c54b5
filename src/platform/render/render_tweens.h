#pragma once
// Tween shortcuts for the rendering model, built on the tween engine's generic To().
//
//   tw::Tint(crystal, layerColor, 0.425f).SetDelay(0.1f);     // a sprite's or shape's colour
//   tw::Fade(iceOverlay, 0.95f, 0.3f);                          // alpha only
//   tw::StartColor(sparks, layerColor, 0.2f);                   // colour of sparks emitted later
//
// The component is the tween's target: tw::Kill(sprite) stops its tweens, and destroying the
// component (or its object) drops them without another write. A null component gives an empty
// handle, on which every call does nothing.
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shape_renderer.h"
#include "platform/tween/shortcuts.h"

namespace rb::tw {

// The renderer's whole tint (a sprite's colour, a shape's fill, a particle system's multiplier).
inline Tween Tint(Renderer* r, Color to, float seconds) {
    if (!r) return {};
    return To(r, [r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, to, seconds);
}

// The tint's alpha alone; red, green and blue stay as they are (and may be tweened meanwhile).
inline Tween Fade(Renderer* r, float alpha, float seconds) {
    if (!r) return {};
    return To(r, [r] { return r->color().a; }, [r](float a) { r->SetAlpha(a); }, alpha, seconds);
}

// A shape's layer ring.
inline Tween RingColor(ShapeRenderer* s, Color to, float seconds) {
    if (!s) return {};
    return To(s, [s] { return s->ringColor(); }, [s](Color c) { s->SetRingColor(c); }, to, seconds);
}

// The start colour of particles emitted from now on; live ones keep theirs.
inline Tween StartColor(ParticleSystem* ps, Color to, float seconds) {
    if (!ps) return {};
    return To(ps, [ps] { return ps->startColor(); }, [ps](Color c) { ps->SetStartColor(c); }, to, seconds);
}

}  // namespace rb::tw
