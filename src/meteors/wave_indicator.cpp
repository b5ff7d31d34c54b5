/*
 * Shows and hides the pause panel with tweens around a rest position saved in Awake, which must
 * therefore run before Show or Hidden. Both first kill the tweens the other may have left on the
 * panel and its fade group. SkipTimer goes through WaveController::StartWave, which calls Hidden
 * in turn.
 */
#include "meteors/wave_indicator.h"

#include "meteors/wave_controller.h"
#include "platform/core/game_object.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {

namespace {
constexpr float kFadeSeconds = 0.25f;
}  // namespace

void WaveIndicator::Awake() {
    if (CanvasGroup* group = ToAlpha.Get()) group->SetInteractable(false);
    if (GameObject* panel = ToAnimate.Get()) {
        panel->SetActive(false);
        _startPos = panel->localPosition();
    }
}

void WaveIndicator::Show() {
    GameObject* panel = ToAnimate.Get();
    CanvasGroup* group = ToAlpha.Get();
    if (panel) {
        tw::Kill(panel);
        panel->SetActive(true);
    }
    if (group) {
        tw::Kill(group);
        group->SetAlpha(0);
        // The callback holds a Ref and not the raw pointer, because the group may be gone when the
        // fade ends.
        tw::Fade(group, 1, kFadeSeconds).OnComplete([ref = Ref<CanvasGroup>(group)] {
            if (CanvasGroup* g = ref.Get()) g->SetInteractable(true);
        });
    }
    if (panel) {
        // With a rest x of 200 and the default distance of 100, the panel starts at 300 and slides
        // to 200.
        panel->SetLocalPosition({_startPos.x + _moveDistance, _startPos.y, _startPos.z});
        tw::LocalMoveX(panel, _startPos.x, kFadeSeconds);
    }
    if (Image* icon = TomerIcon.Get()) {
        tw::Kill(icon);
        icon->SetFillAmount(0);
        // On the game clock, like the wave it counts down to.
        tw::FillAmount(icon, 1, WaveController::Single()->TimePause).SetEase(Ease::Linear).SetUpdate(false);
    }
}

void WaveIndicator::Hidden() {
    GameObject* panel = ToAnimate.Get();
    if (!panel || !panel->activeSelf()) return;
    tw::Kill(panel);
    if (CanvasGroup* group = ToAlpha.Get()) {
        tw::Kill(group);
        // Cleared before the fade, not after it, so the skip control is already off while the
        // panel leaves.
        group->SetInteractable(false);
        tw::Fade(group, 0, kFadeSeconds).OnComplete([ref = Ref<GameObject>(panel)] {
            if (GameObject* p = ref.Get()) p->SetActive(false);
        });
    } else {
        panel->SetActive(false);
    }
    tw::LocalMoveX(panel, _startPos.x + _moveDistance, kFadeSeconds);
}

void WaveIndicator::SkipTimer() { WaveController::Single()->StartWave(); }

}  // namespace rb::game
