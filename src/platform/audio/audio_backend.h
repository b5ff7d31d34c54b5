#pragma once
// The audio layer: clips by id, the backend interface that makes the sound, and the current
// backend.
//
// AudioSource components (audio_source.h) keep what the game sees (clip, loop, volume, position,
// playing) and tell the backend what to do; a backend only turns those commands into sound. The
// silent backend (silent_audio_backend.h) is the default and records what it was asked to play;
// the window build installs one that really plays.
//
// Volumes handed to a backend are final: a one-shot's volume is the source's volume times the
// caller's scale and may be above 1 (the backend decides how loud that can get). Main thread only.
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"

namespace rb {

// A sound clip, named once and then passed around as a small id. Id 0 is "no clip".
struct AudioClip {
    uint16_t id = 0;
    constexpr explicit operator bool() const { return id != 0; }
    constexpr bool operator==(const AudioClip&) const = default;
};

namespace AudioClips {
// The clip with that name, registered on first use (the only call here that allocates; do it
// while building the scene). Names are how a backend finds the clip's file.
AudioClip Get(std::string_view name);
// The name of a clip; empty for no clip or an unknown id.
std::string_view Name(AudioClip clip);
}  // namespace AudioClips

// One source of sound is named by its component's handle, which is unique for the run.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays `clip` once through `source`, overlapping whatever it already plays.
    virtual void PlayOneShot(Handle source, AudioClip clip, float volume) = 0;
    // Starts the source's own clip at `positionSeconds`, replacing what it played before.
    virtual void Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) = 0;
    virtual void Stop(Handle source) = 0;
    virtual void SetVolume(Handle source, float volume) = 0;
    virtual void SetPosition(Handle source, float seconds) = 0;
    // Seconds into the source's own clip, or a negative value when the backend cannot tell.
    virtual float Position(Handle source) const = 0;
    // False once a clip that does not loop has ended.
    virtual bool IsPlaying(Handle source) const = 0;
    // The source is gone: drop everything kept for it.
    virtual void Release(Handle source) = 0;
};

namespace Audio {
// The current backend: the installed one, or the built-in silent one.
AudioBackend& Backend();
// Installs a backend (not owned; nullptr: back to the built-in silent one). Returns the previous
// installed one (nullptr when it was the built-in one). Sources that are playing keep their
// state but are not moved to the new backend; install before the scene is built.
AudioBackend* SetBackend(AudioBackend* backend);
}  // namespace Audio

}  // namespace rb
