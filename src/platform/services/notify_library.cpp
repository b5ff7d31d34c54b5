#include "platform/services/notify_library.h"

namespace rb {

LoadedLibrary& NotifyLibrary();

#define RB_NOTIFY_DEFINE_POINTER(name) \
    decltype(&::name) name = &OpenFirst<&NotifyLibrary, &name, decltype(&::name)>::Call;
RB_NOTIFY_FUNCTIONS(RB_NOTIFY_DEFINE_POINTER)
#undef RB_NOTIFY_DEFINE_POINTER

namespace {

// The object functions come from the libraries it depends on, which the lookup searches too.
bool BindNotify(LoadedLibrary& library, std::string& error) {
#define RB_NOTIFY_BIND(name) \
    if (!library.Bind(#name, name, error)) return false;
    RB_NOTIFY_FUNCTIONS(RB_NOTIFY_BIND)
#undef RB_NOTIFY_BIND
    return true;
}

}  // namespace

LoadedLibrary& NotifyLibrary() {
    static LoadedLibrary library(ROCKBEAM_NOTIFY_LIBRARY, &BindNotify);
    return library;
}

bool OpenNotifyLibrary(std::string& error) { return NotifyLibrary().Open(error); }

}  // namespace rb
