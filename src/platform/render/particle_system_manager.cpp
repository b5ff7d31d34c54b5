#include "platform/render/particle_system_manager.h"

#include "platform/render/particle_system.h"

namespace rb {

ParticleSystemManager& ParticleSystemManager::Get() {
    return Engine::Current().GetOrAddSystem<ParticleSystemManager>();
}

void ParticleSystemManager::Add(ParticleSystem& ps) {
    if (ps.managerSlot_ >= 0) return;
    ps.managerSlot_ = static_cast<int>(list_.size());
    list_.push_back(&ps);
    ++count_;
}

void ParticleSystemManager::Remove(ParticleSystem& ps) {
    if (ps.managerSlot_ < 0) return;
    const auto slot = static_cast<std::size_t>(ps.managerSlot_);
    if (walking_ > 0) {
        list_[slot] = nullptr;
        dirty_ = true;
    } else {
        ParticleSystem* last = list_.back();
        list_[slot] = last;
        if (last) last->managerSlot_ = static_cast<int>(slot);
        list_.pop_back();
    }
    ps.managerSlot_ = -1;
    --count_;
}

void ParticleSystemManager::Visibility() {
    Engine& engine = Engine::Current();
    const float gameDt = engine.deltaTime();
    const float realDt = engine.unscaledDeltaTime();
    ++walking_;
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (ParticleSystem* ps = list_[i]) ps->Simulate(ps->settings_.unscaledTime ? realDt : gameDt);
    if (--walking_ == 0 && dirty_) {
        std::size_t w = 0;
        for (ParticleSystem* ps : list_) {
            if (!ps) continue;
            ps->managerSlot_ = static_cast<int>(w);
            list_[w++] = ps;
        }
        list_.resize(w);
        dirty_ = false;
    }
}

}  // namespace rb
