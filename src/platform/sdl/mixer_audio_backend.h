#pragma once
// MixerAudioBackend: the audio layer's backend on SDL2_mixer. Clips are synthesised in code
// (audio_synth.h) the first time the backend sees their names (Preload() does all the names
// registered so far in one go, so the game does not stutter on its first explosion).
//
// Channels: the first kOwnChannels mixer channels are kept for the sources' own clips (the
// background loops), one per source while it plays; one-shots take any other free channel and
// are dropped when all are busy, as a phone drops a voice. Volumes: the source volume times a
// master gain, so the loudest effect (2.5, the explosion) just reaches full scale.
//
// Open() fails without an audio device (a CI machine, a bare Xvfb); the caller then keeps the
// silent backend. Header free of SDL so the program can hold one.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_backend.h"

namespace rb::sdl {

class MixerAudioBackend final : public AudioBackend {
public:
    static constexpr int kOwnChannels = 8;
    static constexpr int kChannels = 32;
    static constexpr float kMasterGain = 0.4f;

    MixerAudioBackend();
    ~MixerAudioBackend() override;

    // Opens the device. False (with the reason) when there is none; nothing else works then.
    bool Open(std::string& error);
    bool isOpen() const;
    // Synthesises every clip registered so far.
    void Preload();
    // The device's layout once open (for tests and the log).
    int sampleRate() const;
    int channels() const;

    void PlayOneShot(Handle source, AudioClip clip, float volume) override;
    void Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) override;
    void Stop(Handle source) override;
    void SetVolume(Handle source, float volume) override;
    void SetPosition(Handle source, float seconds) override;
    float Position(Handle source) const override;
    bool IsPlaying(Handle source) const override;
    void Release(Handle source) override;

    // Mixer volume (0..128) for a layer volume.
    static int MixerVolume(float volume);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rb::sdl
