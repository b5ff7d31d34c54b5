/*
 * Steers live particles toward a target by reading them into a buffer, moving them in world space
 * and writing them back. Start settles which emitter is used, and Update does nothing while the
 * emitter or the target is gone.
 */
#include "shell/particle_to_target.h"

#include <span>

#include "platform/core/game_object.h"
#include "platform/render/visibility_system.h"

namespace rb::game {

// Shared by all instances, so its contents mean something only between the read and the write-back
// within one Update.
std::array<Particle, ParticleToTarget::kMaxParticles>& ParticleToTarget::particles() {
    static std::array<Particle, kMaxParticles> buffer;
    return buffer;
}

void ParticleToTarget::Start() {
    if (!system) system = gameObject().GetComponent<ParticleSystem>();
    ParticleSystem* emitter = system.Get();
    if (!emitter) {
        SetEnabled(false);
        return;
    }
    emitter->Play();
}

void ParticleToTarget::Update() {
    // Where the particles are is only ever drawn: without a window there is nothing to steer.
    if (!VisibilitySystem::Get().drawing()) return;
    ParticleSystem* emitter = system.Get();
    GameObject* target = Target.Get();
    if (!emitter || !target) return;
    auto& buffer = particles();
    count = emitter->GetParticles(std::span<Particle>(buffer));
    const bool world = emitter->settings().simulationSpace == SimulationSpace::World;
    // The emitter's own object supplies the transform, since system may have been set to an
    // emitter on another object.
    const GameObject& self = emitter->gameObject();
    const Vec3 t = target->position();
    for (int i = 0; i < count; ++i) {
        Particle& p = buffer[static_cast<std::size_t>(i)];
        const Vec3 w = world ? p.position : self.TransformPoint(p.position);
        const float share = p.startLifetime > 0 ? p.remainingLifetime / p.startLifetime : 0;
        // The cut compounds from frame to frame: 10 units away with half its life left, a particle
        // moves to 5; at a quarter left, to 1.25, its own motion aside. A start lifetime of 0
        // gives share 0 and puts it on the target at once.
        const Vec3 to = t - (t - w) * share;
        p.position = world ? to : self.InverseTransformPoint(to);
    }
    // Past the buffer's 1000 a particle is left as it is (not dropped).
    emitter->OverwriteParticles(std::span<const Particle>(buffer.data(), static_cast<std::size_t>(count)));
}

}  // namespace rb::game
