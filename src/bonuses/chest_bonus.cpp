#include "bonuses/chest_bonus.h"

#include <algorithm>
#include <limits>

#include "bonuses/bonus_stats.h"
#include "bonuses/prize_controller.h"
#include "frame/haptic_controller.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/core/saturate.h"
#include "platform/store/prefs.h"

namespace rb::game {
namespace {

// A whole number from lo to hi, both included, from the engine's generator; ranges that fit 32
// bits draw exactly as Rand::Range does.
int64_t Draw(int64_t lo, int64_t hi) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    if (lo >= kMin && hi <= kMax) return Rand::Range(static_cast<int32_t>(lo), static_cast<int32_t>(hi));
    // Subtracting as unsigned avoids signed overflow on very wide ranges. The full 64-bit range
    // wraps span to 0, and the raw draw is then used because a modulo by 0 is undefined.
    const uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
    Random& random = Engine::Current().random();
    const uint64_t draw = (static_cast<uint64_t>(random.NextU32()) << 32) | random.NextU32();
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + (span == 0 ? draw : draw % span));
}

}  // namespace

ChestBonus::PrizeRange ChestBonus::PrizeBase(int32_t currentLayers, float defautMeteorValue, float layerValue,
                                             float randomLayerValue) {
    // A saved level count below 0 is no level the game writes; it counts as 0.
    const int64_t k = static_cast<int64_t>(std::max(currentLayers, 0)) + 4;
    // The square in 64 bits (k < 2^32: no overflow), the value in single precision like the
    // meteors' own money, then truncated, saturating.
    const float square = static_cast<float>(k * k);
    const float v = defautMeteorValue * (layerValue * square + 1.0f + randomLayerValue);
    PrizeRange r;
    r.low = SaturatingCast<int64_t>(v);
    const int64_t hi = SaturatingCast<int64_t>(static_cast<double>(r.low) * 1.1);
    r.high = hi > r.low ? hi - 1 : r.low;
    return r;
}

int32_t ChestBonus::Prize(int64_t p) {
    const int64_t prize = MulSat(p, int64_t{prizeFactor.Get()});
    return static_cast<int32_t>(std::clamp<int64_t>(prize, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void ChestBonus::Awake() {
    BonusClass::Awake();
    _timeActivateBonus = kHoldSeconds;
}

void ChestBonus::OnEnable() { BonusClass::OnEnable(); }

void ChestBonus::ActivateBonus() {
    BonusStats::Collected(BonusKind::chest);
    const SpawnMeteorPoint* settings = SpawnMeteorPoint::Single();
    const PrizeRange range = PrizeBase(Prefs::GetInt(SaveKeys::CurrentLayers, 0), settings->DefautMeteorValue,
                                       settings->LayerValue, settings->RandomLayerValue);
    const int64_t p = range.high > range.low ? Draw(range.low, range.high) : range.low;
    PrizeController::Single()->OpenPrize(Prize(p));
    SoundController::Single()->PlaySound(Sounds::GetPrise, 0.4f);
    HapticController::UseHaptic(HapticList::ImpactMedium);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Chest Reward", "Killed");
}

}  // namespace rb::game
