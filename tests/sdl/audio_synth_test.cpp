// The synthesised sounds: every clip of the game's list is audible and within full scale, the
// loops join without a click, unknown names still sound, and the 16-bit form keeps the layout.
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "platform/sdl/audio_synth.h"

namespace rb::sdl {
namespace {

constexpr std::string_view kEffects[] = {"MeteorBoom", "MeteorChangeLayer", "LaserOff", "GetPrise", "PurchaseSound",
                                         "Unavail", "FinalLayer", "MeteorContact", "BurnBonus", "FreezeBonus",
                                         "BoosterOpen", "Button", "NewLevel"};

float Peak(const SynthClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::fmax(p, std::fabs(s));
    return p;
}

TEST(SdlSynthTest, EveryEffectIsShortAudibleAndWithinFullScale) {
    for (std::string_view name : kEffects) {
        SCOPED_TRACE(name);
        const SynthClip c = SynthesizeClip(name, 44100);
        EXPECT_FALSE(c.loop);
        EXPECT_GT(c.seconds(), 0.03f);
        EXPECT_LT(c.seconds(), 1.5f);
        EXPECT_GT(Peak(c), 0.1f);
        EXPECT_LE(Peak(c), 1.0f);
        // It dies away instead of stopping mid-wave.
        EXPECT_LT(std::fabs(c.samples.back()), 0.05f);
    }
}

TEST(SdlSynthTest, LoopsJoinTheirEndToTheirStartWithoutAStep) {
    for (std::string_view name : {"MainLaserLoop", "MiningLoop"}) {
        SCOPED_TRACE(name);
        const SynthClip c = SynthesizeClip(name, 44100);
        ASSERT_TRUE(c.loop);
        EXPECT_GT(c.seconds(), 1.0f);
        EXPECT_LT(Peak(c), 0.6f);  // under everything else
        // The jump from the last sample back to the first is no bigger than a step inside.
        float largestStep = 0;
        for (std::size_t i = 1; i < c.samples.size(); ++i)
            largestStep = std::fmax(largestStep, std::fabs(c.samples[i] - c.samples[i - 1]));
        EXPECT_LE(std::fabs(c.samples.front() - c.samples.back()), largestStep * 1.5f);
    }
}

TEST(SdlSynthTest, AnUnknownNameGetsABlipAndTheSameNameTheSameSound) {
    const SynthClip blip = SynthesizeClip("SomethingNew", 22050);
    EXPECT_EQ(blip.sampleRate, 22050);
    EXPECT_GT(Peak(blip), 0.1f);
    EXPECT_EQ(SynthesizeClip("MeteorBoom", 44100).samples, SynthesizeClip("MeteorBoom", 44100).samples);
}

TEST(SdlSynthTest, SixteenBitFormRepeatsEachSampleForEveryChannel) {
    const SynthClip c = SynthesizeClip("Button", 44100);
    const auto stereo = ToPcm16(c, 2);
    ASSERT_EQ(stereo.size(), c.samples.size() * 2);
    for (std::size_t i = 0; i < c.samples.size(); i += 97) {
        EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]);
        EXPECT_NEAR(stereo[2 * i] / 32767.0f, c.samples[i], 1e-4f);
    }
}

}  // namespace
}  // namespace rb::sdl
