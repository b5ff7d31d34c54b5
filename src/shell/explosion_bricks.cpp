/*
 * Throws a set of physics pieces apart and later shrinks them away. ExplosionBricks collects the
 * bodies once in Awake; StartReaction pushes them and schedules HiddenBricks for the shrinking.
 * ExplosionPart records its piece's resting state and restores it on each enable, so disabling and
 * enabling the pieces readies them for another burst.
 */
#include "shell/explosion_bricks.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"

namespace rb::game {

void ExplosionPart::Awake() {
    _rigidbody = gameObject().GetComponent<Rigidbody2D>();
    _startPosition = gameObject().localPosition();
    StartScale = gameObject().localScale();
    StartRotate = gameObject().localRotation();
}

void ExplosionPart::OnEnable() {
    // Out of the simulation, the piece stays at rest until AddExplosionForce makes it dynamic
    // again.
    if (Rigidbody2D* b = _rigidbody.Get()) {
        b->SetBodyType(RigidbodyType2D::Kinematic);
        b->SetSimulated(false);
    }
    gameObject().SetLocalPosition(_startPosition);
    gameObject().SetLocalScale(StartScale);
}

void ExplosionBricks::Awake() {
    std::vector<Rigidbody2D*> bodies;
    // Inactive pieces are collected too, so those enabled later can still be thrown.
    gameObject().GetComponentsInChildren(bodies, /*includeInactive=*/true);
    _cacheBricks.reserve(bodies.size());
    for (Rigidbody2D* b : bodies) _cacheBricks.emplace_back(b);
}

void ExplosionBricks::StartReaction(Vec3 position, float force, bool scale) {
    AddExplosionForce({position.x, position.y}, force, scale);
    Invoke(&ExplosionBricks::HiddenBricks, kHideDelay);
}

void ExplosionBricks::AddExplosionForce(Vec2 expPosition, float force, bool scale) {
    for (const Ref<Rigidbody2D>& ref : _cacheBricks) {
        Rigidbody2D* body = ref.Get();
        if (!body || !body->gameObject().activeInHierarchy()) continue;
        GameObject& piece = body->gameObject();
        // Stops a growth or shrink left from an earlier burst before the scale is put back;
        // otherwise the old tween would go on changing it, and the growth below would start from
        // the wrong size.
        tw::Kill(&piece);
        if (auto* part = piece.GetComponent<ExplosionPart>()) piece.SetLocalScale(part->StartScale);
        body->SetBodyType(RigidbodyType2D::Dynamic);
        body->SetSimulated(true);
        const Vec3 at = piece.position();
        const float a = static_cast<float>(Rand::Range(-1000, 999)) / 10000.0f;
        const float b = static_cast<float>(Rand::Range(-1000, 999)) / 10000.0f;
        // The vector runs from the piece to expPosition, so a negative force is what drives the
        // piece outwards: burst at x 0, piece at x 2 and force -3 give about +6. The push grows
        // with distance.
        body->AddForce({(expPosition.x - at.x + a) * force, (expPosition.y - at.y + b) * force}, ForceMode2D::Impulse);
        body->AddTorque(static_cast<float>(Rand::Range(295, 299)), ForceMode2D::Force);
        if (scale) tw::Scale(&piece, piece.localScale() * 1.2f, 0.3f);
    }
}

void ExplosionBricks::HiddenBricks() {
    for (const Ref<Rigidbody2D>& ref : _cacheBricks) {
        Rigidbody2D* body = ref.Get();
        if (!body || !body->gameObject().activeInHierarchy()) continue;
        GameObject* piece = &body->gameObject();
        const float wait = static_cast<float>(Rand::Range(10, 49)) / 100.0f;
        // The sequence is tied to the piece so that the Kill in AddExplosionForce can stop it,
        // even during its wait.
        tw::NewSequence().AppendInterval(wait).Append(tw::Scale(piece, 0.0f, 0.5f)).SetTarget(piece);
    }
}

}  // namespace rb::game
