#pragma once
// WaveController: owns the wave signal that switches meteor and bonus spawning on (true) and
// off (false), and the wave/pause cycle behind it.
//
// At start the controller raises WaveStatus(true) once and schedules nothing more: spawning runs
// without a break for as long as the game runs (WaveEnable is false at every launch and nothing
// sets it). The cycle starts only when StartWave is called, which the wave panel's skip control
// does, and then repeats by itself:
//
//   wave      WaveStatus(true), panel hidden, StopWave due after TimeWave seconds
//   draining  WaveStatus(false); the field is checked every 0.15 s until no meteor is in play
//   settling  1 s after the field is empty
//   pause     panel shown with its timer filling, StartWave due after TimePause seconds
//
// StartWave cancels every pending call of the controller first, so a skip in the middle of the
// pause or the drain leaves nothing stale behind. Scheduled calls run on the game clock.
#include "frame/mono_singleton.h"
#include "platform/core/event.h"
#include "platform/core/statics.h"

namespace rb::game {

class WaveController : public MonoSingleton<WaveController> {
public:
    static constexpr const char* kName = "WaveController";

    // Start with the cycle instead of continuous spawning. Reset to false when a controller is
    // created; nothing in the game sets it.
    static inline StaticValue<bool> WaveEnable{false};
    // The wave signal (subscribers: the meteor spawner and the bonus spawner, from creation).
    static inline StaticEvent<bool> WaveStatus;

    // --- scene values ---
    float TimePause = 10;  // seconds
    float TimeWave = 20;   // seconds

    // Spawning on, the panel hidden, the wave's end due after TimeWave.
    void StartWave();

    void Awake() override;
    void Start() override;

private:
    void StopWave();
    void StartPause();
    void CheckMeteors();
};

}  // namespace rb::game
