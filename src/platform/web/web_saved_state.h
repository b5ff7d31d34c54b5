#pragma once
// The saved state in the browser. The data folder is an in-memory folder that the page mirrors
// into IndexedDB (page_services.js): loaded before the program starts, so the store opens on
// what the browser kept, and copied back after every commit of the store, so a save point is in
// the browser's storage before the next frame. When the browser refuses to keep anything the
// page shows a banner and the game plays on in memory.
namespace rb::web {

// The data folder the page loads and keeps (pass it as the data folder of the launch).
inline constexpr const char* kDataFolder = "/rockbeam";

// From now on every commit of a store is copied to the browser; the first copy goes now (the
// store's own commit at open). Call once the store is open.
void KeepSavedStateInBrowser();
// Copies what changed. `everything`: the analytics log too, which otherwise goes at most every
// 30 s (a pause does this).
void SyncSavedState(bool everything);
// Whether the browser keeps the saved state (false: it refused at load; the game runs in memory).
bool SavedStateKept();
// Calls `then(kept, arg)` once every copy asked for so far has finished (at once when none
// runs); `kept`: the browser now holds the saved state as it is in memory (false when it keeps
// nothing, or the last copy failed). One call waits at a time: a second replaces the first.
using KeptCallback = void (*)(bool kept, void* arg);
void WhenSavedStateKept(KeptCallback then, void* arg);
// The page's answer to WhenSavedStateKept (called from page_services.js).
void SavedStateCopied(bool kept);

}  // namespace rb::web
