#pragma once
// Image: a picture (or a plain coloured rectangle) stretched over its RectTransform. Pictures
// are the renderer's interned sprite ids (render/sprites.h: Sprites::Id("toggle_on")), so
// swapping them while the game runs is an integer copy.
//
// Filled images show only a part of the picture, fillAmount (0..1) of it:
//   Horizontal  from the left (origin 0) or the right (origin 1);
//   Vertical    from the bottom (origin 0) or the top (origin 1);
//   Radial360   a sweep around the centre starting at the bottom (origin 0), right (1), top (2)
//               or left (3), clockwise or not, like a timer icon filling up.
// FillShape() gives the visible part as a polygon drawn as a triangle fan around vertex 0, in
// local units with the matching texture coordinates (0..1 over the picture, v up), so the
// backend draws every kind the same way.
#include "platform/render/sprites.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect.h"

namespace rb {

enum class ImageType : uint8_t { Simple, Sliced, Filled };
enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    static constexpr int kMaxFillVertices = 8;

    Kind kind() const override { return Kind::Image; }

    SpriteId sprite() const { return sprite_; }
    void SetSprite(SpriteId s) { sprite_ = s; }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float f) { fillAmount_ = f > 0 ? (f < 1 ? f : 1) : 0; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // The visible part of `rect` (local units): fills pos/uv, returns the vertex count (0 when
    // nothing shows; 4 for a whole or a straight-filled rectangle, up to kMaxFillVertices).
    int FillShape(const Rect& rect, Vec2 pos[kMaxFillVertices], Vec2 uv[kMaxFillVertices]) const;

private:
    SpriteId sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
};

}  // namespace rb
