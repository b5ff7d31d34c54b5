#pragma once
// ParticleSystemManager: steps every particle system that is enabled on an active object, once
// per frame, in the engine's visibility stage (see particle_system.h for why there). Systems join
// when enabled and leave when disabled; the walk tolerates either happening meanwhile.
#include "platform/core/engine.h"
#include "platform/core/slot_list.h"
#include "platform/render/particle_system.h"

namespace rb {

class ParticleSystemManager : public EngineSystem {
public:
    ParticleSystemManager() : list_(64) {}

    void Visibility() override;

    std::size_t activeCount() const { return list_.count(); }

    static ParticleSystemManager& Get();

private:
    friend class ParticleSystem;
    void Add(ParticleSystem& ps);
    void Remove(ParticleSystem& ps);

    SlotList<ParticleSystem, &ParticleSystem::managerSlot_> list_;
};

}  // namespace rb
