#pragma once
// ExplosionBricks and ExplosionPart: a set of debris pieces (children of the ExplosionBricks
// object, each an ExplosionPart next to its 2D rigid body) that a burst throws apart by impulse
// and then shrinks away. A piece whenever enabled is back at rest: kinematic, not simulated, at
// the local position and scale it was made with.
//
// StartReaction(position, force, scale): throws every active piece away from `position` (an
// impulse of (position - piece + a small random offset) x force, and a steady torque), optionally
// growing it to 1.2x over 0.3 s, then 2.5 s later shrinks each active piece to nothing after its
// own short random wait. Inactive pieces are neither thrown nor shrunk.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody.h"

namespace rb::game {

class ExplosionPart : public Component {
public:
    // Recorded when created.
    Vec3 StartScale{1, 1, 1};
    float StartRotate = 0;  // recorded, not restored

    Rigidbody2D* body() const { return _rigidbody.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    Ref<Rigidbody2D> _rigidbody;
    Vec3 _startPosition{};
};

class ExplosionBricks : public Component {
public:
    static constexpr float kHideDelay = 2.5f;

    void StartReaction(Vec3 position, float force, bool scale);
    void AddExplosionForce(Vec2 expPosition, float force, bool scale);
    void HiddenBricks();

    std::size_t pieceCount() const { return _cacheBricks.size(); }

    void Awake() override;

private:
    std::vector<Ref<Rigidbody2D>> _cacheBricks;
};

}  // namespace rb::game
