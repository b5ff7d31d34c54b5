/*
 * Plays the game's sounds through the page's Web Audio object and spreads the slow set-up over
 * frames. Open has to succeed first; Update then makes the context in one call and synthesises
 * clips in later ones. The clip lengths in clipSeconds_ join the two halves: Make records them,
 * and playback reads them to decide whether a source starts now or waits for Update. The page is
 * not asked where a voice is or whether it has ended; both are worked out from the context's
 * clock, the start time and the offset.
 */
#include "platform/web/web_audio_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/audio/audio_synth.h"

namespace rb::web {
namespace {

EM_JS(int, rb_js_audio_prepare, (), { return Module.rbWeb.audio.prepare(); });
EM_JS(int, rb_js_audio_open, (), { return Module.rbWeb.audio.open(); });
EM_JS(int, rb_js_audio_running, (), { return Module.rbWeb.audio.running(); });
EM_JS(double, rb_js_audio_now, (), { return Module.rbWeb.audio.now(); });
EM_JS(void, rb_js_audio_add_clip, (int id, const float* samples, int count, int rate),
      { Module.rbWeb.audio.addClip(id, samples, count, rate); });
EM_JS(void, rb_js_audio_one_shot, (int id, float volume), { Module.rbWeb.audio.oneShot(id, volume); });
EM_JS(double, rb_js_audio_play, (int slot, int id, int loop, float volume, float offset),
      { return Module.rbWeb.audio.play(slot, id, loop, volume, offset); });
EM_JS(void, rb_js_audio_stop, (int slot), { Module.rbWeb.audio.stop(slot); });
EM_JS(void, rb_js_audio_set_volume, (int slot, float volume), { Module.rbWeb.audio.setVolume(slot, volume); });

// Zero, negative and NaN volumes all fail the comparison and give silence; 0.5 gives 0.5 * 0.4 =
// 0.2.
float Gain(float volume) { return volume > 0 ? volume * WebAudioBackend::kMasterGain : 0.0f; }

}  // namespace

WebAudioBackend::WebAudioBackend() {
    clipSeconds_.reserve(64);
    sources_.reserve(16);
}

bool WebAudioBackend::Open(std::string& error) {
    available_ = available_ || rb_js_audio_prepare() != 0;
    if (!available_) error = "no audio: this browser has no Web Audio";
    return available_;
}

void WebAudioBackend::Update() {
    if (!available_ || ready_) return;
    if (!contextTried_) {
        contextTried_ = true;
        rate_ = std::max(0, rb_js_audio_open());
        if (rate_ == 0) {
            Log::Warning("no audio: the browser would not make an audio context; the game runs silent");
            ready_ = true;
        }
        // Making the context is the whole step for this frame; clips begin with the next Update.
        return;
    }
    // Clips until the frame's share of time is used (at least one): the clip a playing source
    // waits for first, else the next one not made yet.
    const double start = emscripten_get_now();
    do {
        AudioClip next{};
        for (const Source& s : sources_)
            if (s.waiting) {
                next = s.clip;
                break;
            }
        // Ids run from 1 without gaps: the first empty name ends the search. A clip a source waits
        // for is already in next, so the loop is then skipped.
        for (uint16_t id = 1; !next && !AudioClips::Name(AudioClip{id}).empty(); ++id)
            if (!Made(AudioClip{id})) next = AudioClip{id};
        if (!next) {
            ready_ = true;
            return;
        }
        Make(next);
        for (Source& s : sources_)
            if (s.waiting && s.clip == next) {
                // Both flags are cleared before Start, so a source whose clip came out empty ends
                // up stopped instead of waiting for good.
                s.waiting = false;
                s.playing = false;
                if (clipSeconds_[next.id] > 0) Start(s, s.offset);
            }
    } while (emscripten_get_now() - start < kSetUpMsPerFrame);
}

bool WebAudioBackend::Make(AudioClip clip) {
    if (rate_ <= 0 || !clip) return false;
    // New entries are filled with -1, so ids skipped over still read as not made: with 3 entries,
    // id 5 grows the list to 6 and leaves 3 and 4 unmade.
    if (clip.id >= clipSeconds_.size()) clipSeconds_.resize(clip.id + 1u, -1.0f);
    if (clipSeconds_[clip.id] >= 0) return clipSeconds_[clip.id] > 0;
    const std::string_view name = AudioClips::Name(clip);
    if (!SoundRecipes::Find(name))
        Log::Warning(std::string("sound \"").append(name).append("\" has no recipe registered (SoundRecipes::Register); it plays a blip"));
    const sdl::SynthClip synth = sdl::SynthesizeClip(name, rate_);
    rb_js_audio_add_clip(clip.id, synth.samples.data(), static_cast<int>(synth.samples.size()), rate_);
    // An empty clip is stored as 0, not left negative: it counts as made, so it is not synthesised
    // again, yet callers see that it cannot sound.
    clipSeconds_[clip.id] = synth.samples.empty() ? 0.0f : synth.seconds();
    return clipSeconds_[clip.id] > 0;
}

WebAudioBackend::Source* WebAudioBackend::Find(Handle h) {
    for (Source& s : sources_)
        if (s.handle == h) return &s;
    return nullptr;
}

const WebAudioBackend::Source* WebAudioBackend::Find(Handle h) const { return const_cast<WebAudioBackend*>(this)->Find(h); }

float WebAudioBackend::Elapsed(const Source& s) const {
    // A start time still ahead of the clock counts as no time passed. With offset 1.5, started at
    // 10 and the clock at 12, this gives 3.5; it is not wrapped or capped here.
    return s.offset + static_cast<float>(std::max(0.0, rb_js_audio_now() - s.startedAt));
}

// The handle is not used, so Stop, SetVolume and Release have no hold on a one-shot once it has
// started.
void WebAudioBackend::PlayOneShot(Handle, AudioClip clip, float volume) {
    // Before the first touch nothing runs; after it a short clip not made yet is made at once.
    if (rate_ <= 0 || rb_js_audio_running() == 0 || !Make(clip)) return;
    rb_js_audio_one_shot(clip.id, Gain(volume));
}

void WebAudioBackend::Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) {
    if (!available_ || !clip) return;
    Source* s = Find(source);
    if (!s) {
        sources_.push_back(Source{});
        s = &sources_.back();
        s->handle = source;
        // Slot numbers only count up, so a new source does not take over the voice of a released
        // one.
        s->slot = nextSlot_++;
    }
    // Silences what this source was playing before its state is replaced, including when the new
    // clip has to wait or is empty.
    rb_js_audio_stop(s->slot);
    s->clip = clip;
    s->loop = loop;
    s->volume = volume;
    s->playing = false;
    s->waiting = false;
    const float at = std::isfinite(positionSeconds) && positionSeconds > 0 ? positionSeconds : 0.0f;
    if (!Made(clip)) {
        // Made by a later Update, which starts it from here.
        s->offset = at;
        s->startedAt = 0;
        s->playing = true;
        s->waiting = true;
        return;
    }
    if (clipSeconds_[clip.id] > 0) Start(*s, at);
}

