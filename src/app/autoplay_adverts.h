#pragma once
// The simulated player's part with rewarded videos, as a person plays it:
//   - now and then, when a boost panel shows its "Watch" button, it goes for that button (the
//     main player drags the upgrade row to it and taps it); offline the button looks the same,
//     and the press opens the no-connection window;
//   - a sponsor break on screen holds its attention: most times it waits for the "Close" button
//     and taps it a moment after it appears, sometimes it taps "Skip" a few seconds in;
//   - the no-connection window is dismissed with its "OK" a moment after it opens.
// It looks only at what is on the screen and acts through taps the main player feeds. Its own
// generator comes from the run's seed, so a seed repeats the run. Nothing allocates per frame.
#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/rng.h"

namespace rb {
class RectTransform;
}

namespace rb::app {

class AutoplayAdverts {
public:
    enum class Overlay : uint8_t {
        None,  // nothing of ours on screen: play on
        Busy,  // a break or the window is up: do nothing else this frame
        Tap,   // tap `tapAt` now (a single down and up), then nothing else this frame
    };

    void Begin(uint64_t seed, double now);

    // What to do about a break or the no-connection window on screen.
    Overlay Look(double now, Vec2& tapAt);

    // A boost panel's "Watch" button to go for now, or nullptr. Asking again means the earlier
    // goal ended (tapped or given up).
    RectTransform* BoostToPress(double now);
    // The main player tapped the button BoostToPress gave.
    void Pressed(double now);

    int64_t boostPresses() const { return presses_; }

private:
    RectTransform* WatchButton(int panel) const;

    Random rng_;
    double nextBoostAt_ = 0;
    // The break being watched: when its close or skip is due.
    bool watching_ = false;
    bool skipThisOne_ = false;
    double skipAt_ = 0, closeSeenAt_ = -1, closeDelay_ = 0;
    // The window: when its OK is due.
    double windowSeenAt_ = -1, windowDelay_ = 0;
    int64_t presses_ = 0;
    int64_t pressesOf_[2] = {0, 0};
    int lastPanel_ = -1;
    mutable Ref<RectTransform> watch_[2];
};

}  // namespace rb::app
