#pragma once
// SoundController: plays the one-shot sound effects and sets the volume of the two looping
// background sounds. A scene singleton; the sources and the clip list come from the scene.
//
// Gates: nothing plays while the global audio gate `isEnable` is false (an advert is playing) or
// the player's sound switch (`soundOn`, the saved "SoundOn") is 0. The gates stop new effects
// only; the loops keep whatever volume they have.
#include <array>
#include <cstdint>
#include <string_view>

#include "frame/mono_singleton.h"
#include "platform/audio/audio_source.h"
#include "platform/core/statics.h"

namespace rb::game {

// Each value indexes SoundController::SoundsList.
enum class Sounds : int32_t {
    MeteorBoom = 0,
    MeteorChangeLayer = 1,
    LaserOff = 2,
    GetPrise = 3,
    PurchaseSound = 4,
    Unavail = 5,
    FinalLayer = 6,
    MeteorContact = 7,
    BurnBonus = 8,
    FreezeBonus = 9,
    BoosterOpen = 10,
    Button = 11,
    NewLevel = 12,
};
inline constexpr int kSoundCount = 13;

// The clip name of a sound (its enumeration name); empty for a value outside the list.
std::string_view SoundClipName(Sounds sound);
// The volume a sound plays at: the fixed level of the four sounds that have one, else `requested`.
float SoundVolume(Sounds sound, float requested);

class SoundController : public MonoSingleton<SoundController> {
public:
    static constexpr const char* kName = "SoundController";

    // The global audio gate: false while an advert plays. Also stops vibration (HapticController).
    static inline StaticValue<bool> isEnable{true};
    // Set once a sound manager has woken.
    static inline StaticValue<bool> _onScene{false};

    // Scene-set: effects, the main gun's loop, the mining loop, and one the game does not use.
    Ref<AudioSource> MainAudioSource;
    Ref<AudioSource> MainLaserSource;
    Ref<AudioSource> MiningAudioSource;
    Ref<AudioSource> AutoLaserSource;
    // Scene-set: one clip per Sounds value.
    std::array<AudioClip, kSoundCount> SoundsList{};
    // The sound switch: 1 from construction, then the saved "SoundOn".
    int32_t soundOn = 1;

    // Plays the effect once on MainAudioSource at SoundVolume(sound, volume).
    void PlaySound(Sounds sound, float volume);
    // Reloads soundOn from the saved "SoundOn".
    void RefreshSetting();
    void SetMainLaserSound(float volumePercent, float time);
    void SetMiningSound(float volumePercent, float time);
    // Brings the source's volume to volumePercent / 100: with a tween over `time` seconds (the
    // tween package's default ease) when time > 0, else at once.
    static void ChangeValueBackgroundSound(AudioSource* source, float volumePercent, float time);

    void Awake() override;
};

}  // namespace rb::game
