#pragma once
// Sound recipes: how a clip sounds, for a backend that synthesises its clips instead of loading
// files (sdl/audio_synth.h). A recipe is a few voices summed in order, each an oscillator or a
// filtered noise under an attack-decay envelope, then softly limited.
//
// The game registers a recipe for each of its clip names while the scene is built
// (src/scene/sound_recipes.cpp); a clip without one is heard as a short neutral blip, and the
// backend says so once. Recipes are kept for the whole process (a new Engine does not reset
// them); registering a name again replaces its recipe. Main thread only.
//
//   SoundRecipe boom{.seconds = 0.9f, .voices = {SynthVoice::Tone(0, 120, 40, 0.5f, 0.5f, 0.003f, 0.25f)}};
//   SoundRecipes::Register("MeteorBoom", std::move(boom));
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace rb {

struct SynthVoice {
    enum class Source : uint8_t { Tone, Noise };
    Source source = Source::Tone;
    float start = 0;  // seconds into the clip
    // Tone: the frequency in Hz, sliding exponentially from `from` to `to` over `glide` seconds.
    // Noise: the cutoff of its one-pole low-pass in Hz, sliding linearly over the rest of the clip.
    float from = 440, to = 440;
    float glide = 0;
    float level = 0.3f;
    // Linear rise over `attack` seconds, then an exponential fall with time constant `decay`.
    float attack = 0.002f, decay = 0.05f;
    float harmonic = 0;  // Tone: the octave above, relative to the fundamental
    uint32_t seed = 1;   // Noise: which noise sequence

    static SynthVoice Tone(float start, float from, float to, float glide, float level, float attack, float decay,
                           float harmonic = 0) {
        return {Source::Tone, start, from, to, glide, level, attack, decay, harmonic, 1};
    }
    static SynthVoice Noise(float start, float from, float to, float level, float attack, float decay, uint32_t seed) {
        return {Source::Noise, start, from, to, 0, level, attack, decay, 0, seed};
    }
};

struct SoundRecipe {
    float seconds = 0.1f;  // length synthesised
    // A loop's last `loopFade` seconds are folded into its head, so it plays seconds - loopFade
    // long and joins without a click. A one-shot instead fades out over its last 8 ms.
    bool loop = false;
    float loopFade = 0;
    std::vector<SynthVoice> voices;  // summed in this order

    // A seamless ambient loop of `loopSeconds`: steady tones at `frequencies`, each rounded to a
    // whole number of cycles over the loop, every other one at half level, with a little
    // low-passed noise of level `grit` under them (0: none).
    static SoundRecipe Pad(float loopSeconds, std::span<const float> frequencies, float level, float grit);
};

namespace SoundRecipes {
void Register(std::string_view clipName, SoundRecipe recipe);
// The recipe registered for a clip name, or nullptr. Valid until that name is registered again.
const SoundRecipe* Find(std::string_view clipName);
}  // namespace SoundRecipes

}  // namespace rb
