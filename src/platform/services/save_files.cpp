/*
 * Routes callers to an installed save service, or to a do-nothing object while none is set.
 */
#include "platform/services/save_files.h"

namespace rb {
namespace {

class NoSaveFiles final : public SaveFiles {
public:
    bool available() const override { return false; }
    void Export() override {}
    void Import() override {}
};

NoSaveFiles g_none;
SaveFiles* g_current = nullptr;

}  // namespace

SaveFiles& SaveFiles::Current() { return g_current ? *g_current : g_none; }

// Passing the returned pointer back later restores the earlier service, null included.
SaveFiles* SaveFiles::SetCurrent(SaveFiles* files) {
    SaveFiles* previous = g_current;
    g_current = files;
    return previous;
}

}  // namespace rb
