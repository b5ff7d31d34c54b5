#include "platform/audio/sound_recipes.h"

#include <cmath>
#include <deque>
#include <string>
#include <utility>

namespace rb {

SoundRecipe SoundRecipe::Pad(float loopSeconds, std::span<const float> frequencies, float level, float grit) {
    SoundRecipe r;
    r.loopFade = 0.5f;
    r.seconds = loopSeconds + r.loopFade;
    r.loop = true;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        // Whole cycles over the loop, so the fold hides nothing but the noise.
        const float f = std::round(frequencies[i] * loopSeconds) / loopSeconds;
        const float weight = 0.5f + 0.5f * static_cast<float>(i % 2);
        r.voices.push_back(SynthVoice::Tone(0, f, f, 0, level * weight, 0.001f, 1e6f, 0.15f));
    }
    if (grit > 0) r.voices.push_back(SynthVoice::Noise(0, 900, 900, grit, 0.001f, 1e6f, 77));
    return r;
}

namespace SoundRecipes {
namespace {
struct Entry {
    std::string name;
    SoundRecipe recipe;
};
// A deque keeps each recipe at a fixed address while others are added. A few dozen entries,
// searched when a backend first makes a clip: a linear scan is enough.
std::deque<Entry>& entries() {
    static std::deque<Entry> list;
    return list;
}
}  // namespace

void Register(std::string_view clipName, SoundRecipe recipe) {
    for (Entry& e : entries())
        if (e.name == clipName) {
            e.recipe = std::move(recipe);
            return;
        }
    entries().push_back(Entry{std::string(clipName), std::move(recipe)});
}

const SoundRecipe* Find(std::string_view clipName) {
    for (const Entry& e : entries())
        if (e.name == clipName) return &e.recipe;
    return nullptr;
}

}  // namespace SoundRecipes
}  // namespace rb
