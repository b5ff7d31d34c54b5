// Sound effects and their gates, the background-loop volume, the vibration gate.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/haptic_controller.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "frame_fixture.h"
#include "platform/core/game_object.h"

namespace rb::game {
namespace {

// The fixture builds a sound manager by hand and observes it through the silent audio backend,
// which records one-shots and the state of playing sources. Tests that need the saved switch on
// must set it before MakeSound, because the manager reads it as it starts.
class SoundTest : public frame_test::FrameTest {
protected:
    // A sound manager as the scene sets it up: four sources and one clip per sound.
    SoundController* MakeSound(bool playingLoops = true) {
        // The guard lives until the function returns, so the sources, clips and flags are assigned
        // within one construction scope. The loops depend on this: playOnAwake is set after
        // AddComponent and still has to take effect.
        Scene::Construction building(scene());
        GameObject* root = scene().CreateObject("Sound");
        sound = root->AddComponent<SoundController>();
        effects = scene().CreateObject("fx", root)->AddComponent<AudioSource>();
        laser = scene().CreateObject("laser", root)->AddComponent<AudioSource>();
        mining = scene().CreateObject("mining", root)->AddComponent<AudioSource>();
        // The effects source gets no clip, because a one-shot brings its clip with the call.
        for (AudioSource* loop : {laser, mining}) {
            loop->clip = AudioClips::Get("loop");
            loop->loop = true;
            loop->playOnAwake = playingLoops;
        }
        sound->MainAudioSource = effects;
        sound->MainLaserSource = laser;
        sound->MiningAudioSource = mining;
        // The list is indexed by the enum's value, so the sounds have to be numbered from 0 to
        // kSoundCount - 1 without gaps.
        for (int i = 0; i < kSoundCount; ++i)
            sound->SoundsList[static_cast<std::size_t>(i)] = AudioClips::Get(SoundClipName(static_cast<Sounds>(i)));
        return sound;
    }
    // This counts one-shots and leaves the running loops out, so tests can compare exact totals
    // while both loops play.
    uint64_t plays() const { return services.audio.oneShotCount(); }
    // Index 0 is the latest one-shot, so a play must have happened before this is read.
    const SilentAudioBackend::OneShot& lastPlay() const { return services.audio.RecentOneShot(0); }

