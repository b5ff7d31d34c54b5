#pragma once
// The sound mixer's library, opened when the sound first starts (see sdl_library.h): besides
// itself it brings the decoders of every music format it knows, which a headless run, and a
// window without sound, have no use for. Desktop only: the browser plays through its own audio.
#include <SDL_mixer.h>

#include "platform/sdl/sdl_library.h"

#define RB_SDL_MIXER_FUNCTIONS(X)                                                                \
    X(Mix_AllocateChannels) X(Mix_CloseAudio) X(Mix_FreeChunk) X(Mix_HaltChannel) X(Mix_OpenAudio) \
    X(Mix_PlayChannel) X(Mix_Playing) X(Mix_QuerySpec) X(Mix_QuickLoad_RAW)                  \
    X(Mix_ReserveChannels) X(Mix_Volume)

namespace rb::sdl {

// Opens SDL and the mixer. False with the reason (which library, which function) when one is
// missing or too old.
bool OpenMixerLibrary(std::string& error);

#define RB_SDL_DECLARE_POINTER(name) extern decltype(&::name) name;
RB_SDL_MIXER_FUNCTIONS(RB_SDL_DECLARE_POINTER)
#undef RB_SDL_DECLARE_POINTER

}  // namespace rb::sdl
