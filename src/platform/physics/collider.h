#pragma once
// 2D colliders: circle, box and polygon shapes attached to a GameObject.
//
// A collider takes part in the physics world while it is enabled and its object is active in the
// hierarchy (from its OnEnable to its OnDisable). With a Rigidbody2D on the same object it moves
// with that body; without one it is a static collider that follows its object's transform.
// Shapes scale with the object's lossy scale (a circle by the larger of |x| and |y|); a shape
// scaled down to nothing has no geometry until it grows again.
//
// Triggers: a collider with isTrigger set passes through everything and reports contacts.
// OnTriggerEnter(other) / OnTriggerExit(other) go to every component of both objects (enabled or
// not, in the order they were added), once per collider pair, after the physics step that made or
// broke the overlap; nothing is sent to the components of an object that is being destroyed. Disabling, deactivating
// or destroying a collider ends its pairs at once: the other side hears OnTriggerExit, and so do
// the components of its own object unless that object (or the component) is being destroyed.
// Triggers touch every other collider the collision matrix lets them touch, whatever the bodies
// (two static triggers report too).
//
// Setters may be called at any time; the geometry is rebuilt right away while the collider is
// in the world.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/hull_study.h"
#include "platform/physics/polygon_split.h"

namespace rb {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Component {
public:
    enum class Shape : uint8_t { Circle, Box, Polygon };

    ~Collider2D() override;

    Shape shape() const { return shape_; }
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Shift of the shape in the object's local space (scaled with the object).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    // The body this collider moves with, or nullptr for a static collider (or one not in the world).
    Rigidbody2D* attachedRigidbody() const;
    // True while the collider is in the physics world.
    bool inWorld() const { return slot_ >= 0; }
    // Whether a world point lies inside the shape (false while not in the world).
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnable() final;
    void OnDisable() final;

protected:
    explicit Collider2D(Shape shape) : shape_(shape) {}
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    Shape shape_;
    bool isTrigger_ = false;
    Vec2 offset_{};
    PhysicsWorld* world_ = nullptr;  // set while in the world
    int slot_ = -1;                  // index in the world's collider table
};

class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() : Collider2D(Shape::Circle) {}
    explicit CircleCollider2D(float radius) : Collider2D(Shape::Circle), radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() : Collider2D(Shape::Box) {}
    explicit BoxCollider2D(Vec2 size) : Collider2D(Shape::Box), size_(size) {}
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

private:
    Vec2 size_{1, 1};
};

// An outline in the object's local space, in either winding. Convex outlines of any size and
// concave ones are split into convex pieces of at most 8 vertices; an outline that crosses itself
// is replaced by its convex hull. The default is a unit square.
class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();
    explicit PolygonCollider2D(std::span<const Vec2> points);
    const std::vector<Vec2>& points() const { return points_; }
    void SetPoints(std::span<const Vec2> points);
    // The convex pieces the outline was split into (local space, before scaling).
    const physics::ConvexPieces& pieces() const { return pieces_; }
    // A one-piece outline's measure for rescaling it (hull_study.h), made on first ask.
    const physics::HullStudy& hullStudy() const;

    static constexpr int kMaxPieceVertices = 8;

private:
    std::vector<Vec2> points_;
    physics::ConvexPieces pieces_;
    mutable physics::HullStudy study_;
    mutable bool studied_ = false;
};

}  // namespace rb
