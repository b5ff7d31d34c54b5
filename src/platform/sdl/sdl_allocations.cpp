/*
 * Routes SDL's heap calls through thin wrappers over the C library that bump one shared counter,
 * which stays at zero until an install succeeds.
 */
#include "platform/sdl/sdl_allocations.h"

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/sdl/sdl_library.h"

namespace rb::sdl {
namespace {

// SDL allocates on its audio thread too.
std::atomic<uint64_t> g_count{0};
bool g_installed = false;

void* CountingMalloc(size_t size) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* CountingCalloc(size_t n, size_t size) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::calloc(n, size);
}
void* CountingRealloc(void* p, size_t size) {
    g_count.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}
// Frees leave the counter alone, so it is a running total and not the number of live blocks.
void Free(void* p) { std::free(p); }

}  // namespace

void InstallAllocationCounter() {
    if (g_installed) return;
    std::string missing;
    if (!OpenSdlLibrary(missing)) return;  // the window, which needs it too, says why
    // SDL returns 0 on success; after a refusal the flag stays false, so a later call tries again.
    g_installed = SDL_SetMemoryFunctions(&CountingMalloc, &CountingCalloc, &CountingRealloc, &Free) == 0;
}

uint64_t SdlAllocations() { return g_count.load(std::memory_order_relaxed); }

}  // namespace rb::sdl
