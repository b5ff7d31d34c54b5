#pragma once
// AudioSource: a component that plays sound through the current audio backend.
//
// It holds its own clip (for Play, looping or not), a volume from 0 to 1 (values outside are
// clamped, as the engine the game was written for does), and a playback position. One-shots
// overlap freely on top of the own clip and are not tracked after they start.
//
// A source plays only while it is enabled on an active object: a one-shot on a disabled source is
// dropped, disabling stops the own clip, and `playOnAwake` starts it each time it is enabled.
#include "platform/audio/audio_backend.h"
#include "platform/core/component.h"

namespace rb {

class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);

    // Plays `clip` once at volume() x volumeScale.
    void PlayOneShot(AudioClip clip, float volumeScale = 1.0f);

    // Starts the own clip from the current position (time()).
    void Play();
    // Stops the own clip and rewinds it to 0.
    void Stop();
    bool isPlaying() const;

    // Seconds into the own clip. Setting it while stopped decides where the next Play starts.
    float time() const;
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;
    // Tells the backend to forget this source. A scene torn down with its engine runs no hooks, so
    // a backend drops what it keeps for sources when it is uninstalled or destroyed.
    void OnDestroy() override;

private:
    float volume_ = 1.0f;
    float time_ = 0.0f;
    bool playing_ = false;
};

}  // namespace rb
