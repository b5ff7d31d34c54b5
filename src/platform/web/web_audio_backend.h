#pragma once
// WebAudioBackend: the audio layer's backend in the browser, on Web Audio (page_audio.js).
// Clips are synthesised in code as on the desktop (audio_synth.h) at the context's own rate and
// handed to the page once as buffers; every play is a buffer source through its own gain. The
// context starts suspended until the player's first touch (browsers allow sound only then);
// one-shots asked for before that are dropped, a source's own clip (a loop) starts and is heard
// from that touch. Volumes: the source volume times the same master gain as the desktop's.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace rb::web {

class WebAudioBackend final : public AudioBackend {
public:
    static constexpr float kMasterGain = 0.4f;

    WebAudioBackend();
    // Makes the audio context. False (with the reason) when the browser has no Web Audio.
    bool Open(std::string& error);
    bool isOpen() const { return rate_ > 0; }
    // Synthesises every clip registered so far.
    void Preload();
    int sampleRate() const { return rate_; }

    void PlayOneShot(Handle source, AudioClip clip, float volume) override;
    void Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) override;
    void Stop(Handle source) override;
    void SetVolume(Handle source, float volume) override;
    void SetPosition(Handle source, float seconds) override;
    float Position(Handle source) const override;
    bool IsPlaying(Handle source) const override;
    void Release(Handle source) override;

private:
    struct Source {
        Handle handle;
        int slot = 0;  // the page's voice
        AudioClip clip;
        bool loop = false;
        bool playing = false;
        float volume = 0;
        float offset = 0;      // seconds into the clip at `startedAt`
        double startedAt = 0;  // the context's clock
    };
    // Makes the clip's buffer on first use; false for a clip that cannot sound.
    bool Make(AudioClip clip);
    Source* Find(Handle h);
    const Source* Find(Handle h) const;
    float Elapsed(const Source& s) const;

    int rate_ = 0;
    int nextSlot_ = 0;
    std::vector<float> clipSeconds_;  // per clip id; negative: not made yet
    std::vector<Source> sources_;
};

}  // namespace rb::web
