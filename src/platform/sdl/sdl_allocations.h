#pragma once
// Counts the heap allocations SDL and its libraries make through SDL_malloc, SDL_calloc and
// SDL_realloc, which the program's own counter (global operator new) cannot see. Installing
// forwards SDL's memory functions to the C library's, so it is safe at any time, even after SDL
// has allocated. For the "no allocation per frame" figures of the window and the drawing tests.
#include <cstdint>

namespace rb::sdl {

void InstallAllocationCounter();
// Allocations (malloc, calloc and growing reallocs) since the counter was installed.
uint64_t SdlAllocations();

}  // namespace rb::sdl
