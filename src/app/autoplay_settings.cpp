/*
 * Runs a settings visit as a small state machine, moved on by calls to Step: Idle taps the
 * settings button, Opening waits for the window, Switches taps the two switch images and Closing
 * taps the close button until the window reports that it is closed. Step returns true while the
 * visit holds the player's turn and false when the player may go on. Wait puts a pause after a
 * tap, and Finish ends a visit and draws the time of the next one.
 */
#include "app/autoplay_settings.h"

#include "platform/core/game_object.h"
#include "platform/core/rng.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/settings_objects.h"
#include "shell/setting_window_controller.h"

namespace rb::app {
namespace {

using game::SettingWindowController;

// The first visit comes after a little play; later ones now and then.
constexpr float kFirstVisitMin = 14, kFirstVisitMax = 26;
constexpr float kNextVisitMin = 70, kNextVisitMax = 150;
constexpr double kLookSeconds = 0.5;  // a person's pause between taps
// Opening gives up this long after the tap on the settings button; Closing allows four times as
// long, 20 s, counted from the same tap.
constexpr double kGiveUpSeconds = 5;  // a window that will not open (or close)

bool CenterOf(GameObject* object, Vec2& out) {
    auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt || !object->activeInHierarchy()) return false;
    out = rt->ScreenRect().center();
    return true;
}

class SettingsErrand final : public AutoplayErrand {
public:
    explicit SettingsErrand(uint64_t seed) {
        rng_.Seed(seed ^ 0x5E7714650000ull);
        nextVisit_ = rng_.Range(kFirstVisitMin, kFirstVisitMax);
    }

    bool Step(Autoplay& player, double now) override {
        if (stage_ == Stage::Idle && now < nextVisit_) return false;
        // Uses up this turn to lift the finger, so a tap is only queued on a later call, when no
        // finger is down.
        if (player.fingerDown()) {
            player.LiftFinger();
            return true;
        }
        if (now < waitUntil_) return true;
        SettingWindowController* window = SettingWindowController::Instance();
        Vec2 at;
        switch (stage_) {
            case Stage::Idle:
                if (!CenterOf(CurrentScene().Find(game::kSettingsButtonName), at)) return Finish(now);
                player.QueueTap(at);
                stage_ = Stage::Opening;
                startedAt_ = now;
                return Wait(now);
            case Stage::Opening:
                if (!Ready(window)) return now - startedAt_ > kGiveUpSeconds ? Finish(now) : Wait(now);
                stage_ = Stage::Switches;
                taps_ = 0;
                [[fallthrough]];
            case Stage::Switches: {
                // Sound off, on; vibration off, on.
                Image* target = taps_ < 2 ? window->SoundCheck.Get() : window->HapticCheck.Get();
                // Taps 0 and 1 go to the sound image, 2 and 3 to the vibration image; an even
                // number on each puts it back. An image that cannot be tapped ends this stage
                // early.
                if (taps_ >= 4 || !CenterOf(target ? target->owner() : nullptr, at)) {
                    stage_ = Stage::Closing;
                    return Wait(now);
                }
                player.QueueTap(at);
                ++taps_;
                return Wait(now);
            }
            case Stage::Closing:
                if (window && window->_isOpen) {
                    // While the window still reports open, the close button is tapped again after
                    // each pause, up to this limit.
                    if (now - startedAt_ > 4 * kGiveUpSeconds) return Finish(now);
                    if (!CenterOf(CurrentScene().FindIncludingInactive(game::kSettingsCloseName), at)) return Finish(now);
                    player.QueueTap(at);
                    return Wait(now);
                }
                return Finish(now);
        }
        return false;
    }

private:
    enum class Stage { Idle, Opening, Switches, Closing };

    static bool Ready(SettingWindowController* window) {
        CanvasGroup* group = window ? window->FadeWindow.Get() : nullptr;
        return window && window->_isOpen && group && group->interactable();
    }
    bool Wait(double now) {
        waitUntil_ = now + kLookSeconds;
        return true;
    }
    bool Finish(double now) {
        stage_ = Stage::Idle;
        nextVisit_ = now + rng_.Range(kNextVisitMin, kNextVisitMax);
        waitUntil_ = startedAt_ = 0;
        // False lets Step return Finish(now) directly and hand the turn back.
        return false;
    }

    Random rng_;
    Stage stage_ = Stage::Idle;
    double nextVisit_ = 0, waitUntil_ = 0, startedAt_ = 0;
    int taps_ = 0;
};

}  // namespace

std::unique_ptr<AutoplayErrand> MakeSettingsErrand(uint64_t seed) { return std::make_unique<SettingsErrand>(seed); }

}  // namespace rb::app
