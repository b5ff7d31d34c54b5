/*
 * Routes two kinds of sound to scene-set sources. An effect passes the gates and a range check,
 * gets its level from SoundVolume and is fired once. A loop request reaches one shared static
 * helper that sets or tweens the source's volume. Awake loads the saved switch that the effect
 * path tests.
 */
#include "frame/sound_controller.h"

#include "frame/save_keys.h"
#include "platform/audio/audio_tweens.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"

namespace rb::game {
namespace {
// Indexed by the numeric value of Sounds, so the order must match the enumeration; a swapped pair
// would still compile and return wrong names.
constexpr std::string_view kClipNames[kSoundCount] = {
    "MeteorBoom",   "MeteorChangeLayer", "LaserOff",  "GetPrise",    "PurchaseSound", "Unavail", "FinalLayer",
    "MeteorContact", "BurnBonus",        "FreezeBonus", "BoosterOpen", "Button",        "NewLevel",
};

bool InRange(Sounds s) { return static_cast<int32_t>(s) >= 0 && static_cast<int32_t>(s) < kSoundCount; }
}  // namespace

std::string_view SoundClipName(Sounds sound) { return InRange(sound) ? kClipNames[static_cast<int32_t>(sound)] : std::string_view{}; }

// For the four fixed sounds the caller's volume is ignored: MeteorBoom requested at 1 still plays
// at 2.5, while Button requested at 1 plays at 1.
float SoundVolume(Sounds sound, float requested) {
    switch (sound) {
        case Sounds::MeteorChangeLayer: return 0.175f;
        case Sounds::MeteorBoom: return 2.5f;
        case Sounds::Unavail: return 0.35f;
        case Sounds::PurchaseSound: return 0.5f;
        default: return requested;
    }
}

void SoundController::PlaySound(Sounds sound, float volume) {
    if (!isEnable || soundOn == 0) return;
    // Must precede the SoundsList lookup, which has no bounds check of its own.
    if (!InRange(sound)) return;
    AudioSource* source = MainAudioSource.Get();
    if (!source) return;
    source->PlayOneShot(SoundsList[static_cast<std::size_t>(sound)], SoundVolume(sound, volume));
}

void SoundController::RefreshSetting() { soundOn = Prefs::GetInt(SaveKeys::SoundOn); }

void SoundController::SetMainLaserSound(float volumePercent, float time) {
    ChangeValueBackgroundSound(MainLaserSource.Get(), volumePercent, time);
}

void SoundController::SetMiningSound(float volumePercent, float time) {
    ChangeValueBackgroundSound(MiningAudioSource.Get(), volumePercent, time);
}

void SoundController::ChangeValueBackgroundSound(AudioSource* source, float volumePercent, float time) {
    if (!source) return;
    // A percentage becomes a factor, 40 giving 0.4; nothing here clamps it.
    const float target = volumePercent * 0.01f;
    if (time > 0) tw::FadeVolume(source, target, time);
    else source->SetVolume(target);
}

void SoundController::Awake() {
    _onScene = true;
    RefreshSetting();
    // Start the gun's loop somewhere in its middle, so it does not always open the same way.
    if (AudioSource* laser = MainLaserSource.Get()) laser->SetTime(static_cast<float>(Rand::Range(150, 299)) / 100.0f);
}

}  // namespace rb::game
