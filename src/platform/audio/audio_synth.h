#pragma once
// Clips synthesised from their recipes (audio/sound_recipes.h) instead of shipped as files.
// Loops are made seamless: the recipe's tail is cross-faded into its head. Deterministic (no
// global random).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/audio/sound_recipes.h"

namespace rb::sdl {

struct SynthClip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 44100;
    bool loop = false;
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

SynthClip SynthesizeClip(const SoundRecipe& recipe, int sampleRate);
// The clip of a name's registered recipe; a short neutral blip for a name without one.
SynthClip SynthesizeClip(std::string_view clipName, int sampleRate);

// Interleaved signed 16-bit samples for `channels` channels (the device's layout).
std::vector<int16_t> ToPcm16(const SynthClip& clip, int channels);

}  // namespace rb::sdl
