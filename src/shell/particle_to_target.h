#pragma once
// ParticleToTarget: pulls the live particles of its object's emitter onto Target so that each
// arrives there as its life runs out: every frame a particle's offset from the target is cut to
// its remaining share of its life (remaining / start lifetime), so they close in faster and faster.
//
// One work buffer of kMaxParticles records serves every instance, so at most that many particles
// of an emitter are moved per frame (the others are left where they are) and nothing is allocated. Without an emitter the component
// switches itself off when first activated; with one it starts it playing. An emitter simulating
// in world space has world positions already; one in local space is carried through its object's
// transform.
#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/particle_system.h"

namespace rb::game {

class ParticleToTarget : public Component {
public:
    static constexpr int kMaxParticles = 1000;

    // Scene-set: where the particles go.
    Ref<GameObject> Target;
    // The emitter; found on the same object when first activated if not set.
    Ref<ParticleSystem> system;
    // Particles read in the current frame.
    int count = 0;

    void Start() override;
    void Update() override;

private:
    static std::array<Particle, kMaxParticles>& particles();
};

}  // namespace rb::game
