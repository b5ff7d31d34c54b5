/*
 * Synthesises clips on first use and plays them through SDL_mixer, after Open has settled the
 * device's format. A source with a handle gets a reserved channel that it keeps until Release,
 * while one-shots share the remaining channels. The mixer is not asked for a play position; it is
 * worked out from the clock and the offset noted at the start. Chunks only point into the clips'
 * sample buffers, so playback has to be halted before a chunk or its buffer goes.
 */
#include "platform/sdl/mixer_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/audio/audio_synth.h"
#include "platform/sdl/mixer_library.h"

namespace rb::sdl {

// Clips are indexed by clip id, sources searched by handle. Both vectors can grow, so a Clip or
// Source pointer must not be kept across a call that may add one; the samples themselves stay put,
// since moving a vector hands over its buffer.
struct MixerAudioBackend::Impl {
    struct Clip {
        std::vector<int16_t> pcm;  // the mixer plays straight from this buffer
        Mix_Chunk* chunk = nullptr;
        float seconds = 0;
        bool made = false;
    };
    struct Source {
        Handle handle;
        int channel = -1;
        AudioClip clip;
        bool loop = false;
        bool playing = false;
        float volume = 0;
        float offset = 0;         // seconds into the clip at startTicks
        uint64_t startTicks = 0;  // SDL_GetTicks64 at the last start
        Mix_Chunk* partial = nullptr;  // a chunk starting part-way into the clip, owned
    };

    bool open = false;
    int rate = 0, outChannels = 0;
    std::vector<Clip> clips;
    std::vector<Source> sources;

    // Null when the device is closed, the id is empty or the chunk could not be made.
    Clip* ClipFor(AudioClip id) {
        if (!open || !id) return nullptr;
        if (id.id >= clips.size()) clips.resize(id.id + 1u);
        Clip& c = clips[id.id];
        if (!c.made) {
            // Set first, so a clip is synthesised, and a missing recipe reported, only once.
            c.made = true;
            const std::string_view name = AudioClips::Name(id);
            if (!SoundRecipes::Find(name))
                Log::Warning(std::string("sound \"").append(name).append("\" has no recipe registered (SoundRecipes::Register); it plays a blip"));
            const SynthClip synth = SynthesizeClip(name, rate);
            c.pcm = ToPcm16(synth, outChannels);
            c.seconds = synth.seconds();
            // This loader converts nothing, so the samples must already have the device's rate and
            // channel count. It takes a length in bytes, two per sample.
            c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c.pcm.data()), static_cast<Uint32>(c.pcm.size() * 2));
        }
        return c.chunk ? &c : nullptr;
    }
    Source* Find(Handle h) {
        for (Source& s : sources)
            if (s.handle == h) return &s;
        return nullptr;
    }
    const Source* Find(Handle h) const { return const_cast<Impl*>(this)->Find(h); }
    Source& Slot(Handle h) {
        if (Source* s = Find(h)) return *s;
        sources.push_back(Source{});
        sources.back().handle = h;
        return sources.back();
    }
    // A stopped source still counts as holding its channel. -1 when all the reserved channels are
    // taken.
    int FreeOwnChannel(const Source& self) const {
        for (int ch = 0; ch < kOwnChannels; ++ch) {
            bool used = false;
            for (const Source& s : sources) used = used || (&s != &self && s.channel == ch);
            if (!used) return ch;
        }
        return -1;
    }
    void DropPartial(Source& s) {
        if (s.partial) {
            Mix_FreeChunk(s.partial);
            s.partial = nullptr;
        }
    }
    // The channel stops before the partial chunk is freed, as it may be playing from it. The
    // channel number is kept for the next Play.
    void Halt(Source& s) {
        if (s.channel >= 0) Mix_HaltChannel(s.channel);
        s.playing = false;
        DropPartial(s);
    }
};

MixerAudioBackend::MixerAudioBackend() : impl_(std::make_unique<Impl>()) {}

