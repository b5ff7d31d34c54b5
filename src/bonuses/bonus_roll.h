#pragma once
// The chance roll of the crystal and level-up controllers, with its pity timer.
//
// GetBonus() draws a whole number r from 0 to 100 and succeeds when r is not above PercenChance
// (with 10: 11 draws of 101). After `DroughtSeconds` (the class's kDroughtSeconds) without a success the timer runs out
// (SetBonus) and the next roll succeeds whatever the draw. Every success restarts the timer; the
// first one starts when the controller first becomes active.
//
// Derived: the controller class (a scene singleton); kDroughtSeconds is its default pity time.
#include "frame/mono_singleton.h"
#include "platform/core/engine.h"

namespace rb::game {

template <class Derived>
class BonusRoll : public MonoSingleton<Derived> {
public:
    float PercenChance = 10;
    // The pity time: Derived::kDroughtSeconds unless the scene (or a tuning) sets another.
    float DroughtSeconds = Derived::kDroughtSeconds;

    bool GetBonus() {
        if (!_timerOut) {
            const int32_t r = Rand::Range(0, 100);
            if (static_cast<float>(r) > PercenChance) return false;
        }
        _timerOut = false;
        this->CancelInvoke(&BonusRoll::SetBonus);
        this->Invoke(&BonusRoll::SetBonus, DroughtSeconds);
        return true;
    }

    void SetBonus() { _timerOut = true; }

    bool timerOut() const { return _timerOut; }

    void Awake() override { this->Invoke(&BonusRoll::SetBonus, DroughtSeconds); }

private:
    bool _timerOut = false;
};

}  // namespace rb::game
