#pragma once
// SpawnMeteorPoint: the scene singleton that puts meteors into play, and the settings every
// meteor's layer money and colours come from.
//
// Three chains, one per size class, each rescheduling itself by name with a random delay, start
// on WaveController::WaveStatus(true) and stop on WaveStatus(false) (which cancels every
// scheduled call of the spawner). A second `true` without a `false` between starts a second set
// of chains beside the first, as the wave controller expects.
//
// Spawn points: `SpawnBase` (at least 5 nodes) feeds three free-point lists: minis 0, 1, 2;
// midle 2, 3; big 4. A point taken from a list rests 6 s, on a tween wait rather than a
// scheduled call, so stopping the chains does not strand it; it then goes back to the end of
// that list. Point 2 rests in each of its two lists independently. A point at the world origin
// reads as "no point free" and never spawns.
#include <array>
#include <cstdint>
#include <vector>

#include "economy/economy_port.h"
#include "frame/mono_singleton.h"
#include "guns/guns_port.h"
#include "meteors/type_meteorit.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "shell/shell_port.h"

namespace rb::game {

class SpawnMeteorPoint : public MonoSingleton<SpawnMeteorPoint> {
public:
    static constexpr const char* kName = "SpawnMeteorPoint";
    static constexpr float kRestSeconds = 6.0f;

    // --- scene data ---
    Ref<GameObject> ToParent;
    std::array<const Template*, 3> Meteors{};  // minis, midle, big
    std::vector<Ref<GameObject>> SpawnBase;
    float DefautMeteorValue = 10;
    float LayerValue = 1;
    float RandomLayerValue = 0.5f;
    std::vector<MeteorLayer> MeteorLayers;

    void StartSpawn(bool status);
    void SpawnMinis();
    void SpawnSmall();
    void SpawnBig();
    // Takes a free point from the list for 6 s; the zero vector when none is free.
    Vec3 GetSpawnBase(std::vector<Ref<GameObject>>& list);

    // Free points now, per chain (tests).
    const std::vector<Ref<GameObject>>& freeMini() const { return _baseToMini; }
    const std::vector<Ref<GameObject>>& freeSmall() const { return _baseToSmall; }
    const std::vector<Ref<GameObject>>& freeBig() const { return _baseToBig; }
    // Meteors spawned since the launch.
    static int64_t spawnedCount() { return s_spawned; }
    // For each size, the most copies that were out of its pool at once, summed over the three
    // sizes: what the pools need to hold, since a parked copy of one size cannot stand in for
    // another.
    static int32_t peakOut();
    // Copies the meteor pools hold, parked or out (0 before the first spawn).
    int32_t PoolCopies() const;
    int32_t MeteorsOut() const;

    // The money the meteors pay into (a NullEconomyPort until the scene hands over the real one).
    void SetEconomy(EconomyPort& economy) { _economy = &economy; }
    EconomyPort& economy() const { return *_economy; }
    // The camera the meteors shake (a NullShellPort until the scene hands over the real shell).
    void SetShell(ShellPort& shell) { _shell = &shell; }
    ShellPort& shell() const { return *_shell; }
    // The guns the meteors tell when they come or go (a NullGunsPort until the scene hands over
    // the real one).
    void SetGuns(GunsPort& guns) { _guns = &guns; }
    GunsPort& guns() const { return *_guns; }

    void Awake() override;

private:
    struct Chain;
    EconomyPort* _economy = &NullEconomyPort::Instance();
    ShellPort* _shell = &NullShellPort::Instance();
    GunsPort* _guns = &NullGunsPort::Instance();
    void Step(const Chain& chain);

    std::vector<Ref<GameObject>> _baseToMini;
    std::vector<Ref<GameObject>> _baseToSmall;
    std::vector<Ref<GameObject>> _baseToBig;

    static inline StaticValue<int64_t> s_spawned{0};
    static inline StaticValue<std::array<int32_t, 3>> s_peakOut{{}};
};

}  // namespace rb::game
