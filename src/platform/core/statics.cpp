/*
 * Keeps a list of reset functions, built on first use so that statics in other files can register
 * during their own initialization.
 */
#include "platform/core/statics.h"

#include <utility>
#include <vector>

namespace rb::Statics {
namespace {
std::vector<std::pair<void (*)(void*), void*>>& registry() {
    static std::vector<std::pair<void (*)(void*), void*>> r;
    return r;
}
}  // namespace

void Register(void (*reset)(void*), void* target) { registry().emplace_back(reset, target); }

void ResetAll() {
    for (auto& [fn, target] : registry()) fn(target);
}
}  // namespace rb::Statics
