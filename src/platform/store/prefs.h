#pragma once
// Prefs: the static face of the saved-state store that game code talks to.
//
// It forwards to the PrefsStore the program (or a test) installed with Install(). Until one is
// installed it uses a private in-memory store, so code that saves something never crashes on a
// missing store; that store keeps nothing beyond the process.
//
// Contract: the same as PrefsStore's (served from memory, reaches the disk only on Save()).
// GetString's view stays valid until that key is next set or deleted, DeleteAll() or Install().
// Main thread only.
#include <cstdint>
#include <string_view>

namespace rb {

class PrefsStore;

class Prefs {
public:
    // Makes `store` the current one (not owned; it must outlive its use or be uninstalled).
    // nullptr goes back to the private in-memory store, emptied.
    static void Install(PrefsStore* store);
    static PrefsStore& Current();

    static int32_t GetInt(std::string_view key, int32_t def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string_view GetString(std::string_view key, std::string_view def = {});
    static bool HasKey(std::string_view key);
    // Whether the store dropped a damaged row of `key` when it opened (PrefsStore::WasDropped).
    static bool WasDropped(std::string_view key);

    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Reserve(std::string_view key);

    // The flush. A failure is logged as a warning once per run of failures (a disk that stays
    // full would otherwise repeat it at every money save) and the changes stay pending in memory
    // for the next Save(); the first Save() that works again logs one line too. Returns whether
    // this flush succeeded.
    static bool Save();
    // Whether the last Save() failed (and what it left unsaved is still pending).
    static bool LastSaveFailed();
};

}  // namespace rb
