#pragma once
// WebAudioBackend: the audio layer's backend in the browser, on Web Audio (page_audio.js).
// Clips are synthesised in code as on the desktop (audio_synth.h) at the context's own rate and
// handed to the page once as buffers; every play is a buffer source through its own gain.
//
// Nothing can be heard before the player's first touch (browsers allow sound only then), so
// nothing is made before the first frame is up: Open only checks that the browser has Web
// Audio; then, a piece a frame (Update), the context is made and the clips synthesised,
// the clips of sources already playing first. A source's own clip (a loop) asked for before its
// clip exists waits, as in a suspended context: its time stands still and it starts where it
// was asked to once the clip is there. One-shots before the first touch are dropped (a phone
// drops them too). Volumes: the source volume times the same master gain as the desktop's.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace rb::web {

class WebAudioBackend final : public AudioBackend {
public:
    static constexpr float kMasterGain = 0.4f;
    // How long Update may go on making clips in one frame.
    static constexpr double kSetUpMsPerFrame = 4.0;

    WebAudioBackend();
    // False (with the reason) when the browser has no Web Audio. Makes nothing yet.
    bool Open(std::string& error);
    // One step of the set-up, for a frame after the first: the context, then clips for up to
    // kSetUpMsPerFrame (at least one; those that sources wait for first). Does nothing once
    // every registered clip is made.
    void Update();
    // The context's rate; 0 until it is made (or when the browser would not make one).
    int sampleRate() const { return rate_; }
    // Whether every registered clip is made.
    bool ready() const { return ready_; }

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
        bool waiting = false;  // playing, but its clip is not made yet
        float volume = 0;
        float offset = 0;      // seconds into the clip at `startedAt`
        double startedAt = 0;  // the context's clock
    };
    // Makes the clip's buffer on first use; false for a clip that cannot sound (or no context).
    bool Make(AudioClip clip);
    bool Made(AudioClip clip) const { return clip.id < clipSeconds_.size() && clipSeconds_[clip.id] >= 0; }
    // Starts a source's clip `at` seconds in.
    void Start(Source& s, float at);
    Source* Find(Handle h);
    const Source* Find(Handle h) const;
    float Elapsed(const Source& s) const;

    bool available_ = false;
    bool contextTried_ = false;
    bool ready_ = false;
    int rate_ = 0;
    int nextSlot_ = 0;
    std::vector<float> clipSeconds_;  // per clip id; negative: not made yet
    std::vector<Source> sources_;
};

}  // namespace rb::web