void WebAudioBackend::Start(Source& s, float at) {
    const float length = clipSeconds_[s.clip.id];
    // Needs a length above 0, which both callers check, since fmod by 0 gives NaN. For a 2 second
    // clip asked to start at 5, a loop starts at 1 and a single play at 2, its end.
    at = s.loop ? std::fmod(at, length) : std::min(at, length);
    s.offset = at;
    s.startedAt = rb_js_audio_play(s.slot, s.clip.id, s.loop ? 1 : 0, Gain(s.volume), at);
    s.playing = true;
}

void WebAudioBackend::Stop(Handle source) {
    if (Source* s = Find(source)) {
        rb_js_audio_stop(s->slot);
        s->playing = false;
        s->waiting = false;
    }
}

void WebAudioBackend::SetVolume(Handle source, float volume) {
    Source* s = Find(source);
    if (!s) return;
    // Kept even when nothing sounds yet: a waiting source takes its gain from here when Start
    // runs.
    s->volume = volume;
    if (s->playing) rb_js_audio_set_volume(s->slot, Gain(volume));
}

void WebAudioBackend::SetPosition(Handle source, float seconds) {
    Source* s = Find(source);
    if (!s || !s->playing) return;
    if (s->waiting) {
        s->offset = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
        return;
    }
    // A Web Audio buffer source cannot be moved once started, so seeking stops the voice and plays
    // the clip again from the new place.
    Play(source, s->clip, s->loop, s->volume, seconds);
}

float WebAudioBackend::Position(Handle source) const {
    const Source* s = Find(source);
    // An unknown source gives -1, a stopped one 0.
    if (!s || !s->playing) return s ? 0.0f : -1.0f;
    if (s->waiting) return s->offset;
    const float length = s->clip.id < clipSeconds_.size() ? clipSeconds_[s->clip.id] : 0.0f;
    const float t = Elapsed(*s);
    if (length <= 0) return t;
    return s->loop ? std::fmod(t, length) : std::min(t, length);
}

bool WebAudioBackend::IsPlaying(Handle source) const {
    const Source* s = Find(source);
    if (!s || !s->playing) return false;
    if (s->loop || s->waiting) return true;
    const float length = s->clip.id < clipSeconds_.size() ? clipSeconds_[s->clip.id] : 0.0f;
    // The playing flag stays set after a single play runs out; only the clock tells that it has
    // ended. SetPosition can therefore start such a source again.
    return Elapsed(*s) < length;
}

void WebAudioBackend::Release(Handle source) {
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i].handle == source) {
            rb_js_audio_stop(sources_[i].slot);
            // Later entries move down, so pointers obtained from Find must not be kept across a
            // Release.
            sources_.erase(sources_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

}  // namespace rb::web
