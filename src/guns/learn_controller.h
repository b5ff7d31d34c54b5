#pragma once
// LearnController: the tutorial hand, a scene singleton on the hand's own object. It shows until
// the player first keeps aiming for 0.75 s (TouchController calls OffLearn), which is saved as
// "PlayerLearnHand" = 1; from then on the hand switches itself off when it wakes.
#include "frame/mono_singleton.h"

namespace rb::game {

class LearnController : public MonoSingleton<LearnController> {
public:
    static constexpr const char* kName = "LearnController";

    // Saves the dismissal and switches the hand off.
    void OffLearn();

    void Start() override;
};

}  // namespace rb::game
