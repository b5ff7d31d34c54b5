/*
 * Keeps two process-wide pieces of state: the table of clip names, where a clip's id is its index,
 * and the pointer to the installed backend. Names are only appended, so an id keeps its meaning
 * for the whole run.
 */
#include "platform/audio/audio_backend.h"

#include <string>
#include <vector>

#include "platform/audio/silent_audio_backend.h"
#include "platform/core/log.h"

namespace rb {
namespace {
std::vector<std::string>& ClipNames() {
    static std::vector<std::string> names{std::string{}};  // id 0 is "no clip"
    return names;
}
AudioBackend* g_backend = nullptr;
SilentAudioBackend& BuiltIn() {
    static SilentAudioBackend backend;
    return backend;
}
}  // namespace

namespace AudioClips {
AudioClip Get(std::string_view name) {
    auto& names = ClipNames();
    if (name.empty()) return {};
    for (std::size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return AudioClip{static_cast<uint16_t>(i)};
    // Index 65535 is the last that fits a uint16_t; one more would wrap to 0, which means no clip.
    if (names.size() > 0xFFFF) {
        Log::Error("too many audio clips; \"" + std::string(name) + "\" plays as silence");
        return {};
    }
    names.emplace_back(name);
    return AudioClip{static_cast<uint16_t>(names.size() - 1)};
}

// The view points into the table, so use it before a Get adds another name.
std::string_view Name(AudioClip clip) {
    auto& names = ClipNames();
    return clip.id < names.size() ? std::string_view(names[clip.id]) : std::string_view{};
}
}  // namespace AudioClips

namespace Audio {
AudioBackend& Backend() { return g_backend ? *g_backend : BuiltIn(); }

AudioBackend* SetBackend(AudioBackend* backend) {
    AudioBackend* old = g_backend;
    g_backend = backend;
    return old;
}
}  // namespace Audio

}  // namespace rb
