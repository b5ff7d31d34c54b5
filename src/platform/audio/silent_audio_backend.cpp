/*
 * Records audio commands instead of playing them. One-shots go into a fixed ring, while each
 * source has one entry in a vector that is searched linearly. Commands that store a value go
 * through Slot, which adds a missing entry; Stop and the queries go through Find, which does not.
 */
#include "platform/audio/silent_audio_backend.h"

#include <algorithm>

namespace rb {

SilentAudioBackend::SilentAudioBackend() { sources_.reserve(16); }

void SilentAudioBackend::PlayOneShot(Handle source, AudioClip clip, float volume) {
    recent_[oneShotCount_ % kRecent] = OneShot{source, clip, volume};
    ++oneShotCount_;
}

void SilentAudioBackend::Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) {
    SourceState& s = Slot(source);
    s.clip = clip;
    s.loop = loop;
    s.volume = volume;
    s.position = positionSeconds;
    s.playing = static_cast<bool>(clip);
}

void SilentAudioBackend::Stop(Handle source) {
    if (auto* s = const_cast<SourceState*>(Find(source))) s->playing = false;
}

void SilentAudioBackend::SetVolume(Handle source, float volume) { Slot(source).volume = volume; }

void SilentAudioBackend::SetPosition(Handle source, float seconds) { Slot(source).position = seconds; }

float SilentAudioBackend::Position(Handle source) const {
    const SourceState* s = Find(source);
    return s ? s->position : 0.0f;
}

// No time passes here, so a clip that does not loop never ends by itself.
bool SilentAudioBackend::IsPlaying(Handle source) const {
    const SourceState* s = Find(source);
    return s && s->playing;
}

void SilentAudioBackend::Release(Handle source) {
    sources_.erase(std::remove_if(sources_.begin(), sources_.end(),
                                  [&](const SourceState& s) { return s.source == source; }),
                   sources_.end());
}

const SilentAudioBackend::OneShot& SilentAudioBackend::RecentOneShot(std::size_t i) const {
    // After 70 one-shots, i = 0 reads slot 69 % 64 = 5 and i = 63 reads slot 6, the oldest still
    // kept.
    return recent_[(oneShotCount_ - 1 - i) % kRecent];
}

const SilentAudioBackend::SourceState* SilentAudioBackend::StateOf(Handle source) const { return Find(source); }

// The ring keeps its old contents; a count of 0 puts them out of RecentOneShot's range.
void SilentAudioBackend::ClearRecords() {
    oneShotCount_ = 0;
    sources_.clear();
}

// The reference holds only until an entry is added or removed, as the vector may move its
// contents.
SilentAudioBackend::SourceState& SilentAudioBackend::Slot(Handle source) {
    for (auto& s : sources_)
        if (s.source == source) return s;
    sources_.push_back(SourceState{});
    sources_.back().source = source;
    return sources_.back();
}

const SilentAudioBackend::SourceState* SilentAudioBackend::Find(Handle source) const {
    for (auto& s : sources_)
        if (s.source == source) return &s;
    return nullptr;
}

}  // namespace rb
