#pragma once
// ParticleSystemManager: steps every particle system that is enabled on an active object, once
// per frame, in the engine's visibility stage (see particle_system.h for why there). Systems join
// when enabled and leave when disabled; the walk tolerates either happening meanwhile.
#include <vector>

#include "platform/core/engine.h"

namespace rb {

class ParticleSystem;

class ParticleSystemManager : public EngineSystem {
public:
    ParticleSystemManager() { list_.reserve(64); }

    void Visibility() override;

    std::size_t activeCount() const { return count_; }

    static ParticleSystemManager& Get();

private:
    friend class ParticleSystem;
    void Add(ParticleSystem& ps);
    void Remove(ParticleSystem& ps);

    std::vector<ParticleSystem*> list_;  // may hold nullptr while walking
    std::size_t count_ = 0;
    int walking_ = 0;
    bool dirty_ = false;
};

}  // namespace rb
