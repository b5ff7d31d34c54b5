/*
 * Defines the SDL function pointers declared in the header and the calls that open the libraries
 * behind them. In the browser the pointers hold the linked functions from the start, and opening
 * just succeeds. Elsewhere each of the three libraries has one LoadedLibrary object, paired with a
 * function that binds its pointers by name. The same X lists drive definition and binding, so a
 * function added to a list gets both.
 */
#include "platform/sdl/sdl_library.h"

namespace rb::sdl {

#ifdef __EMSCRIPTEN__

#define RB_SDL_DEFINE_POINTER(name) decltype(&::name) name = &::name;
RB_SDL_FUNCTIONS(RB_SDL_DEFINE_POINTER)
RB_SDL_TTF_FUNCTIONS(RB_SDL_DEFINE_POINTER)
RB_SDL_IMAGE_FUNCTIONS(RB_SDL_DEFINE_POINTER)
#undef RB_SDL_DEFINE_POINTER

// Nothing to open: the pointers are the linked functions already.
bool OpenSdlLibrary(std::string&) { return true; }
bool OpenWindowLibraries(std::string&) { return true; }

#else

// Declared ahead because the pointer definitions below use these functions as template arguments.
LoadedLibrary& SdlLibrary();
LoadedLibrary& TtfLibrary();
LoadedLibrary& ImageLibrary();

// Each pointer starts as the stand-in that opens its library.
#define RB_SDL_DEFINE_POINTER(name, library) \
    decltype(&::name) name = &OpenFirst<&library, &name, decltype(&::name)>::Call;
#define RB_SDL_CORE_POINTER(name) RB_SDL_DEFINE_POINTER(name, SdlLibrary)
#define RB_SDL_TTF_POINTER(name) RB_SDL_DEFINE_POINTER(name, TtfLibrary)
#define RB_SDL_IMAGE_POINTER(name) RB_SDL_DEFINE_POINTER(name, ImageLibrary)
RB_SDL_FUNCTIONS(RB_SDL_CORE_POINTER)
RB_SDL_TTF_FUNCTIONS(RB_SDL_TTF_POINTER)
RB_SDL_IMAGE_FUNCTIONS(RB_SDL_IMAGE_POINTER)
#undef RB_SDL_CORE_POINTER
#undef RB_SDL_TTF_POINTER
#undef RB_SDL_IMAGE_POINTER
#undef RB_SDL_DEFINE_POINTER

#define RB_SDL_BIND(name) \
    if (!library.Bind(#name, name, error)) return false;

namespace {

// Expands to one check per listed name and stops at the first that fails; SDL_Quit, for example,
// becomes library.Bind("SDL_Quit", SDL_Quit, error).
bool BindSdl(LoadedLibrary& library, std::string& error) {
    RB_SDL_FUNCTIONS(RB_SDL_BIND)
    return true;
}
bool BindTtf(LoadedLibrary& library, std::string& error) {
    RB_SDL_TTF_FUNCTIONS(RB_SDL_BIND)
    return true;
}
bool BindImage(LoadedLibrary& library, std::string& error) {
    RB_SDL_IMAGE_FUNCTIONS(RB_SDL_BIND)
    return true;
}

}  // namespace

#undef RB_SDL_BIND

// The file names (sonames) of the libraries the build found; see CMakeLists.txt.
LoadedLibrary& SdlLibrary() {
    // Built on the first call, so it does not depend on the order in which files initialise their
    // statics.
    static LoadedLibrary library(ROCKBEAM_SDL2_LIBRARY, &BindSdl);
    return library;
}
LoadedLibrary& TtfLibrary() {
    static LoadedLibrary library(ROCKBEAM_SDL2_TTF_LIBRARY, &BindTtf);
    return library;
}
LoadedLibrary& ImageLibrary() {
    static LoadedLibrary library(ROCKBEAM_SDL2_IMAGE_LIBRARY, &BindImage);
    return library;
}

bool OpenSdlLibrary(std::string& error) { return SdlLibrary().Open(error); }

bool OpenWindowLibraries(std::string& error) {
    // Stops at the first library that fails, so the error is about that one.
    return SdlLibrary().Open(error) && TtfLibrary().Open(error) && ImageLibrary().Open(error);
}

#endif

}  // namespace rb::sdl
