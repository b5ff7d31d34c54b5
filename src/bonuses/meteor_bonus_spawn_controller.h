#pragma once
// MeteorBonusSpawnController: puts the flying fire, freeze and chest bonuses into play while a
// wave runs (WaveController.WaveStatus, subscribed when the spawner is created).
//
// Two chains, each rescheduling itself by name: fire or freeze first 10..19 s after a wave
// starts and then every 20..34 s; the chest first after 8..15 s and then every 75..114 s. A spawn
// sets a spacing guard for 3.5 s; a step that meets the guard tries again 4 s (fire, freeze) or
// 5 s (chest) later. The chest also waits in 5 s steps until a rewarded video is ready
// (AdRewardController.isCanReward) and is not spawned while the prize window is open. The end of
// a wave cancels both chains; a running guard still ends 3.5 s after the spawn that set it.
//
// MeteorBonus[0] is the fire bonus and [1] the freeze (the analytics names follow that order). A
// spawn point at the world origin spawns nothing and sets no guard.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "ads/ads_port.h"

namespace rb::game {

class MeteorBonusSpawnController : public Component {
public:
    static constexpr float kSpacingSeconds = 3.5f;

    // --- scene data ---
    Ref<GameObject> ToParent;
    std::vector<const Template*> MeteorBonus;
    std::vector<Ref<GameObject>> SpawnBase;
    const Template* ChestBonus = nullptr;
    std::vector<Ref<GameObject>> ChestSpawnBase;

    void StartSpawn(bool status);
    void SpawnBonus();
    void ChestSpawnBonus();
    void OffDelay() { _delay = false; }

    bool spacingGuard() const { return _delay; }

    // The adverts whose ready video the chest waits for (a NullAdsPort, never ready, until the
    // scene hands over the real ones).
    void SetAds(AdsPort& ads) { _ads = &ads; }

    void Awake() override;

private:
    // The copy put into play, or nullptr (no point, a point at the origin, no template).
    GameObject* Spawn(const std::vector<Ref<GameObject>>& bases, const Template* tmpl);

    bool _delay = false;
    AdsPort* _ads = &NullAdsPort::Instance();
};

}  // namespace rb::game
