#include "scene/game_tables.h"

// The game's sounds, by clip name: short blips and bursts for the effects, a soft laser hum and
// an ambient pad for the two loops. Levels are set so that the effects sit around -6 dBFS at
// their peak and the loops well under, since the loops play under everything for the whole
// session.
#include "platform/audio/sound_recipes.h"

namespace rb::game {
namespace {

using V = SynthVoice;

// The chime of a prize and the fanfare of a new level: the same four rising notes, the fanfare
// slower, longer and crowned by a fifth above.
SoundRecipe Chime(bool fanfare) {
    const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    const float step = fanfare ? 0.11f : 0.07f;
    SoundRecipe r;
    r.seconds = fanfare ? 1.1f : 0.6f;
    for (int i = 0; i < 4; ++i)
        r.voices.push_back(V::Tone(step * static_cast<float>(i), notes[i], notes[i], 0, 0.22f, 0.004f, fanfare ? 0.35f : 0.18f, 0.25f));
    if (fanfare) r.voices.push_back(V::Tone(0.44f, 1046.5f * 1.5f, 1046.5f * 1.5f, 0, 0.12f, 0.01f, 0.4f));
    return r;
}

SoundRecipe Freeze() {
    SoundRecipe r;
    r.seconds = 0.8f;
    const float chord[] = {1760.0f, 2217.5f, 2637.0f};
    for (int i = 0; i < 3; ++i) r.voices.push_back(V::Tone(0.05f * static_cast<float>(i), chord[i], chord[i] * 1.01f, 0.6f, 0.12f, 0.01f, 0.3f));
    r.voices.push_back(V::Noise(0, 8000, 6000, 0.12f, 0.02f, 0.25f, 5));
    return r;
}

}  // namespace

void RegisterSoundRecipes() {
    // A soft electric hum: a low fundamental, a fifth and a slow beat between two detuned tones.
    const float hum[] = {110.0f, 110.5f, 165.0f, 220.0f};
    SoundRecipes::Register("MainLaserLoop", SoundRecipe::Pad(2.0f, hum, 0.09f, 0.02f));
    // An ambient pad (A minor with an added ninth) with a little grinding grit under it.
    const float pad[] = {110.0f, 164.8f, 220.0f, 261.6f, 329.6f, 493.9f};
    SoundRecipes::Register("MiningLoop", SoundRecipe::Pad(4.0f, pad, 0.06f, 0.03f));

    SoundRecipes::Register("MeteorBoom", {.seconds = 0.9f,
                                          .voices = {V::Tone(0, 120, 40, 0.5f, 0.5f, 0.003f, 0.25f),
                                                     V::Noise(0, 3000, 200, 0.7f, 0.002f, 0.22f, 1)}});
    SoundRecipes::Register("MeteorChangeLayer", {.seconds = 0.2f,
                                                 .voices = {V::Noise(0, 5000, 1500, 0.5f, 0.001f, 0.03f, 2),
                                                            V::Tone(0, 700, 350, 0.1f, 0.3f, 0.002f, 0.05f)}});
    SoundRecipes::Register("LaserOff", {.seconds = 0.25f, .voices = {V::Tone(0, 900, 260, 0.2f, 0.35f, 0.004f, 0.08f, 0.3f)}});
    SoundRecipes::Register("GetPrise", Chime(false));
    SoundRecipes::Register("NewLevel", Chime(true));
    SoundRecipes::Register("PurchaseSound", {.seconds = 0.45f,
                                             .voices = {V::Tone(0, 987.8f, 987.8f, 0, 0.3f, 0.002f, 0.08f, 0.2f),
                                                        V::Tone(0.07f, 1318.5f, 1318.5f, 0, 0.3f, 0.002f, 0.2f, 0.2f)}});
    SoundRecipes::Register("Unavail", {.seconds = 0.3f,
                                       .voices = {V::Tone(0, 160, 150, 0.2f, 0.3f, 0.004f, 0.06f, 0.6f),
                                                  V::Tone(0.12f, 150, 140, 0.2f, 0.3f, 0.004f, 0.06f, 0.6f)}});
    SoundRecipes::Register("FinalLayer", {.seconds = 0.5f,
                                          .voices = {V::Tone(0, 1568.0f, 1568.0f, 0, 0.2f, 0.002f, 0.15f),
                                                     V::Tone(0, 2349.3f, 2349.3f, 0, 0.12f, 0.002f, 0.1f),
                                                     V::Noise(0, 6000, 3000, 0.25f, 0.001f, 0.03f, 3)}});
    SoundRecipes::Register("MeteorContact", {.seconds = 0.15f, .voices = {V::Tone(0, 180, 90, 0.08f, 0.35f, 0.002f, 0.04f)}});
    SoundRecipes::Register("BurnBonus", {.seconds = 0.7f,
                                         .voices = {V::Noise(0, 300, 4000, 0.6f, 0.12f, 0.2f, 4),
                                                    V::Tone(0, 80, 60, 0.4f, 0.3f, 0.01f, 0.3f)}});
    SoundRecipes::Register("FreezeBonus", Freeze());
    SoundRecipes::Register("BoosterOpen", {.seconds = 0.6f,
                                           .voices = {V::Tone(0, 300, 1200, 0.3f, 0.25f, 0.01f, 0.25f, 0.2f),
                                                      V::Tone(0.28f, 1568.0f, 1568.0f, 0, 0.18f, 0.002f, 0.2f)}});
    SoundRecipes::Register("Button", {.seconds = 0.06f, .voices = {V::Tone(0, 1400, 1000, 0.03f, 0.3f, 0.001f, 0.015f)}});
}

}  // namespace rb::game
