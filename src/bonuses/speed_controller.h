#pragma once
// SpeedController: holds the meteors' speed factor in percent on a slider: 100 normally, 40
// during a freeze. Every meteor moves by its own speed times this value each second.
//
// The slider is a plain value holder (range 0..100, not shown). InstallPlugs() routes
// shared::SpeedController::SpeedSlider, the meteors' way in, to the singleton; without a slider it
// reads the normal 100.
#include "frame/mono_singleton.h"
#include "platform/core/object.h"
#include "platform/ui/slider.h"

namespace rb::game {

class SpeedController final : public MonoSingleton<SpeedController> {
public:
    static constexpr const char* kName = "SpeedController";
    static constexpr float kNormal = 100;
    static constexpr float kFrozen = 40;

    Ref<Slider> SpeedSlider;

    // The slider's value, or the normal 100 without one.
    float Value() const;

    static void InstallPlugs();
};

}  // namespace rb::game
