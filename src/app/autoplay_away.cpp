/*
 * Presses the back key once per run, at a moment between 40 and 80 game seconds drawn from the
 * seed; a finger that is down is lifted first, and the press waits for a later step.
 */
#include "app/autoplay_away.h"

#include "platform/core/rng.h"
#include "platform/input/input.h"

namespace rb::app {
namespace {

constexpr float kLeaveMin = 40, kLeaveMax = 80;  // game seconds into the run

class AwayErrand final : public AutoplayErrand {
public:
    explicit AwayErrand(uint64_t seed) {
        Random rng;
        rng.Seed(seed ^ 0xA3A7000000ull);
        leaveAt_ = rng.Range(kLeaveMin, kLeaveMax);
    }

    bool Step(Autoplay& player, double now) override {
        if (done_ || now < leaveAt_) return false;
        if (player.fingerDown()) {
            player.LiftFinger();
            return true;
        }
        Input::FeedKeyPress(Key::Back);
        // Set together with the press, so each later Step returns false at once.
        done_ = true;
        return true;
    }

private:
    double leaveAt_ = 0;
    bool done_ = false;
};

}  // namespace

std::unique_ptr<AutoplayErrand> MakeAwayErrand(uint64_t seed) { return std::make_unique<AwayErrand>(seed); }

}  // namespace rb::app
