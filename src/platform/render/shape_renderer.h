#pragma once
// ShapeRenderer: a filled outline drawn from a vertex list, for shapes a rectangle cannot give
// (irregular meteor rocks, round crystals). The fill is color(); an optional ring of `ringColor`
// runs along the inside of the outline, `ringWidth` local units wide (the meteor's layer band).
//
// Vertices are in the object's local units, counter-clockwise, star-shaped around the local
// origin (the backend fans triangles from it). They live in a fixed inline array, so setting a
// new outline on every respawn of a pooled rock allocates nothing.
#include <array>
#include <cstddef>
#include <span>

#include "platform/render/renderer.h"
#include "platform/render/sprites.h"

namespace rb {

class Random;

class ShapeRenderer : public Renderer {
public:
    static constexpr std::size_t kMaxVertices = 32;

    ShapeRenderer() : Renderer(RendererKind::Shape) {}

    // Takes at most kMaxVertices points; fewer than 3 draw nothing.
    void SetVertices(std::span<const Vec2> points);
    std::span<const Vec2> vertices() const { return {vertices_.data(), count_}; }

    // A regular polygon of `sides` corners (circle-like from 16 on), radius in local units.
    void SetRegularPolygon(float radius, int sides, float rotationDegrees = 0);
    // A lumpy rock: `sides` corners whose radius varies by up to `roughness` (0..1) of `radius`.
    // Drawn from the given generator, so a fixed seed gives the same rock.
    void SetRock(float radius, int sides, float roughness, Random& random);

    Color ringColor() const { return ringColor_; }
    void SetRingColor(Color c) { ringColor_ = c; }
    float ringWidth() const { return ringWidth_; }  // 0: no ring
    void SetRingWidth(float localUnits) { ringWidth_ = localUnits > 0 ? localUnits : 0; }

    // A picture laid evenly over the outline instead of the grain (the meteors' ice overlay).
    // None (the default): the outline grain the game set (draw/world_art.h) for an irregular
    // outline, a smooth fill for a regular one.
    SpriteId sprite() const { return sprite_; }
    void SetSprite(SpriteId id) { sprite_ = id; }

protected:
    Bounds2 ComputeBounds(const Affine2& world) const override;

private:
    // Every change of the outline comes through here: keeps the local box the bounds start from
    // (a moving rock would otherwise scan its corners every frame).
    void OutlineChanged();

    std::array<Vec2, kMaxVertices> vertices_{};
    std::size_t count_ = 0;
    Vec2 localLo_{}, localHi_{};  // the outline's box in local units, while count_ > 0
    Color ringColor_ = Color::White();
    float ringWidth_ = 0;
    SpriteId sprite_{};
};

}  // namespace rb
