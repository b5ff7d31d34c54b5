// Synthesising clips from recipes: a tone sounds at its pitch and dies away at the end, a pad
// loop joins its end to its start without a step, a name plays its registered recipe and a name
// without one a blip, and the 16-bit form keeps the layout. The game's own recipes are checked
// with its tables (tests/scene).
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/audio/audio_synth.h"

namespace rb::sdl {
namespace {

float Peak(const SynthClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::fmax(p, std::fabs(s));
    return p;
}

int UpwardCrossings(const SynthClip& c) {
    int n = 0;
    for (std::size_t i = 1; i < c.samples.size(); ++i) n += c.samples[i - 1] < 0 && c.samples[i] >= 0;
    return n;
}

TEST(SdlSynthTest, AToneSoundsAtItsPitchForTheRecipesLengthAndDiesAway) {
    SoundRecipe r;
    r.seconds = 0.5f;
    r.voices = {SynthVoice::Tone(0, 1000, 1000, 0, 0.4f, 0.002f, 0.2f)};
    const SynthClip c = SynthesizeClip(r, 44100);
    EXPECT_FALSE(c.loop);
    EXPECT_EQ(c.samples.size(), 22050u);
    EXPECT_NEAR(UpwardCrossings(c), 500, 3);
    EXPECT_GT(Peak(c), 0.3f);
    EXPECT_LE(Peak(c), 1.0f);
    EXPECT_LT(std::fabs(c.samples.back()), 0.01f) << "a one-shot fades out instead of stopping mid-wave";

    // A voice that starts later leaves silence before it.
    r.voices[0].start = 0.25f;
    const SynthClip late = SynthesizeClip(r, 44100);
    for (std::size_t i = 0; i < 11000; i += 500) EXPECT_EQ(late.samples[i], 0.0f) << i;
    EXPECT_NEAR(UpwardCrossings(late), 250, 3);
}

TEST(SdlSynthTest, NoiseFollowsItsSeed) {
    auto noise = [](uint32_t seed) {
        SoundRecipe r;
        r.seconds = 0.1f;
        r.voices = {SynthVoice::Noise(0, 4000, 4000, 0.6f, 0.001f, 1.0f, seed)};
        return SynthesizeClip(r, 22050).samples;
    };
    EXPECT_EQ(noise(7), noise(7));
    EXPECT_NE(noise(7), noise(8));
}

TEST(SdlSynthTest, APadLoopJoinsItsEndToItsStartWithoutAStep) {
    const float chord[] = {110.0f, 164.8f, 220.0f, 329.6f};
    for (float seconds : {2.0f, 3.0f}) {
        SCOPED_TRACE(seconds);
        const SynthClip c = SynthesizeClip(SoundRecipe::Pad(seconds, chord, 0.08f, 0.03f), 44100);
        ASSERT_TRUE(c.loop);
        EXPECT_NEAR(c.seconds(), seconds, 1e-3f) << "the fade is folded in, not added";
        EXPECT_GT(Peak(c), 0.05f);
        float largestStep = 0;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            largestStep = std::fmax(largestStep, std::fabs(c.samples[i] - c.samples[i - 1]));
        EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), largestStep * 1.5f);
    }
}

TEST(SdlSynthTest, ANamePlaysItsRegisteredRecipeAndANameWithoutOneABlip) {
    SoundRecipe r;
    r.seconds = 0.3f;
    r.voices = {SynthVoice::Tone(0, 300, 300, 0, 0.5f, 0.002f, 0.1f)};
    SoundRecipes::Register("test_synth_low", r);
    EXPECT_EQ(SynthesizeClip("test_synth_low", 22050).samples, SynthesizeClip(r, 22050).samples);

    const SynthClip blip = SynthesizeClip("test_synth_never_registered", 22050);
    EXPECT_EQ(blip.sampleRate, 22050);
    EXPECT_GT(Peak(blip), 0.1f);
    EXPECT_LT(blip.seconds(), 0.2f);
    EXPECT_NE(blip.samples, SynthesizeClip("test_synth_low", 22050).samples);

    // Registering again replaces the recipe.
    r.voices[0].from = r.voices[0].to = 600;
    SoundRecipes::Register("test_synth_low", r);
    EXPECT_NEAR(UpwardCrossings(SynthesizeClip("test_synth_low", 22050)), 180, 3);
}

TEST(SdlSynthTest, SixteenBitFormRepeatsEachSampleForEveryChannel) {
    SoundRecipe r;
    r.seconds = 0.06f;
    r.voices = {SynthVoice::Tone(0, 1400, 1000, 0.03f, 0.3f, 0.001f, 0.015f)};
    const SynthClip c = SynthesizeClip(r, 44100);
    const auto stereo = ToPcm16(c, 2);
    ASSERT_EQ(stereo.size(), c.samples.size() * 2);
    for (std::size_t i = 0; i < c.samples.size(); i += 97) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        EXPECT_NEAR(stereo[2 * i] / 32767.0f, c.samples[i], 1e-4f);
    }
}

}  // namespace
}  // namespace rb::sdl