    SoundController* sound = nullptr;
    AudioSource* effects = nullptr;
    AudioSource* laser = nullptr;
    AudioSource* mining = nullptr;
};

// For four sounds the passed volume is ignored: MeteorBoom asked for at 0.6 plays at 2.5, and
// PurchaseSound at 1.0 plays at 0.5. The others keep what the caller gives, which is why Button
// appears twice with different values.
TEST_F(SoundTest, FourSoundsPlayAtTheirOwnVolumeAndTheRestAtTheCallers) {
    Prefs::SetInt(SaveKeys::SoundOn, 1);
    MakeSound();
    struct Case {
        Sounds sound;
        float passed;
        float played;
    };
    const Case cases[] = {
        {Sounds::MeteorBoom, 0.6f, 2.5f},       {Sounds::MeteorChangeLayer, 2.5f, 0.175f},
        {Sounds::Unavail, 0.6f, 0.35f},         {Sounds::PurchaseSound, 1.0f, 0.5f},
        {Sounds::Button, 0.4f, 0.4f},           {Sounds::Button, 0.7f, 0.7f},
        {Sounds::GetPrise, 0.4f, 0.4f},         {Sounds::NewLevel, 0.75f, 0.75f},
        {Sounds::FreezeBonus, 0.8f, 0.8f},      {Sounds::BurnBonus, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SoundClipName(c.sound));
        const uint64_t before = plays();
        sound->PlaySound(c.sound, c.passed);
        // The assertion is fatal because the lines below read the latest play, which would belong
        // to an earlier row if nothing had played.
        ASSERT_EQ(plays(), before + 1);
        EXPECT_FLOAT_EQ(lastPlay().volume, c.played);
        EXPECT_EQ(lastPlay().source, effects->GetHandle());
        EXPECT_EQ(AudioClips::Name(lastPlay().clip), SoundClipName(c.sound));
    }
}

TEST_F(SoundTest, EffectsOverlapWithoutLimit) {
    Prefs::SetInt(SaveKeys::SoundOn, 1);
    MakeSound();
    // No frame passes between the calls, so the hundred sounds are requested at the same moment
    // and none may be dropped or merged.
    for (int i = 0; i < 100; ++i) sound->PlaySound(Sounds::MeteorBoom, 0.6f);
    EXPECT_EQ(plays(), 100u);
}

// An effect needs both the saved switch at 1 and the gate open. A missing switch counts as off, so
// the -1 row behaves like the 0 row.
TEST_F(SoundTest, NoEffectWhileTheSwitchIsOffOrAnAdvertPlays) {
    struct Case {
        int saved;  // "SoundOn"; -1: absent
        bool gate;  // SoundController::isEnable
        bool plays;
    };
    const Case cases[] = {{1, true, true}, {0, true, false}, {-1, true, false}, {1, false, false}, {0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SoundOn " << c.saved << " gate " << c.gate);
        Relaunch();
        // This removes the SoundOn value left by the previous row. Without it, the row for an
        // absent key would read the old value.
        Prefs::DeleteAll();
        if (c.saved >= 0) Prefs::SetInt(SaveKeys::SoundOn, c.saved);
        MakeSound();
        // The gate is set after Relaunch, because a launch puts it back to true.
        SoundController::isEnable = c.gate;
        // An unusual volume, so that a gate which muted or reset the loops would show.
        laser->SetVolume(0.3f);
        const uint64_t before = plays();
        sound->PlaySound(Sounds::Button, 0.7f);
        EXPECT_EQ(plays() - before, c.plays ? 1u : 0u);
        // The gates leave the loops alone.
        EXPECT_TRUE(laser->isPlaying());
        EXPECT_FLOAT_EQ(laser->volume(), 0.3f);
    }
}

// The manager keeps its own copy of the switch. Saving a new value changes nothing until
// RefreshSetting is called, so code that toggles the setting has to do both, in that order.
TEST_F(SoundTest, RefreshSettingFollowsTheSavedSwitch) {
    Prefs::SetInt(SaveKeys::SoundOn, 1);
    MakeSound();
    Prefs::SetInt(SaveKeys::SoundOn, 0);
    sound->PlaySound(Sounds::Button, 1);
    EXPECT_EQ(plays(), 1u);  // the manager reads the switch only when told to
    sound->RefreshSetting();
    sound->PlaySound(Sounds::Button, 1);
    EXPECT_EQ(plays(), 1u);
    Prefs::SetInt(SaveKeys::SoundOn, 1);
    sound->RefreshSetting();
    sound->PlaySound(Sounds::Button, 1);
    EXPECT_EQ(plays(), 2u);
}

// No manager was placed in the scene, so Single creates one whose three sources are null. Both
// calls have to cope with that, even with sound switched on.
TEST_F(SoundTest, BareManagerWithoutSourcesPlaysNothingAndDoesNotFail) {
    Prefs::SetInt(SaveKeys::SoundOn, 1);
    SoundController::Single()->PlaySound(Sounds::MeteorBoom, 0.6f);
    SoundController::Single()->SetMiningSound(50, 0);
    EXPECT_EQ(plays(), 0u);
}

TEST_F(SoundTest, GunLoopStartsAtARandomHundredthBetweenOneAndAHalfAndThreeSeconds) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        // The old engine is destroyed before the new one is built. Assigning directly would
        // construct the second engine while the first was still alive.
        engine.reset();
        engine = std::make_unique<Engine>(EngineSettings{.seed = seed});
        MakeSound();
        const float t = laser->time();
        EXPECT_GE(t, 1.5f);
        EXPECT_LE(t, 2.99f);
        // The start time is a whole number of hundredths, such as 1.50 or 2.99, so a hundred times
        // it is an integer within float error.
        EXPECT_NEAR(t * 100.0f, std::round(t * 100.0f), 1e-3f);
        EXPECT_TRUE(laser->isPlaying());
        // The backend's position must agree, which shows that the time was passed on to the
        // playing voice and not just stored in the source.
        EXPECT_FLOAT_EQ(services.audio.StateOf(laser->GetHandle())->position, t);
    }
}

// Volumes are given on a scale of 0 to 100 and stored as 0 to 1, so 50 becomes 0.5. A time of 0 or
// below applies the volume at once, and a positive time starts a tween.
TEST_F(SoundTest, BackgroundVolumeIsSetAtOnceOrTweened) {
    MakeSound();
    SoundController::ChangeValueBackgroundSound(mining, 50, 0);
    EXPECT_FLOAT_EQ(mining->volume(), 0.5f);
    EXPECT_FLOAT_EQ(services.audio.StateOf(mining->GetHandle())->volume, 0.5f);
    sound->SetMainLaserSound(80, -1);
    EXPECT_FLOAT_EQ(laser->volume(), 0.8f);

    // With a time the volume moves over that time (tweens run on the game clock here: start-up
    // did not switch them to real time).
    sound->SetMiningSound(20, 0.2f);
    // Starting the tween does not move the volume; stepping frames does. After 6 frames it must
    // lie between 0.5 and 0.2, and after 13 the 0.2 seconds must be over.
    EXPECT_FLOAT_EQ(mining->volume(), 0.5f);
    StepFrames(6);
    EXPECT_GT(mining->volume(), 0.2f);
    EXPECT_LT(mining->volume(), 0.5f);
    StepFrames(7);
    EXPECT_FLOAT_EQ(mining->volume(), 0.2f);
    EXPECT_FLOAT_EQ(services.audio.StateOf(mining->GetHandle())->volume, 0.2f);
}

TEST_F(SoundTest, AudioSourcePlaysOnlyWhileEnabledAndClampsItsVolume) {
    MakeSound(false);
    effects->SetVolume(0.5f);
    effects->PlayOneShot(AudioClips::Get("x"), 3.0f);
    // The source's volume multiplies the one-shot's: 0.5 * 3.0 = 1.5. The product may exceed 1,
    // although the source's own volume may not.
    EXPECT_FLOAT_EQ(lastPlay().volume, 1.5f);
    effects->SetEnabled(false);
    effects->PlayOneShot(AudioClips::Get("x"), 1.0f);
    // The count is still 1 because the disabled source dropped the second one-shot.
    EXPECT_EQ(plays(), 1u);

    // NaN fails both comparisons below, so it must be replaced by a number in range. A plain clamp
    // built from comparisons can let it through.
    for (float v : {-1.0f, 2.0f, NAN}) {
        laser->SetVolume(v);
        EXPECT_GE(laser->volume(), 0.0f);
        EXPECT_LE(laser->volume(), 1.0f);
    }
    // A position set while the source is stopped is kept and becomes the point where Play begins.
    laser->SetTime(1.25f);
    laser->Play();
    EXPECT_TRUE(laser->isPlaying());
    EXPECT_FLOAT_EQ(services.audio.StateOf(laser->GetHandle())->position, 1.25f);
    // Deactivating the object stops the source and rewinds it, so the time goes from 1.25 back to
    // 0.
    laser->gameObject().SetActive(false);
    EXPECT_FALSE(laser->isPlaying());
    EXPECT_FLOAT_EQ(laser->time(), 0.0f);
}

// Three conditions must hold together: the feedback is one of the two kinds that vibrate, haptics
// are enabled, and the sound gate is open. That last gate is the one that also silences effects,
// so closing it during an advert stops both.
TEST_F(SoundTest, OnlyHeavyImpactAndErrorVibrateAndOnlyWithBothGatesOpen) {
    struct Case {
        HapticList feedback;
        bool enable, gate, vibrates;
    };
    const Case cases[] = {
        {HapticList::ImpactHeavy, true, true, true},
        {HapticList::NotificationError, true, true, true},
        {HapticList::ImpactHeavy, false, true, false},
        {HapticList::ImpactHeavy, true, false, false},  // an advert is playing
        {HapticList::ImpactMedium, true, true, false},
        {HapticList::ImpactLight, true, true, false},
        {HapticList::ImpactHeavyWithoutVibro, true, true, false},
        {HapticList::NotificationSuccess, true, true, false},
        {HapticList::NotificationWarning, true, true, false},
        {HapticList::Selection, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.feedback));
        HapticController::Enable = c.enable;
        SoundController::isEnable = c.gate;
        // The device's counter runs on through the rows, so the difference is compared and not the
        // total.
        const int before = services.device.vibrations;
        HapticController::UseHaptic(c.feedback);
        EXPECT_EQ(services.device.vibrations - before, c.vibrates ? 1 : 0);
    }
}

// Both gates are first set against their start values, so the launch has to change them back.
// Haptics start off and the sound gate starts open, which is why a heavy impact right after a
// launch does not vibrate.
TEST_F(SoundTest, GatesStartAtTheirLaunchValues) {
    HapticController::Enable = true;
    SoundController::isEnable = false;
    Relaunch();
    EXPECT_FALSE(HapticController::Enable);
    EXPECT_TRUE(SoundController::isEnable);
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    EXPECT_EQ(services.device.vibrations, 0);
}

}  // namespace
}  // namespace rb::game
