#include "platform/render/particle_system_manager.h"

#include "platform/render/particle_system.h"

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
    list_.Walk([&](ParticleSystem& ps) { ps.Simulate(ps.settings_.unscaledTime ? realDt : gameDt); });
}

}  // namespace rb
