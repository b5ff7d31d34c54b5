/*
 * Collecting the bonus schedules one separate burn per live meteor, and each burn later takes
 * money from its meteor, credits it and starts the explosion. The burns run after ActivateBonus
 * has returned, so Burn is static and depends on nothing in the bonus object.
 */
#include "bonuses/fire_bonus.h"

#include "bonuses/bonus_stats.h"
#include "economy/mining_controller.h"
#include "frame/haptic_controller.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "meteors/meteor_controller.h"
#include "platform/core/saturate.h"
#include "platform/tween/shortcuts.h"

namespace rb::game {

void FireBonus::Awake() {
    BonusClass::Awake();
    _timeActivateBonus = kHoldSeconds;
}

// A type outside the three cases keeps factor 0 and is asked for nothing. A medium meteor worth
// 1000 is asked for 750, a big one for 500.
int64_t FireBonus::BurnAmount(TypeMeteorit type, int64_t defaultMoney) {
    double factor = 0;
    switch (type) {
        case TypeMeteorit::minis: factor = 1.0; break;
        case TypeMeteorit::midle: factor = 0.75; break;
        case TypeMeteorit::big: factor = 0.5; break;
    }
    return SaturatingCast<int64_t>(factor * static_cast<double>(defaultMoney));
}

void FireBonus::Burn(MeteorController* meteor) {
    // Tested again here because the meteor may have gone or begun exploding during the delay since
    // ActivateBonus chose it.
    if (!meteor || !meteor->isVisible || meteor->isDestroy) return;
    // The credit and the label use what GetMoney returns, not the amount asked for.
    const int64_t got = meteor->GetMoney(BurnAmount(meteor->Type, meteor->DefaultMoney), false, false);
    if (MiningController* money = MiningController::Single()) {
        money->SetMoney(got, MoneySource::FireBonus);
        money->AddScore(got, meteor->gameObject().position(), meteor->ColorFont, 1.05f, true, false);
    }
    meteor->RotateBoom(0.9f);
}

void FireBonus::ActivateBonus() {
    BonusStats::Collected(BonusKind::fire);
    const Vec2 from = gameObject().position().xy();
    for (MeteorController* meteor : MeteorController::MeteorsCurrent.Get()) {
        if (!meteor->isVisible || meteor->isDestroy) continue;
        // Distance ignores z; a meteor 25 units away waits 0.5 s.
        const float delay = Vec2::Distance(from, meteor->gameObject().position().xy()) / kBurnSpeed;
        // The wait belongs to the meteor's object: parking the meteor drops it.
        const Ref<MeteorController> target(meteor);
        tw::NewSequence()
            .AppendInterval(delay)
            .AppendCallback([target] { Burn(target.Get()); })
            .SetTarget(&meteor->gameObject());
    }
    _shell->ShakeOn();
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    SoundController::Single()->PlaySound(Sounds::BurnBonus, 0.5f);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Fire Bonus", "Killed");
}

}  // namespace rb::game
