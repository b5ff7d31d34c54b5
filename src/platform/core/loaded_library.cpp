/*
 * Opens a shared library at most once: Open() calls dlopen, then the binder, which reaches
 * Symbol() through Bind(), and state_ remembers the outcome.
 */
#include "platform/core/loaded_library.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace rb {

bool LoadedLibrary::Open(std::string& error) {
    if (state_ == State::Open) return true;
    if (state_ == State::Failed) {
        error = failure_;
        return false;
    }
    // RTLD_NOW makes unresolved functions fail here, not at a later call; RTLD_LOCAL keeps the
    // library's names out of other libraries' lookups.
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = ::dlerror();
        failure_ = std::string("cannot load ") + soname_ + ": " + (why ? why : "unknown error");
    } else if (!binder_(*this, failure_)) {
        // A library too old for the game: the handle stays open, nothing of it is called.
        failure_ = std::string(soname_) + " is missing a function the game needs: " + failure_;
    } else {
        state_ = State::Open;
        return true;
    }
    state_ = State::Failed;
    error = failure_;
    return false;
}

void LoadedLibrary::Require() {
    std::string error;
    if (Open(error)) return;
    std::fprintf(stderr, "rockbeam: %s\n", error.c_str());
    std::exit(EXIT_FAILURE);
}

void* LoadedLibrary::Symbol(const char* name, std::string& error) {
    ::dlerror();
    void* symbol = ::dlsym(handle_, name);
    // Only the bare name goes out; Open() passes failure_ as this string and builds the full
    // message around it.
    if (!symbol) error = name;
    return symbol;
}

}  // namespace rb
