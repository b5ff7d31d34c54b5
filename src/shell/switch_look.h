#pragma once
// SwitchLook: makes an on/off picture read as a switch. The picture (a rounded track) shows the
// on face or the off face as its owner sets it; this component follows that face: the track is
// coloured when on and grey when off, and the knob on it slides to the right end when on and to
// the left end when off (over kSlideSeconds of real time, so a paused game's window slides too).
// Whoever flips the switch keeps setting the picture as before; nothing else needs to know.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/sprites.h"

namespace rb {
class Image;
class RectTransform;
}  // namespace rb

namespace rb::game {

class SwitchLook : public Component {
public:
    static constexpr float kSlideSeconds = 0.12f;
    static constexpr Color kOnColor = Color::Hex(0x2ECC71);   // green
    static constexpr Color kOffColor = Color::Hex(0x5D6D7E);  // grey

    // Scene-set.
    Ref<Image> Track;          // the picture its owner sets to the on or the off face
    Ref<RectTransform> Knob;   // a child of the track, anchored at its middle
    SpriteId OnPicture;        // the on face
    Color OnColor = kOnColor;
    Color OffColor = kOffColor;
    float Travel = 45;         // the knob's distance from the middle at either end (track units)

    // Whether the switch shows on now (the knob may still be on its way).
    bool shownOn() const { return on_; }
    // Where the knob is, -Travel (off) to +Travel (on).
    float knobX() const { return x_; }

    void Start() override;
    // A window opened again shows its switches as they are now, without sliding.
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow(bool snap);

    bool on_ = false;
    bool started_ = false;
    float x_ = 0;
};

}  // namespace rb::game
