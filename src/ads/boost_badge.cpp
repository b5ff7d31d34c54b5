#include "ads/boost_badge.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace rb::game {

void BoostBadge::Start() {
    if (GameObject* face = Face.Get()) face->SetActive(false);
    shown_ = false;
    Follow();
}

void BoostBadge::Update() { Follow(); }

void BoostBadge::Follow() {
    const AdsBonusController* panel = Panel.Get();
    const StaticValue<bool>* flag = panel ? AdsBonusController::Flag(panel->Type) : nullptr;
    const bool on = flag && flag->Get();
    if (on != shown_) {
        shown_ = on;
        if (GameObject* face = Face.Get()) face->SetActive(on);
    }
    // The panel has shown the second it counts down from next, one above its count.
    if (!on || panel->timerCount() + 1 == shownCount_) return;
    shownCount_ = panel->timerCount() + 1;
    if (Text* timer = Timer.Get()) timer->SetText(AdsBonusController::FormatRemainingTime(shownCount_, false, text_));
}

}  // namespace rb::game
