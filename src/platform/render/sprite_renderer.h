#pragma once
// SpriteRenderer: one procedurally drawn shape (a SpriteId) filling a rectangle.
//
// The rectangle is `size` world units at scale 1, placed so that its `pivot` point (0..1 on each
// axis, (0.5, 0.5) = centre) sits on the object's origin, then scaled by the object's lossy scale
// and rotated with it. The tint is color(). How the shape fills the rectangle:
//   Simple  stretched to the rectangle;
//   Sliced  corners of `sliceBorder` world units keep their size, edges and centre stretch
//           (panels, rounded bars);
//   Tiled   the shape repeats every `tileSize` world units of the scaled rectangle instead of
//           stretching (beams whose length is a scale: a longer beam shows more repeats).
// flipX/flipY mirror the shape inside its rectangle (the bounds do not change).
#include "platform/render/renderer.h"
#include "platform/render/sprites.h"

namespace rb {

enum class SpriteDrawMode : uint8_t { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() : Renderer(RendererKind::Sprite) {}
    explicit SpriteRenderer(SpriteId sprite, Vec2 size = {1, 1}, Color color = Color::White())
        : Renderer(RendererKind::Sprite), sprite_(sprite), size_(size) { SetColor(color); }

    SpriteId sprite() const { return sprite_; }
    void SetSprite(SpriteId id) { sprite_ = id; }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 worldUnits) { size_ = worldUnits; InvalidateBounds(); }
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 normalized) { pivot_ = normalized; InvalidateBounds(); }

    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    void SetFlipX(bool on) { flipX_ = on; }
    void SetFlipY(bool on) { flipY_ = on; }

    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode m) { drawMode_ = m; }
    float sliceBorder() const { return sliceBorder_; }
    void SetSliceBorder(float worldUnits) { sliceBorder_ = worldUnits; }
    Vec2 tileSize() const { return tileSize_; }
    void SetTileSize(Vec2 worldUnits) { tileSize_ = worldUnits; }

    // The rectangle in the object's local units, before its transform.
    Vec2 localMin() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y}; }
    Vec2 localMax() const { return {(1 - pivot_.x) * size_.x, (1 - pivot_.y) * size_.y}; }
    // The four world corners: bottom-left, bottom-right, top-right, top-left (before flipping).
    void WorldCorners(Vec2 out[4]) const;

protected:
    Bounds2 ComputeBounds(const Affine2& world) const override;

private:
    SpriteId sprite_{};
    Vec2 size_{1, 1};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 tileSize_{1, 1};
    float sliceBorder_ = 0;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace rb
