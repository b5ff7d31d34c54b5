#pragma once
// The game's sounds, synthesised at start-up instead of shipped as files: short blips and bursts
// for the effects, a soft laser hum and an ambient pad for the two loops.
//
// A clip is chosen by its name (the names of the sound list: "MeteorBoom", "GetPrise", ...,
// "MainLaserLoop", "MiningLoop"); an unknown name gets a short neutral blip, so a sound added
// later is heard at once. Loops are made seamless: their partials are whole numbers of cycles
// over the loop and the tail is cross-faded into the head. Deterministic (no global random).
#include <cstdint>
#include <string_view>
#include <vector>

namespace rb::sdl {

struct SynthClip {
    std::vector<float> samples;  // mono, -1..1
    int sampleRate = 44100;
    bool loop = false;
    float seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

SynthClip SynthesizeClip(std::string_view name, int sampleRate);

// Interleaved signed 16-bit samples for `channels` channels (the device's layout).
std::vector<int16_t> ToPcm16(const SynthClip& clip, int channels);

}  // namespace rb::sdl
