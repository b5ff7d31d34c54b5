/*
 * Helpers shared by reward windows: amount text, UI input, closing and fading. PlayClose switches
 * input off and its finish step switches it on again, so the two must stay paired.
 */
#include "economy/reward_window.h"

#include "frame/constant.h"
#include "platform/core/game_object.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game::RewardWindow {

void SetUiInput(bool on) {
    if (GameObject* eventSystem = Constant::EventSystem()) eventSystem->SetActive(on);
}

void ShowAmount(Text* text, int64_t amount, std::string& scratch) {
    if (!text) return;
    // assign keeps the room reserved by AmountScratch.
    scratch.assign("$ ");
    Extensions::AppendThiusendString(scratch, amount);
    text->SetText(scratch);
}

std::string AmountScratch() {
    std::string scratch;
    scratch.reserve(Text::kRoomUpFront);
    return scratch;
}

void PlayClose(CanvasGroup* group, GameObject* panel, GameObject* window, Component* owner,
               void (*closed)(Component& owner)) {
    // No press can reach the window while it fades out.
    SetUiInput(false);
    if (panel) tw::Scale(panel, Vec3{kClosedScale, kClosedScale, 1}, kCloseScaleSeconds);
    // Refs are captured because the objects may be destroyed before the fade ends.
    auto finish = [group = Ref<CanvasGroup>(group), window = Ref<GameObject>(window), owner = Ref<Component>(owner),
                   closed] {
        // The owner's callback runs first, while the window is still active and input still off.
        if (Component* o = owner.Get(); o && closed) closed(*o);
        if (CanvasGroup* g = group.Get()) {
            g->SetInteractable(false);
            g->SetBlocksRaycasts(false);
        }
        SetUiInput(true);
        if (GameObject* w = window.Get()) w->SetActive(false);
    };
    // Without a fade group there is nothing to wait for.
    if (!group) {
        finish();
        return;
    }
    // Whoever kills this fade early skips finish and must restore UI input.
    tw::Fade(group, 0, kFadeSeconds).OnComplete(finish);
}

void FadeForNoConnection(CanvasGroup* group, bool windowShown, bool noConnectionOpen) {
    if (!windowShown || !group) return;
    tw::Fade(group, noConnectionOpen ? 0.0f : 1.0f, kHiddenFadeSeconds);
}

}  // namespace rb::game::RewardWindow
