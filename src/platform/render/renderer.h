#pragma once
// Renderer: the base of everything the drawing backend draws (sprites, shapes, particle systems).
//
// A renderer is plain data for the backend: a kind tag (so the backend switches without a cast),
// a tint, a sorting layer and order, the object's cached local-to-world transform and its world
// bounds (an axis-aligned box). The backend walks VisibilitySystem::DrawList() and reads these.
//
// Visibility: a renderer starts invisible. While it is enabled on an active object it is listed
// with the VisibilitySystem, which tests its bounds against the main camera's view once per frame
// (the visibility stage) and flips isVisible(). When an object's renderers go from none visible to
// some visible, every component of the object gets OnBecameVisible(); when the last visible one
// goes, OnBecameInvisible(). Disabling a visible renderer, or deactivating or destroying its
// object, makes it invisible at once, inside its OnDisable, so the notification arrives during
// that call. Receivers may already be disabled then: a handler that parks or despawns things
// should check activeInHierarchy() first, because the object may be on its way out already.
//
// Bounds are recomputed only when the object's transformVersion() moved or a property that
// changes the shape (size, pivot, vertices) was set.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace rb {

class VisibilitySystem;

// An axis-aligned box in world units.
struct Bounds2 {
    Vec2 min{}, max{};
    constexpr Vec2 Center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    constexpr Vec2 Size() const { return max - min; }
    // Touching edges do not count; a zero-size box counts when strictly inside.
    constexpr bool Overlaps(const Bounds2& o) const {
        return min.x < o.max.x && max.x > o.min.x && min.y < o.max.y && max.y > o.min.y;
    }
    constexpr bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    // The box around a local box after an affine transform.
    static Bounds2 Transformed(const Affine2& m, Vec2 localMin, Vec2 localMax);
};

enum class RendererKind : uint8_t { Sprite, Shape, Particles };

class Renderer : public Component {
public:
    ~Renderer() override;

    RendererKind kind() const { return kind_; }

    // Tint: the sprite's colour, the shape's fill, or a multiplier on every particle.
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    void SetAlpha(float a) { color_.a = a; }

    // Drawing order: by sorting layer, then order in layer, then farther z first.
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    bool isVisible() const { return visible_; }

    // World bounds and transform, brought up to date if the object moved.
    const Bounds2& bounds() const;
    const Affine2& worldMatrix() const;

    // Enabling lists the renderer for visibility; subclasses use the OnRenderer* hooks instead.
    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Renderer(RendererKind kind) : kind_(kind) {}
    // World bounds for the given local-to-world transform.
    virtual Bounds2 ComputeBounds(const Affine2& world) const = 0;
    virtual void OnRendererEnable() {}
    virtual void OnRendererDisable() {}
    // Call after changing anything that moves the bounds other than the transform.
    void InvalidateBounds() { boundsDirty_ = true; }

private:
    friend class VisibilitySystem;
    void Refresh() const;
    void SetVisible(bool visible);

    RendererKind kind_;
    Color color_ = Color::White();
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    bool visible_ = false;
    mutable bool boundsDirty_ = true;
    mutable uint64_t cachedVersion_ = 0;
    mutable Affine2 world_{};
    mutable Bounds2 bounds_{};
    VisibilitySystem* system_ = nullptr;
    int slot_ = -1;
    uint32_t serial_ = 0;  // registration order: the last tie-break of the drawing order
};

}  // namespace rb
