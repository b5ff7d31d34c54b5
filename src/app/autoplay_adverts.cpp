#include "app/autoplay_adverts.h"

#include "ads/no_connection_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "scene/ads_objects.h"

namespace rb::app {
namespace {

// Between two goes at a boost, in game seconds; the first comes after the player has settled in.
constexpr float kFirstBoostMin = 35, kFirstBoostMax = 70;
constexpr float kBoostGapMin = 40, kBoostGapMax = 110;
constexpr float kSkipShare = 0.2f;

constexpr const char* kPanels[2] = {game::kDoubleXPPanelName, game::kDoubleMoneyPanelName};

uint64_t Mix(uint64_t seed) {
    uint64_t z = seed * 0xD1B54A32D192ED03ull + 0xAD5EBA11ull;
    z = (z ^ (z >> 32)) * 0x9E3779B97F4A7C15ull;
    return z ^ (z >> 29);
}

}  // namespace

void AutoplayAdverts::Begin(uint64_t seed, double now) {
    rng_.Seed(Mix(seed));
    nextBoostAt_ = now + rng_.Range(kFirstBoostMin, kFirstBoostMax);
}

AutoplayAdverts::Overlay AutoplayAdverts::Look(double now, Vec2& tapAt) {
    if (SponsorBreak* ad = SponsorBreak::OnScreen()) {
        if (!watching_) {
            watching_ = true;
            skipThisOne_ = rng_.Value() < kSkipShare;
            skipAt_ = now + rng_.Range(1.0f, 3.5f);
            closeSeenAt_ = -1;
            closeDelay_ = rng_.Range(0.4f, 1.8f);
        }
        RectTransform* button = nullptr;
        if (skipThisOne_ && !ad->rewardEarned() && now >= skipAt_) {
            button = ad->skipButton();
        } else if (RectTransform* close = ad->closeButton(); close && close->owner()->activeInHierarchy()) {
            if (closeSeenAt_ < 0) closeSeenAt_ = now;
            if (now >= closeSeenAt_ + closeDelay_) button = close;
        }
        if (!button) return Overlay::Busy;
        tapAt = button->ScreenRect().center();
        return Overlay::Tap;
    }
    watching_ = false;

    game::NoConnectionController* window = game::NoConnectionController::Cached();
    if (!window || !window->gameObject().activeInHierarchy()) {
        windowSeenAt_ = -1;
        return Overlay::None;
    }
    // Only once it has popped in and takes presses.
    CanvasGroup* group = window->FadeWindow.Get();
    if (group && !group->interactable()) return Overlay::Busy;
    if (windowSeenAt_ < 0) {
        windowSeenAt_ = now;
        windowDelay_ = rng_.Range(0.8f, 2.2f);
    }
    if (now < windowSeenAt_ + windowDelay_) return Overlay::Busy;
    GameObject* ok = window->gameObject().FindChild("Panel");
    ok = ok ? ok->FindChild(game::kNoConnectionCloseName) : nullptr;
    auto* rt = ok ? ok->GetComponent<RectTransform>() : nullptr;
    if (!rt) return Overlay::Busy;
    tapAt = rt->ScreenRect().center();
    windowSeenAt_ = now + 1e9;  // one tap per opening
    return Overlay::Tap;
}

RectTransform* AutoplayAdverts::WatchButton(int panel) const {
    RectTransform* cached = watch_[panel].Get();
    if (!cached) {
        // A scene-wide search, so only until found.
        GameObject* p = CurrentScene().FindIncludingInactive(kPanels[panel]);
        GameObject* box = p ? p->FindChild("BoxAvailable") : nullptr;
        GameObject* watch = box ? box->FindChild(game::kBoostWatchName) : nullptr;
        watch_[panel] = watch ? watch->GetComponent<RectTransform>() : nullptr;
        cached = watch_[panel].Get();
    }
    return cached && cached->owner()->activeInHierarchy() ? cached : nullptr;
}

RectTransform* AutoplayAdverts::BoostToPress(double now) {
    if (now < nextBoostAt_) return nullptr;
    // The kind it has had less of first, as a person tries what it has not seen.
    const int first = pressesOf_[0] <= pressesOf_[1] ? 0 : 1;
    for (int k = 0; k < 2; ++k) {
        const int panel = k == 0 ? first : 1 - first;
        if (RectTransform* watch = WatchButton(panel)) {
            lastPanel_ = panel;
            // Should the go fail (the row would not come round), the next one waits a little.
            nextBoostAt_ = now + rng_.Range(8.0f, 20.0f);
            return watch;
        }
    }
    // Nothing to press (both running, or no video): look again a little later.
    nextBoostAt_ = now + rng_.Range(5.0f, 15.0f);
    return nullptr;
}

void AutoplayAdverts::Pressed(double now) {
    ++presses_;
    if (lastPanel_ >= 0) ++pressesOf_[lastPanel_];
    nextBoostAt_ = now + rng_.Range(kBoostGapMin, kBoostGapMax);
}

}  // namespace rb::app
