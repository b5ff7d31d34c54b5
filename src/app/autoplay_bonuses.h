#pragma once
// What the simulated player does about flying bonuses: when a bonus comes on screen within the
// main gun's reach it decides, as a person would, whether to go for it (most of the time), and
// whether it will hold the beam on it until it is collected or let go too early now and then.
// The Autoplay puts the finger on the bonus and keeps it there while this says so.
//
// It sees the bonuses where a person does: the copies flying under the bonuses' parent object
// ("Bonuses"), on screen. Decisions come from the player's own generator; nothing allocates per
// frame.
#include <array>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/rng.h"

namespace rb::game {
class BonusClass;
}

namespace rb::app {

class BonusChase {
public:
    // How often a bonus seen is gone after, and how often a hold is given up too early.
    static constexpr float kGoChance = 0.85f;
    static constexpr float kGiveUpChance = 0.12f;

    // The bonus to aim at now, or nullptr: the one being chased while it can still be collected
    // and reached, else a new one seen on screen that the player decides to go for.
    game::BonusClass* Choose(Random& rng, double now);
    // True once a hold that was meant to end early has lasted long enough; the bonus is then
    // left alone for the rest of its flight.
    bool LetGo(double now);
    // Leaves the current bonus alone for the rest of its flight.
    void Drop();

    // The bonus's screen point, false when it is off screen.
    static bool ScreenPoint(const game::BonusClass& bonus, Vec2& out);

    int64_t chased() const { return chased_; }
    int64_t lettingGo() const { return letGo_; }

private:
    struct Seen {
        Ref<game::BonusClass> bonus;
        uint32_t life = 0;
        bool chase = false;
    };
    Seen* Remember(game::BonusClass& bonus, Random& rng);
    bool Chaseable(const game::BonusClass& bonus) const;
    game::BonusClass* Current() const;

    std::array<Seen, 16> seen_{};
    std::size_t next_ = 0;
    Ref<game::BonusClass> current_;
    uint32_t currentLife_ = 0;
    bool giveUp_ = false;
    float giveUpAfter_ = 0;
    double heldSince_ = -1;
    Ref<GameObject> parent_;
    bool searched_ = false;
    int64_t chased_ = 0;
    int64_t letGo_ = 0;
};

}  // namespace rb::app
