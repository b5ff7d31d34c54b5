/*
 * Keeps a source's volume, start position and playing flag, and forwards changes to the current
 * backend. While the source is stopped, volume and position are only stored, and Play hands both
 * over.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace rb {

void AudioSource::SetVolume(float volume) {
    // NaN fails both comparisons and lands on 0.
    volume_ = volume >= 0.0f ? std::min(volume, 1.0f) : 0.0f;
    if (playing_) Audio::Backend().SetVolume(GetHandle(), volume_);
}

void AudioSource::PlayOneShot(AudioClip oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    // Not clamped at 1: volume 0.5 with scale 3 gives 1.5. A negative or NaN scale gives 0.
    const float v = volumeScale >= 0.0f ? volume_ * volumeScale : 0.0f;
    Audio::Backend().PlayOneShot(GetHandle(), oneShot, v);
}

void AudioSource::Play() {
    if (!clip || !isActiveAndEnabled()) return;
    playing_ = true;
    Audio::Backend().Play(GetHandle(), clip, loop, volume_, time_);
}

void AudioSource::Stop() {
    if (playing_) Audio::Backend().Stop(GetHandle());
    playing_ = false;
    time_ = 0.0f;
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    // playing_ stays true after a clip that does not loop runs out, so the backend has the last
    // word.
    return Audio::Backend().IsPlaying(GetHandle());
}

float AudioSource::time() const {
    if (!playing_) return time_;
    const float t = Audio::Backend().Position(GetHandle());
    // A negative answer means unknown, and the last position set stands in.
    return t >= 0.0f ? t : time_;
}

void AudioSource::SetTime(float seconds) {
    time_ = seconds >= 0.0f ? seconds : 0.0f;
    if (playing_) Audio::Backend().SetPosition(GetHandle(), time_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Audio::Backend().Release(GetHandle()); }

}  // namespace rb
