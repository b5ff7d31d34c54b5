/*
 * Defines one function pointer per mixer function, each starting at an OpenFirst wrapper tied to
 * MixerLibrary, and the bind step that looks them up by name.
 */
#include "platform/sdl/mixer_library.h"

namespace rb::sdl {

LoadedLibrary& MixerLibrary();

#define RB_SDL_DEFINE_POINTER(name) \
    decltype(&::name) name = &OpenFirst<&MixerLibrary, &name, decltype(&::name)>::Call;
RB_SDL_MIXER_FUNCTIONS(RB_SDL_DEFINE_POINTER)
#undef RB_SDL_DEFINE_POINTER

namespace {

bool BindMixer(LoadedLibrary& library, std::string& error) {
#define RB_SDL_BIND(name) \
    if (!library.Bind(#name, name, error)) return false;
    RB_SDL_MIXER_FUNCTIONS(RB_SDL_BIND)
#undef RB_SDL_BIND
    return true;
}

}  // namespace

LoadedLibrary& MixerLibrary() {
    static LoadedLibrary library(ROCKBEAM_SDL2_MIXER_LIBRARY, &BindMixer);
    return library;
}

// SDL goes first; if it fails, the mixer is not tried and the error stays SDL's.
bool OpenMixerLibrary(std::string& error) { return OpenSdlLibrary(error) && MixerLibrary().Open(error); }

}  // namespace rb::sdl
