/*
 * Tracks one video at a time through loadedIn_ and readyAt_: a load sets both, the readiness check
 * compares them with the current engine and its clock, and a show clears loadedIn_, so the next
 * show needs another load.
 */
#include "platform/services/local_advertising_sdk.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/sponsor_break.h"

namespace rb {

void LocalAdvertisingSdk::Initialize() {
    ++initializeCalls_;
    if (Engine::HasCurrent()) SponsorBreak::InScene(CurrentScene());
}

void LocalAdvertisingSdk::LoadRewardedVideo() {
    ++loadRequests_;
    if (!initialized() || !Engine::HasCurrent()) return;
    // A request while one is pending keeps the earlier ready time.
    const Engine& engine = Engine::Current();
    if (loadedIn_ == &engine) return;
    loadedIn_ = &engine;
    readyAt_ = engine.time() + kLoadSeconds;
}

bool LocalAdvertisingSdk::IsRewardedVideoReady() const {
    if (!loadedIn_ || !Engine::HasCurrent()) return false;
    const Engine& engine = Engine::Current();
    // A load at game time 10 is ready from 12 on, but reads as not ready while a break is on
    // screen.
    return loadedIn_ == &engine && engine.time() >= readyAt_ && !SponsorBreak::OnScreen();
}

void LocalAdvertisingSdk::ShowRewardedVideo() {
    if (!IsRewardedVideoReady()) {
        Log::Warning("advertising: a rewarded video was shown before one was ready; nothing shown");
        return;
    }
    loadedIn_ = nullptr;
    ++breaksShown_;
    SponsorBreak::InScene(CurrentScene()).Begin(listener_, breakSeconds_);
}

}  // namespace rb
