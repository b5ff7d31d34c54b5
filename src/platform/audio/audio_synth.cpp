#include "platform/audio/audio_synth.h"

// Every clip is the sum of its recipe's voices, each an oscillator under an envelope, through a
// gentle limiter.
#include <algorithm>
#include <cmath>

namespace rb::sdl {
namespace {

constexpr float kTau = 6.28318530718f;

struct Noise {
    uint32_t state = 0x9E3779B9u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / 8388608.0f - 1.0f;
    }
};

// Attack-decay envelope: linear rise over `attack` seconds, exponential fall with `decay`.
float Env(float t, float attack, float decay) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

class Builder {
public:
    Builder(int rate, float seconds) : rate_(rate), out_(static_cast<std::size_t>(seconds * static_cast<float>(rate)), 0.0f) {}

    // A sine whose frequency slides from f0 to f1 (exponentially) over `glide` seconds.
    void Tone(float start, float f0, float f1, float glide, float level, float attack, float decay, float harmonic = 0) {
        double phase = 0;
        for (std::size_t i = Index(start); i < out_.size(); ++i) {
            const float t = Time(i) - start;
            const float k = glide > 0 ? std::min(t / glide, 1.0f) : 1.0f;
            const float f = f0 * std::pow(f1 / f0, k);
            phase += static_cast<double>(f) / rate_;
            const float p = static_cast<float>(phase - std::floor(phase)) * kTau;
            out_[i] += level * Env(t, attack, decay) * (std::sin(p) + harmonic * std::sin(2 * p));
        }
    }
    // Noise through a one-pole low-pass whose cutoff slides from c0 to c1 Hz.
    void Burst(float start, float c0, float c1, float level, float attack, float decay, uint32_t seed) {
        Noise n{seed};
        float lp = 0;
        const float length = Time(out_.size() - 1) - start;
        for (std::size_t i = Index(start); i < out_.size(); ++i) {
            const float t = Time(i) - start;
            const float cutoff = c0 + (c1 - c0) * std::min(t / std::max(length, 1e-3f), 1.0f);
            const float a = 1 - std::exp(-kTau * cutoff / static_cast<float>(rate_));
            lp += a * (n.Next() - lp);
            out_[i] += level * Env(t, attack, decay) * lp;
        }
    }
    SynthClip Finish(bool loop, float loopFade = 0) {
        SynthClip c;
        c.sampleRate = rate_;
        c.loop = loop;
        if (loop && loopFade > 0) {
            // The clip was made loopFade seconds longer than the loop: fold the tail into the head.
            const std::size_t fade = static_cast<std::size_t>(loopFade * static_cast<float>(rate_));
            const std::size_t body = out_.size() - fade;
            for (std::size_t i = 0; i < fade; ++i) {
                const float w = static_cast<float>(i) / static_cast<float>(fade);
                out_[i] = out_[i] * w + out_[body + i] * (1 - w);
            }
            out_.resize(body);
        }
        for (float& s : out_) s = std::tanh(s);  // gentle limiter: no clipping clicks
        if (!loop) {
            // The last 8 ms fade to silence, so a voice still sounding at the end does not click.
            const std::size_t fade = std::min<std::size_t>(out_.size(), static_cast<std::size_t>(rate_ / 125));
            for (std::size_t i = 0; i < fade; ++i) out_[out_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
        c.samples = std::move(out_);
        return c;
    }

private:
    std::size_t Index(float t) const { return static_cast<std::size_t>(std::max(0.0f, t) * static_cast<float>(rate_)); }
    float Time(std::size_t i) const { return static_cast<float>(i) / static_cast<float>(rate_); }
    int rate_;
    std::vector<float> out_;
};

// What a clip without a recipe sounds like: a short neutral blip, so a new sound is heard at once.
SoundRecipe Blip() {
    return SoundRecipe{.seconds = 0.12f, .voices = {SynthVoice::Tone(0, 880, 660, 0.08f, 0.25f, 0.002f, 0.04f)}};
}

}  // namespace

SynthClip SynthesizeClip(const SoundRecipe& recipe, int rate) {
    Builder b(rate, recipe.seconds);
    for (const SynthVoice& v : recipe.voices) {
        if (v.source == SynthVoice::Source::Tone) b.Tone(v.start, v.from, v.to, v.glide, v.level, v.attack, v.decay, v.harmonic);
        else b.Burst(v.start, v.from, v.to, v.level, v.attack, v.decay, v.seed);
    }
    return b.Finish(recipe.loop, recipe.loop ? recipe.loopFade : 0);
}

SynthClip SynthesizeClip(std::string_view clipName, int rate) {
    if (const SoundRecipe* recipe = SoundRecipes::Find(clipName)) return SynthesizeClip(*recipe, rate);
    return SynthesizeClip(Blip(), rate);
}

std::vector<int16_t> ToPcm16(const SynthClip& clip, int channels) {
    channels = std::max(1, channels);
    std::vector<int16_t> pcm(clip.samples.size() * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < clip.samples.size(); ++i) {
        const float s = std::clamp(clip.samples[i], -1.0f, 1.0f);
        const auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
        for (int c = 0; c < channels; ++c) pcm[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return pcm;
}

}  // namespace rb::sdl
