/*
 * Forwards the static preference calls to the current PrefsStore, looked up again on each
 * forwarded call so that Install takes effect at once. Save also keeps the outcome of the last
 * flush, so the log speaks only when saving starts to fail or works again.
 */
#include "platform/store/prefs.h"

#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs_store.h"

namespace rb {
namespace {
// Made on first use: a program that installs a store before touching any preference, and keeps it
// installed, never creates this one.
PrefsStore& Fallback() {
    static PrefsStore store = [] {
        PrefsStore s;
        s.OpenInMemory();
        return s;
    }();
    return store;
}
PrefsStore* g_store = nullptr;
bool g_lastSaveFailed = false;
}  // namespace

void Prefs::Install(PrefsStore* store) {
    g_store = store;
    // A failure belongs to the store that had it. If the flag were kept, the first good save of
    // the new store would report a recovery that never happened.
    g_lastSaveFailed = false;
    if (!store) Fallback().OpenInMemory();
}

PrefsStore& Prefs::Current() { return g_store ? *g_store : Fallback(); }

int32_t Prefs::GetInt(std::string_view key, int32_t def) { return Current().GetInt(key, def); }
float Prefs::GetFloat(std::string_view key, float def) { return Current().GetFloat(key, def); }
std::string_view Prefs::GetString(std::string_view key, std::string_view def) { return Current().GetString(key, def); }
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
bool Prefs::WasDropped(std::string_view key) { return Current().WasDropped(key); }
void Prefs::SetInt(std::string_view key, int32_t value) { Current().SetInt(key, value); }
void Prefs::SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
void Prefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
void Prefs::Reserve(std::string_view key) { Current().Reserve(key); }

bool Prefs::Save() {
    StoreStatus st = Current().Save();
    if (st.ok()) {
        if (g_lastSaveFailed) Log::Warning("the saved state is written again; nothing held in memory was lost");
        g_lastSaveFailed = false;
        return true;
    }
    // Three failed saves and then a good one log two lines: this warning at the first failure and
    // the recovery message above at the end.
    if (!g_lastSaveFailed)
        Log::Warning("the saved state could not be written (" + st.message() +
                     "); the game keeps it in memory and tries again at every save");
    g_lastSaveFailed = true;
    return false;
}

bool Prefs::LastSaveFailed() { return g_lastSaveFailed; }

}  // namespace rb
