#pragma once
// NumberCounter: the counting routine behind Extensions::ChangeNumberIncrease. One sits on the
// object of each text widget that has ever counted (added on first use; a builder may add it
// up front), so a widget counts at most one number at a time.
//
// Timing of one count from `current` to `newValue` (waits on the game clock):
//   difference = |newValue - current| (taken through a 32-bit float, as the game always did:
//                above 2^24 the steps are rounded, the last text is still exact);
//   count      = min(countSteps, difference), step = difference / count towards newValue;
//   the texts current+step, current+2*step, ... are shown timeStep apart, the first at once,
//   and then newValue, count + 1 texts in all; timeStep = time / (count - 1) (time / 1 for a
//   count of 1). With nothing to count the widget shows newValue one frame later.
// The count is driven by scheduled calls, so an idle counter costs nothing per frame.
//
// Switching the widget's object off ends a running count on its final text (a window closed in
// the middle of a count shows the right figure when it opens again), and a count started on an
// inactive widget shows its final text at once.
//
// No allocation once the buffers have held the longest text (reserved for the usual labels).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rb {
class Text;
}

namespace rb::game {

class NumberCounter final : public Component {
public:
    NumberCounter();

    // The counter of this widget, added to its object the first time. nullptr for nullptr.
    static NumberCounter* For(Text* target);

    // Stops any running count and starts this one.
    void Begin(int64_t current, int64_t newValue, float time, std::string_view firstSymbol,
               std::string_view endSymbol, int32_t countSteps);
    // Stops a running count where it is.
    void Stop();
    bool counting() const { return running_; }
    Text* target() const { return target_.Get(); }

    void OnDisable() override;

private:
    void Step();       // shows one text and waits for the next
    void AfterFrame();  // the one-frame wait before a count with nothing to count
    void WaitSeconds(float seconds);
    void WaitFrame();
    void Show(int64_t value);

    Ref<Text> target_;
    std::string first_, end_, scratch_;
    int64_t current_ = 0, newValue_ = 0, step_ = 0;
    int32_t count_ = 0, index_ = 0;
    float timeStep_ = 0;
    int64_t waitFrame_ = -1;  // frame in which a one-frame wait began
    bool running_ = false;
};

}  // namespace rb::game
