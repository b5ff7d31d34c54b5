#include "economy/number_counter.h"

#include <algorithm>
#include <cmath>

#include "economy/extensions.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/ui/text.h"

namespace rb::game {

NumberCounter::NumberCounter() {
    // Room for a symbol, the longest number and a symbol, so counting never grows it.
    scratch_.reserve(2 * Extensions::kMaxThiusendLength);
}

NumberCounter* NumberCounter::For(Text* target) {
    if (!target) return nullptr;
    for (auto& c : target->gameObject().components())
        if (auto* counter = dynamic_cast<NumberCounter*>(c.get()); counter && counter->target_.Get() == target)
            return counter;
    auto* counter = target->gameObject().AddComponent<NumberCounter>();
    counter->target_ = Ref<Text>(target);
    return counter;
}

void NumberCounter::Begin(int64_t current, int64_t newValue, float time, std::string_view firstSymbol,
                          std::string_view endSymbol, int32_t countSteps) {
    Stop();
    first_.assign(firstSymbol);
    end_.assign(endSymbol);
    current_ = current;
    newValue_ = newValue;
    if (!gameObject().activeInHierarchy()) {
        Show(newValue);
        return;
    }

    // Through a float on purpose: that is how the steps were always sized. Both conversions
    // saturate, so the extremes of the range count instead of overflowing.
    const float difference = std::fabs(static_cast<float>(SubSat(newValue, current)));
    const int64_t diff = SaturatingCast<int64_t>(difference);
    // A negative step count would show nothing at all, not even the final value.
    const int64_t steps = std::max<int32_t>(countSteps, 0);
    count_ = static_cast<int32_t>(std::min(steps, diff));
    step_ = count_ > 0 ? diff / count_ : 0;
    if (!(current < newValue)) step_ = -step_;
    timeStep_ = count_ >= 2 ? time / static_cast<float>(count_ - 1) : time;
    index_ = 0;
    running_ = true;

    if (count_ == 0) WaitFrame();
    else Step();
}

void NumberCounter::Stop() {
    CancelInvoke();
    running_ = false;
}

void NumberCounter::OnDisable() {
    if (!running_) return;
    Stop();
    Show(newValue_);
}

void NumberCounter::Step() {
    const int64_t value = index_ >= count_ ? newValue_ : AddSat(current_, step_);
    current_ = value;
    Show(value);
    // The routine this replaces waited once more after the last text; nothing can be seen of
    // that wait, so the count simply ends here.
    if (index_ >= count_) {
        running_ = false;
        return;
    }
    ++index_;
    WaitSeconds(timeStep_);
}

void NumberCounter::WaitSeconds(float seconds) {
    if (seconds > 0) Invoke(&NumberCounter::Step, seconds);
    else WaitFrame();  // zero, negative or NaN time: a frame apart
}

void NumberCounter::WaitFrame() {
    waitFrame_ = Engine::Current().frameCount();
    Invoke(&NumberCounter::AfterFrame, 0.0f);
}

void NumberCounter::AfterFrame() {
    // Scheduled from an Update hook, a call of delay 0 still runs in this frame's scheduled
    // stage; only one scheduled from the scheduled stage itself waits for the next frame.
    if (Engine::Current().frameCount() == waitFrame_) {
        Invoke(&NumberCounter::AfterFrame, 0.0f);
        return;
    }
    Step();
}

void NumberCounter::Show(int64_t value) {
    scratch_.assign(first_);
    Extensions::AppendThiusendString(scratch_, value);
    scratch_.append(end_);
    if (Text* text = target_.Get()) text->SetText(scratch_);
}

}  // namespace rb::game
