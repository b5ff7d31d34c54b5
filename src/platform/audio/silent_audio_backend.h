#pragma once
// A backend that makes no sound and remembers what it was told, for headless runs and tests.
//
// One-shots go into a ring of the last kRecent plays plus a running count, so a long headless
// run neither grows memory nor allocates per play. Sources keep their clip, loop flag, volume,
// position and playing flag; the position does not advance (there is no clock to play against).
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace rb {

class SilentAudioBackend final : public AudioBackend {
public:
    struct OneShot {
        Handle source;
        AudioClip clip;
        float volume = 0;
    };
    struct SourceState {
        Handle source;
        AudioClip clip;
        bool loop = false;
        bool playing = false;
        float volume = 0;
        float position = 0;
    };
    static constexpr std::size_t kRecent = 64;

    SilentAudioBackend();

    void PlayOneShot(Handle source, AudioClip clip, float volume) override;
    void Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) override;
    void Stop(Handle source) override;
    void SetVolume(Handle source, float volume) override;
    void SetPosition(Handle source, float seconds) override;
    float Position(Handle source) const override;
    bool IsPlaying(Handle source) const override;
    void Release(Handle source) override;

    // --- what was played ---
    uint64_t oneShotCount() const { return oneShotCount_; }
    // The i-th most recent one-shot (0: the last one); i < min(oneShotCount(), kRecent).
    const OneShot& RecentOneShot(std::size_t i) const;
    // The state kept for a source, or nullptr if it never played or was released.
    const SourceState* StateOf(Handle source) const;
    void ClearRecords();

private:
    SourceState& Slot(Handle source);
    const SourceState* Find(Handle source) const;

    std::array<OneShot, kRecent> recent_{};
    uint64_t oneShotCount_ = 0;
    std::vector<SourceState> sources_;
};

}  // namespace rb
