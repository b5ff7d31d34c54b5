#include "meteors/spawn_meteor_point.h"

#include <algorithm>

#include "frame/statistic_controller.h"
#include "meteors/meteor_controller.h"
#include "meteors/meteor_tweens.h"
#include "meteors/wave_controller.h"
#include "platform/core/engine.h"
#include "platform/core/saturate.h"
#include "pool/vesk_pool.h"

namespace rb::game {

// One row of the chains' table: which template and free-point list, the vertical spread, the
// layer argument, the analytics name and the delay integer before the next step.
struct SpawnMeteorPoint::Chain {
    void (SpawnMeteorPoint::*method)();
    int templateIndex;
    std::vector<Ref<GameObject>> SpawnMeteorPoint::*list;
    int32_t offsetMin, offsetMax;  // hundredths of a unit
    int32_t countLayer;
    const char* name;
    int32_t delayMin, delayMax;  // eighths of a second after a spawn, sixteenths when none was free
};

namespace {
constexpr float kZeroEpsilon = 1e-5f;
}

void SpawnMeteorPoint::Awake() {
    auto take = [this](std::vector<Ref<GameObject>>& list, std::initializer_list<std::size_t> indices) {
        list.clear();
        for (std::size_t i : indices)
            if (i < SpawnBase.size()) list.push_back(SpawnBase[i]);
        // Room for every point of the list, so a point coming back from its rest never allocates.
        list.reserve(indices.size());
    };
    take(_baseToMini, {0, 1, 2});
    take(_baseToSmall, {2, 3});
    take(_baseToBig, {4});
    WaveController::WaveStatus.Add(this, &SpawnMeteorPoint::StartSpawn);
}

void SpawnMeteorPoint::StartSpawn(bool status) {
    if (status) {
        Invoke(&SpawnMeteorPoint::SpawnBig, 1.5f);
        SpawnSmall();
        SpawnMinis();
    } else {
        CancelInvoke();
    }
}

void SpawnMeteorPoint::SpawnMinis() {
    static const Chain chain{&SpawnMeteorPoint::SpawnMinis, 0, &SpawnMeteorPoint::_baseToMini, -35, 9, 0,
                             "Mini Meteor", 19, 27};
    Step(chain);
}

void SpawnMeteorPoint::SpawnSmall() {
    static const Chain chain{&SpawnMeteorPoint::SpawnSmall, 1, &SpawnMeteorPoint::_baseToSmall, 0, 49, 1,
                             "Middle Meteor", 32, 51};
    Step(chain);
}

void SpawnMeteorPoint::SpawnBig() {
    static const Chain chain{&SpawnMeteorPoint::SpawnBig, 2, &SpawnMeteorPoint::_baseToBig, -20, 39, 2,
                             "Big Meteor", 120, 169};
    Step(chain);
}

void SpawnMeteorPoint::Step(const Chain& chain) {
    const Vec3 pos = GetSpawnBase(this->*chain.list);
    float divisor = 16.0f;
    if (pos.Length() >= kZeroEpsilon) {
        const float offset = static_cast<float>(Rand::Range(chain.offsetMin, chain.offsetMax)) / 100.0f;
        const Template* tmpl = Meteors[static_cast<std::size_t>(chain.templateIndex)];
        GameObject* copy = VeskPoolObject::VeskPool::Spawn(tmpl, ToParent.Get());
        if (copy) {
            copy->SetPosition({pos.x, pos.y + offset, 0});
            if (auto* meteor = copy->GetComponentInChildren<MeteorController>()) meteor->SetLayers(chain.countLayer);
            StatisticController::SendEvent(ListCategoryStat::Meteorits, chain.name, "Spawn");
            s_spawned = AddSat(s_spawned, 1);
            if (auto* pool = VeskPoolObject::VeskPoolGameObject::FindPoolByTemplate(tmpl)) {
                int32_t& peak = s_peakOut.Get()[static_cast<std::size_t>(chain.templateIndex)];
                peak = std::max(peak, pool->Spawned());
            }
        }
        divisor = 8.0f;
    }
    Invoke(chain.method, static_cast<float>(Rand::Range(chain.delayMin, chain.delayMax)) / divisor);
}

Vec3 SpawnMeteorPoint::GetSpawnBase(std::vector<Ref<GameObject>>& list) {
    if (list.empty()) return {};
    const auto index = static_cast<std::size_t>(Rand::Range(0, static_cast<int32_t>(list.size()) - 1));
    const Ref<GameObject> point = list[index];
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    GameObject* node = point.Get();
    if (!node) return {};
    const Vec3 p = node->position();
    // The wait belongs to the spawner (a killed spawner strands nothing it still uses) and sits
    // on the tween clock, so cancelling the chains leaves it running.
    MeteorTweens::Delay(gameObject(), kRestSeconds, [&list, point] { list.push_back(point); });
    return {p.x, p.y, 0};
}

int32_t SpawnMeteorPoint::peakOut() {
    int32_t sum = 0;
    for (int32_t peak : s_peakOut.Get()) sum += peak;
    return sum;
}

int32_t SpawnMeteorPoint::MeteorsOut() const {
    int32_t out = 0;
    for (const Template* tmpl : Meteors)
        if (auto* pool = VeskPoolObject::VeskPoolGameObject::FindPoolByTemplate(tmpl)) out += pool->Spawned();
    return out;
}

int32_t SpawnMeteorPoint::PoolCopies() const {
    int32_t copies = 0;
    for (const Template* tmpl : Meteors)
        if (auto* pool = VeskPoolObject::VeskPoolGameObject::FindPoolByTemplate(tmpl)) copies += pool->Total();
    return copies;
}

}  // namespace rb::game