MixerAudioBackend::~MixerAudioBackend() {
    if (!impl_->open) return;
    // Everything is silenced first, then the chunks are freed while the mixer is still open; the
    // sample buffers go last, with impl_.
    Mix_HaltChannel(-1);
    for (auto& s : impl_->sources) impl_->DropPartial(s);
    for (auto& c : impl_->clips)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::Open(std::string& error) {
    if (impl_->open) return true;
    std::string missing;
    if (!OpenMixerLibrary(missing)) {
        error = "no audio: " + missing;
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, chans = 0;
    Uint16 format = 0;
    // The device may have opened with other values than those asked for, so clips are made to what
    // it reports. Only the sample format must match, because ToPcm16 delivers nothing else.
    Mix_QuerySpec(&freq, &format, &chans);
    if (format != AUDIO_S16SYS) {
        error = "the audio device does not take 16-bit samples";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    impl_->open = true;
    impl_->rate = freq;
    impl_->outChannels = chans;
    Mix_AllocateChannels(kChannels);
    // Keeps the first kOwnChannels channels out of the mixer's own choice, the same range
    // FreeOwnChannel hands out.
    Mix_ReserveChannels(kOwnChannels);
    impl_->clips.reserve(64);
    impl_->sources.reserve(16);
    return true;
}

bool MixerAudioBackend::isOpen() const { return impl_->open; }
int MixerAudioBackend::sampleRate() const { return impl_->rate; }
int MixerAudioBackend::channels() const { return impl_->outChannels; }

// Ids run from 1 up to the first without a name. Call it after Open; before that ClipFor makes
// nothing.
void MixerAudioBackend::Preload() {
    for (uint16_t id = 1; !AudioClips::Name(AudioClip{id}).empty(); ++id) impl_->ClipFor(AudioClip{id});
}

// Clamped to 0..MIX_MAX_VOLUME; the test v > 0 also turns NaN into silence.
int MixerAudioBackend::MixerVolume(float volume) {
    const float v = volume * kMasterGain * static_cast<float>(MIX_MAX_VOLUME);
    return v > 0 ? std::min(MIX_MAX_VOLUME, static_cast<int>(std::lround(v))) : 0;
}

void MixerAudioBackend::PlayOneShot(Handle, AudioClip clip, float volume) {
    Impl::Clip* c = impl_->ClipFor(clip);
    if (!c) return;
    // -1 lets the mixer pick a free unreserved channel. When none is free the sound is dropped.
    const int ch = Mix_PlayChannel(-1, c->chunk, 0);
    // A channel keeps the volume of its last sound, so it is set each time.
    if (ch >= 0) Mix_Volume(ch, MixerVolume(volume));
}

void MixerAudioBackend::Play(Handle source, AudioClip clip, bool loop, float volume, float positionSeconds) {
    if (!impl_->open) return;
    Impl::Source& s = impl_->Slot(source);
    // Comes before anything is overwritten, so the source's old partial chunk is freed and no
    // longer played.
    impl_->Halt(s);
    s.clip = clip;
    s.loop = loop;
    s.volume = volume;
    s.offset = 0;
    Impl::Clip* c = impl_->ClipFor(clip);
    if (!c) return;
    if (s.channel < 0) s.channel = impl_->FreeOwnChannel(s);
    if (s.channel < 0) return;
    Mix_Chunk* chunk = c->chunk;
    // A loop always starts at its head (the mixer cannot loop a chunk from a later point); a
    // clip that plays once may start part-way, through a chunk over the rest of the buffer.
    if (!loop && positionSeconds > 0 && positionSeconds < c->seconds) {
        // Counted in whole frames, so the cut never swaps left and right: 0.5 s at 44100 Hz in
        // stereo is frame 22050, sample 44100.
        const auto frame = static_cast<std::size_t>(positionSeconds * static_cast<float>(impl_->rate));
        const std::size_t at = frame * static_cast<std::size_t>(impl_->outChannels);
        s.partial = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(c->pcm.data() + at), static_cast<Uint32>((c->pcm.size() - at) * 2));
        if (s.partial) {
            chunk = s.partial;
            s.offset = positionSeconds;
        }
    }
    // Set before starting, so the first samples do not sound at the channel's earlier volume.
    Mix_Volume(s.channel, MixerVolume(volume));
    if (Mix_PlayChannel(s.channel, chunk, loop ? -1 : 0) < 0) return;
    s.playing = true;
    s.startTicks = SDL_GetTicks64();
}

void MixerAudioBackend::Stop(Handle source) {
    if (Impl::Source* s = impl_->Find(source)) impl_->Halt(*s);
}

// The value is remembered even when nothing plays, and SetPosition restarts with it.
void MixerAudioBackend::SetVolume(Handle source, float volume) {
    Impl::Source* s = impl_->Find(source);
    if (!s) return;
    s->volume = volume;
    if (s->channel >= 0 && s->playing) Mix_Volume(s->channel, MixerVolume(volume));
}

void MixerAudioBackend::SetPosition(Handle source, float seconds) {
    Impl::Source* s = impl_->Find(source);
    if (!s || !s->playing) return;
    // Seeking is a restart with the remembered settings, so a loop goes back to its head.
    Play(source, s->clip, s->loop, s->volume, seconds);
}

// -1 for an unknown source, 0 for one that is stopped. Otherwise offset plus elapsed time: begun
// at 0.5 s and running for 0.25 s gives 0.75.
float MixerAudioBackend::Position(Handle source) const {
    const Impl::Source* s = impl_->Find(source);
    if (!s || !s->playing) return s ? 0.0f : -1.0f;
    const Impl::Clip* c = s->clip.id < impl_->clips.size() ? &impl_->clips[s->clip.id] : nullptr;
    const float t = s->offset + static_cast<float>(SDL_GetTicks64() - s->startTicks) / 1000.0f;
    if (!c || c->seconds <= 0) return t;
    // A 2 s loop after 5 s is at 1 s; a clip played once stays at its length when it has run out.
    return s->loop ? std::fmod(t, c->seconds) : std::min(t, c->seconds);
}

// The playing flag stays set when a clip runs out by itself, so the mixer is asked as well.
bool MixerAudioBackend::IsPlaying(Handle source) const {
    const Impl::Source* s = impl_->Find(source);
    return s && s->playing && s->channel >= 0 && Mix_Playing(s->channel) != 0;
}

// Erasing the source is what frees its reserved channel for another. Later sources move down, so
// the loop must end here.
void MixerAudioBackend::Release(Handle source) {
    auto& list = impl_->sources;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].handle == source) {
            impl_->Halt(list[i]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

}  // namespace rb::sdl
