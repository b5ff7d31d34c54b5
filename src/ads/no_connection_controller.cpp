/*
 * Runs a scale tween on the panel alongside a fade on its CanvasGroup, with the scene's event
 * system switched off meanwhile. Opening and closing both raise NoConnectionOpen before anything
 * changes on screen, and leave the last steps to the fade's completion callback. The fade thus
 * decides when input returns.
 */
#include "ads/no_connection_controller.h"

#include "frame/constant.h"
#include "frame/safety_action.h"
#include "frame/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {
namespace {
constexpr float kSmall = 0.85f, kPop = 1.07f;
}

// Switches the whole event system, not just this window, so each path that turns it off must turn
// it on again.
void NoConnectionController::SetTouch(bool on) {
    if (GameObject* events = Constant::EventSystem()) events->SetActive(on);
}

void NoConnectionController::Awake() {
    gameObject().SetActive(false);
    if (CanvasGroup* group = FadeWindow.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void NoConnectionController::OpenWindow() {
    ++opened_;
    SafetyAction::SafeInvoke(NoConnectionOpen, true);
    SoundController::Single()->PlaySound(Sounds::Unavail, 0.6f);
    gameObject().SetActive(true);
    SetTouch(false);
    gameObject().SetLocalPosition({0, 0, -70});
    if (GameObject* panel = ToAnimateWindow.Get()) {
        panel->SetLocalScale({kSmall, kSmall, 1});
        // The scale steps take 0.25 + 0.15 = 0.4 s, the fade 0.2 s, so input returns while the
        // panel is still settling.
        tw::NewSequence().Append(tw::Scale(panel, kPop, 0.25f)).Append(tw::Scale(panel, 1.0f, 0.15f));
    }
    CanvasGroup* group = FadeWindow.Get();
    // With no fade there is no completion callback, so input must be restored here or it would
    // stay off.
    if (!group) {
        SetTouch(true);
        return;
    }
    tw::Fade(group, 1, 0.2f).OnComplete([group] {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        SetTouch(true);
    });
}

void NoConnectionController::CloseWindow() {
    SafetyAction::SafeInvoke(NoConnectionOpen, false);
    SetTouch(false);
    SoundController::Single()->PlaySound(Sounds::Button, 0.7f);
    if (GameObject* panel = ToAnimateWindow.Get()) tw::Scale(panel, kSmall, 0.25f);
    CanvasGroup* group = FadeWindow.Get();
    if (!group) {
        gameObject().SetActive(false);
        SetTouch(true);
        return;
    }
    // The window is held as a Ref and looked up again at the end, since it may be gone by then.
    tw::Fade(group, 0, 0.2f).OnComplete([group, self = Ref<GameObject>(owner())] {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        if (GameObject* window = self.Get()) window->SetActive(false);
        SetTouch(true);
    });
}

}  // namespace rb::game
