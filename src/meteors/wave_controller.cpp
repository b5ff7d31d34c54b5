/*
 * Runs the spawn and pause cycle as a chain of scheduled calls in which each step books the next
 * one. StopWave goes straight on to CheckMeteors, which rebooks itself until both meteor lists are
 * empty. No field records the phase; the pending call stands for it.
 */
#include "meteors/wave_controller.h"

#include "frame/safety_action.h"
#include "meteors/meteor_controller.h"
#include "meteors/wave_indicator.h"

namespace rb::game {

namespace {
constexpr float kCheckInterval = 0.15f;
// With the default times a full cycle takes at least 20 + 1 + 10 = 31 seconds.
constexpr float kSettleSeconds = 1.0f;
}  // namespace

void WaveController::Awake() { WaveEnable = false; }

void WaveController::Start() {
    if (WaveEnable) StopWave();
    else SafetyAction::SafeInvoke(WaveStatus, true);
}

void WaveController::StartWave() {
    CancelInvoke();
    SafetyAction::SafeInvoke(WaveStatus, true);
    WaveIndicator::Single()->Hidden();
    Invoke(&WaveController::StopWave, TimeWave);
}

void WaveController::StopWave() {
    SafetyAction::SafeInvoke(WaveStatus, false);
    CheckMeteors();
}

void WaveController::CheckMeteors() {
    if (!MeteorController::MeteorsCurrent.Get().empty() || !MeteorController::MeteorsOutside.Get().empty())
        Invoke(&WaveController::CheckMeteors, kCheckInterval);
    else
        Invoke(&WaveController::StartPause, kSettleSeconds);
}

void WaveController::StartPause() {
    WaveIndicator::Single()->Show();
    Invoke(&WaveController::StartWave, TimePause);
}

}  // namespace rb::game
