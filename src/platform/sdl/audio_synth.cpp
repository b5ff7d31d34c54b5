#include "platform/sdl/audio_synth.h"

// Every clip is a sum of a few voices, each an oscillator under an envelope. Levels are set so
// that the effects sit around -6 dBFS at their peak and the loops well under, since the loops
// play under everything for the whole session.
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

bool Is(std::string_view name, std::string_view what) { return name == what; }

SynthClip Pad(int rate, float seconds, const float* freqs, int count, float level, float grit) {
    const float fade = 0.5f;
    Builder b(rate, seconds + fade);
    // Whole cycles over the loop, so the fold hides nothing but the noise.
    for (int i = 0; i < count; ++i) {
        const float f = std::round(freqs[i] * seconds) / seconds;
        const float weight = 0.5f + 0.5f * static_cast<float>(i % 2);  // alternate voices softer
        b.Tone(0, f, f, 0, level * weight, 0.001f, 1e6f, 0.15f);
    }
    if (grit > 0) b.Burst(0, 900, 900, grit, 0.001f, 1e6f, 77);
    return b.Finish(true, fade);
}

}  // namespace

SynthClip SynthesizeClip(std::string_view name, int rate) {
    if (Is(name, "MainLaserLoop")) {
        // A soft electric hum: a low fundamental, a fifth and a slow beat between two detuned tones.
        const float f[] = {110.0f, 110.5f, 165.0f, 220.0f};
        return Pad(rate, 2.0f, f, 4, 0.09f, 0.02f);
    }
    if (Is(name, "MiningLoop")) {
        // An ambient pad (A minor with an added ninth) with a little grinding grit under it.
        const float f[] = {110.0f, 164.8f, 220.0f, 261.6f, 329.6f, 493.9f};
        return Pad(rate, 4.0f, f, 6, 0.06f, 0.03f);
    }
    if (Is(name, "MeteorBoom")) {
        Builder b(rate, 0.9f);
        b.Tone(0, 120, 40, 0.5f, 0.5f, 0.003f, 0.25f);
        b.Burst(0, 3000, 200, 0.7f, 0.002f, 0.22f, 1);
        return b.Finish(false);
    }
    if (Is(name, "MeteorChangeLayer")) {
        Builder b(rate, 0.2f);
        b.Burst(0, 5000, 1500, 0.5f, 0.001f, 0.03f, 2);
        b.Tone(0, 700, 350, 0.1f, 0.3f, 0.002f, 0.05f);
        return b.Finish(false);
    }
    if (Is(name, "LaserOff")) {
        Builder b(rate, 0.25f);
        b.Tone(0, 900, 260, 0.2f, 0.35f, 0.004f, 0.08f, 0.3f);
        return b.Finish(false);
    }
    if (Is(name, "GetPrise") || Is(name, "NewLevel")) {
        const bool fanfare = Is(name, "NewLevel");
        const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
        const float step = fanfare ? 0.11f : 0.07f;
        Builder b(rate, fanfare ? 1.1f : 0.6f);
        for (int i = 0; i < 4; ++i)
            b.Tone(step * static_cast<float>(i), notes[i], notes[i], 0, 0.22f, 0.004f, fanfare ? 0.35f : 0.18f, 0.25f);
        if (fanfare) b.Tone(0.44f, 1046.5f * 1.5f, 1046.5f * 1.5f, 0, 0.12f, 0.01f, 0.4f);
        return b.Finish(false);
    }
    if (Is(name, "PurchaseSound")) {
        Builder b(rate, 0.45f);
        b.Tone(0, 987.8f, 987.8f, 0, 0.3f, 0.002f, 0.08f, 0.2f);
        b.Tone(0.07f, 1318.5f, 1318.5f, 0, 0.3f, 0.002f, 0.2f, 0.2f);
        return b.Finish(false);
    }
    if (Is(name, "Unavail")) {
        Builder b(rate, 0.3f);
        b.Tone(0, 160, 150, 0.2f, 0.3f, 0.004f, 0.06f, 0.6f);
        b.Tone(0.12f, 150, 140, 0.2f, 0.3f, 0.004f, 0.06f, 0.6f);
        return b.Finish(false);
    }
    if (Is(name, "FinalLayer")) {
        Builder b(rate, 0.5f);
        b.Tone(0, 1568.0f, 1568.0f, 0, 0.2f, 0.002f, 0.15f);
        b.Tone(0, 2349.3f, 2349.3f, 0, 0.12f, 0.002f, 0.1f);
        b.Burst(0, 6000, 3000, 0.25f, 0.001f, 0.03f, 3);
        return b.Finish(false);
    }
    if (Is(name, "MeteorContact")) {
        Builder b(rate, 0.15f);
        b.Tone(0, 180, 90, 0.08f, 0.35f, 0.002f, 0.04f);
        return b.Finish(false);
    }
    if (Is(name, "BurnBonus")) {
        Builder b(rate, 0.7f);
        b.Burst(0, 300, 4000, 0.6f, 0.12f, 0.2f, 4);
        b.Tone(0, 80, 60, 0.4f, 0.3f, 0.01f, 0.3f);
        return b.Finish(false);
    }
    if (Is(name, "FreezeBonus")) {
        Builder b(rate, 0.8f);
        const float chord[] = {1760.0f, 2217.5f, 2637.0f};
        for (int i = 0; i < 3; ++i) b.Tone(0.05f * static_cast<float>(i), chord[i], chord[i] * 1.01f, 0.6f, 0.12f, 0.01f, 0.3f);
        b.Burst(0, 8000, 6000, 0.12f, 0.02f, 0.25f, 5);
        return b.Finish(false);
    }
    if (Is(name, "BoosterOpen")) {
        Builder b(rate, 0.6f);
        b.Tone(0, 300, 1200, 0.3f, 0.25f, 0.01f, 0.25f, 0.2f);
        b.Tone(0.28f, 1568.0f, 1568.0f, 0, 0.18f, 0.002f, 0.2f);
        return b.Finish(false);
    }
    if (Is(name, "Button")) {
        Builder b(rate, 0.06f);
        b.Tone(0, 1400, 1000, 0.03f, 0.3f, 0.001f, 0.015f);
        return b.Finish(false);
    }
    Builder b(rate, 0.12f);
    b.Tone(0, 880, 660, 0.08f, 0.25f, 0.002f, 0.04f);
    return b.Finish(false);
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
