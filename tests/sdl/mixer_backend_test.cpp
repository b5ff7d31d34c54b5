// The SDL2_mixer backend on SDL's silent "dummy" driver: a source's own clip plays, loops, stops
// and ends, volumes map onto the mixer's scale, and no device at all is reported, not fatal.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_recipes.h"
#include "platform/sdl/mixer_audio_backend.h"

namespace rb::sdl {
namespace {

// SDL reads the driver's name when the audio starts; each test sets its own and puts it back.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        if (const char* old = getenv("SDL_AUDIODRIVER")) old_ = old, had_ = true;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverScope() {
        if (had_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string old_;
    bool had_ = false;
};

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The test's own clips: a 2 s loop, a 60 ms blip and a 0.9 s burst.
void RegisterTestSounds() {
    const float hum[] = {110.0f, 165.0f, 220.0f};
    SoundRecipes::Register("test_mixer_loop", SoundRecipe::Pad(2.0f, hum, 0.09f, 0.02f));
    SoundRecipe blip;
    blip.seconds = 0.06f;
    blip.voices = {SynthVoice::Tone(0, 1400, 1000, 0.03f, 0.3f, 0.001f, 0.015f)};
    SoundRecipes::Register("test_mixer_blip", blip);
    SoundRecipe boom;
    boom.seconds = 0.9f;
    boom.voices = {SynthVoice::Tone(0, 120, 40, 0.5f, 0.5f, 0.003f, 0.25f),
                   SynthVoice::Noise(0, 3000, 200, 0.7f, 0.002f, 0.22f, 1)};
    SoundRecipes::Register("test_mixer_boom", boom);
}

TEST(SdlMixerTest, WithoutAnAudioDeviceOpenFailsWithTheReason) {
    DriverScope driver("no-such-driver");
    MixerAudioBackend audio;
    std::string error;
    EXPECT_FALSE(audio.Open(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(audio.isOpen());
    // Nothing else may fail for it.
    audio.PlayOneShot(Handle{1, 1}, AudioClips::Get("test_mixer_blip"), 1.0f);
    EXPECT_FALSE(audio.IsPlaying(Handle{1, 1}));
}

TEST(SdlMixerTest, OwnClipPlaysLoopsStopsAndAClipThatDoesNotLoopEnds) {
    DriverScope driver("dummy");
    MixerAudioBackend audio;
    std::string error;
    ASSERT_TRUE(audio.Open(error)) << error;
    RegisterTestSounds();
    audio.Preload();
    const Handle loopSource{7, 1}, onceSource{8, 1};

    audio.Play(loopSource, AudioClips::Get("test_mixer_loop"), true, 0.5f, 0);
    audio.Play(onceSource, AudioClips::Get("test_mixer_blip"), false, 1.0f, 0);
    EXPECT_TRUE(audio.IsPlaying(loopSource));
    Wait(300);
    // The 60 ms blip is over; the 2 s loop goes on and its position moves.
    EXPECT_FALSE(audio.IsPlaying(onceSource));
    EXPECT_TRUE(audio.IsPlaying(loopSource));
    EXPECT_GT(audio.Position(loopSource), 0.2f);
    audio.SetVolume(loopSource, 0.0f);
    EXPECT_TRUE(audio.IsPlaying(loopSource));
    audio.Stop(loopSource);
    EXPECT_FALSE(audio.IsPlaying(loopSource));

    // One-shots overlap on free channels and leave the sources alone.
    for (int i = 0; i < 40; ++i) audio.PlayOneShot(onceSource, AudioClips::Get("test_mixer_boom"), 2.5f);
    EXPECT_FALSE(audio.IsPlaying(onceSource));
    audio.Release(loopSource);
    EXPECT_LT(audio.Position(loopSource), 0.0f);  // forgotten
}

TEST(SdlMixerTest, VolumesMapSoTheLoudestEffectJustReachesFullScale) {
    EXPECT_EQ(MixerAudioBackend::MixerVolume(2.5f), 128);
    EXPECT_EQ(MixerAudioBackend::MixerVolume(10.0f), 128);
    EXPECT_EQ(MixerAudioBackend::MixerVolume(1.0f), 51);
    EXPECT_EQ(MixerAudioBackend::MixerVolume(0.0f), 0);
    EXPECT_EQ(MixerAudioBackend::MixerVolume(-1.0f), 0);
}

}  // namespace
}  // namespace rb::sdl
