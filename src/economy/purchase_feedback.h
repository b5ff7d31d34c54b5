#pragma once
// PurchaseFeedback: what a purchase looks like on its upgrade panel. Bought(): the panel's value
// (its effect, which the level just raised) pulses and a burst of sparks flies out of the panel;
// the panel and its button keep their place and size, so a finger's next tap lands where it aims (the buy sound is the upgrade's own); Refused(): the
// price flashes red and comes back to its colour (the button's shake is the upgrade's own). The
// sparks are made with the panel and reused, so a purchase allocates nothing.
#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {
class Image;
class Text;
}  // namespace rb

namespace rb::game {

class PurchaseFeedback : public Component {
public:
    static constexpr int kSparks = 6;
    static constexpr float kPulse = 0.3f;            // how much bigger the value swings
    static constexpr float kPulseSeconds = 0.3f;
    static constexpr float kSparkSeconds = 0.45f;
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr Color kFlashColor = Color::Hex(0xFF4D4D);

    // Scene-set.
    Ref<Text> Price;
    Ref<GameObject> Value;   // the effect label that pulses
    std::array<Ref<Image>, kSparks> Sparks{};
    Vec2 SparkFrom{0, 40};   // where the sparks start, panel units from its middle
    float SparkReach = 120;  // how far they fly

    void Bought();
    void Refused();

    // Purchases and refusals shown so far.
    int bought() const { return bought_; }
    int refused() const { return refused_; }

private:
    int bought_ = 0;
    int refused_ = 0;
};

}  // namespace rb::game
