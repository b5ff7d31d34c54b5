#pragma once
// SDL and the two add-ons a window needs (text, pictures), opened when a window or an
// off-screen frame first needs them (platform/core/loaded_library.h), so that a headless run
// loads none of them. The functions the engine calls are pointers of rb::sdl with SDL's own
// names: inside rb::sdl, SDL_CreateWindow(...) is a call through the table. The sound's
// library has a table of its own (mixer_library.h).
//
// In the browser the libraries are linked in and the pointers are the functions themselves.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/core/loaded_library.h"

#define RB_SDL_FUNCTIONS(X)                                                                             \
    X(SDL_ConvertSurfaceFormat) X(SDL_CreateRGBSurfaceWithFormat) X(SDL_CreateRGBSurfaceWithFormatFrom) \
    X(SDL_CreateRenderer) X(SDL_CreateSoftwareRenderer) X(SDL_CreateTexture) X(SDL_CreateWindow)        \
    X(SDL_DestroyRenderer) X(SDL_DestroyTexture) X(SDL_DestroyWindow) X(SDL_FreeSurface)                \
    X(SDL_GL_GetCurrentContext) X(SDL_GL_GetProcAddress) X(SDL_GetError) X(SDL_GetHint) X(SDL_GetRGBA)  \
    X(SDL_GetRendererInfo) X(SDL_GetRendererOutputSize) X(SDL_GetTicks64) X(SDL_GetWindowSize)          \
    X(SDL_GetWindowSurface) X(SDL_InitSubSystem) X(SDL_MinimizeWindow) X(SDL_PollEvent) X(SDL_Quit)     \
    X(SDL_QuitSubSystem) X(SDL_RWFromConstMem) X(SDL_RenderClear) X(SDL_RenderCopy)                     \
    X(SDL_RenderFillRectF) X(SDL_RenderFlush) X(SDL_RenderGeometry) X(SDL_RenderPresent)                \
    X(SDL_RenderReadPixels) X(SDL_RenderSetClipRect) X(SDL_SetHint) X(SDL_SetMemoryFunctions)           \
    X(SDL_SetRenderDrawBlendMode) X(SDL_SetRenderDrawColor) X(SDL_SetTextureBlendMode)                  \
    X(SDL_SetTextureScaleMode) X(SDL_SetWindowMinimumSize) X(SDL_SetWindowTitle) X(SDL_UpdateTexture)   \
    X(SDL_UpdateWindowSurface) X(SDL_WaitEventTimeout)

#define RB_SDL_TTF_FUNCTIONS(X)                                                                  \
    X(TTF_CloseFont) X(TTF_FontAscent) X(TTF_FontDescent) X(TTF_FontLineSkip)                    \
    X(TTF_GetFontKerningSizeGlyphs32) X(TTF_GlyphIsProvided32) X(TTF_GlyphMetrics32) X(TTF_Init) \
    X(TTF_OpenFontRW) X(TTF_RenderGlyph32_Blended) X(TTF_SetFontHinting) X(TTF_WasInit)

#define RB_SDL_IMAGE_FUNCTIONS(X) X(IMG_Load) X(IMG_SavePNG)

namespace rb::sdl {

// Opens SDL itself. False with the reason (which library, which function) when it is missing or
// too old.
bool OpenSdlLibrary(std::string& error);
// Opens SDL and the text and picture add-ons, the same way.
bool OpenWindowLibraries(std::string& error);

#define RB_SDL_DECLARE_POINTER(name) extern decltype(&::name) name;
RB_SDL_FUNCTIONS(RB_SDL_DECLARE_POINTER)
RB_SDL_TTF_FUNCTIONS(RB_SDL_DECLARE_POINTER)
RB_SDL_IMAGE_FUNCTIONS(RB_SDL_DECLARE_POINTER)
#undef RB_SDL_DECLARE_POINTER

}  // namespace rb::sdl
