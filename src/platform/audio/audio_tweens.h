#pragma once
// Tweens of audio: a source's volume. The source is the tween's target, so Kill(source) stops
// the fade and destroying the source drops it.
#include "platform/audio/audio_source.h"
#include "platform/tween/shortcuts.h"

namespace rb::tw {

// Brings the source's volume (0..1) to `volume` over `seconds`, with the default ease.
inline Tween FadeVolume(AudioSource* source, float volume, float seconds) {
    if (!source) return {};
    return To(source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, volume, seconds);
}

}  // namespace rb::tw
