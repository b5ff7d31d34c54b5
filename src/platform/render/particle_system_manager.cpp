#include "platform/render/particle_system_manager.h"

#include "platform/render/particle_system.h"
#include "platform/render/visibility_system.h"

namespace rb {

ParticleSystemManager& ParticleSystemManager::Get() {
    return Engine::Current().GetOrAddSystem<ParticleSystemManager>();
}

void ParticleSystemManager::Add(ParticleSystem& ps) { list_.Add(ps); }

void ParticleSystemManager::Remove(ParticleSystem& ps) { list_.Remove(ps); }

void ParticleSystemManager::Visibility() {
    Engine& engine = Engine::Current();
    const float gameDt = engine.deltaTime();
    const float realDt = engine.unscaledDeltaTime();
    // Until a backend draws, where a particle is and how it looks is nobody's business: only its
    // life is simulated (a headless run's particles cost a fraction).
    const bool motion = VisibilitySystem::Get().drawing();
    list_.Walk([&](ParticleSystem& ps) { ps.Advance(ps.settings_.unscaledTime ? realDt : gameDt, motion); });
}

}  // namespace rb
