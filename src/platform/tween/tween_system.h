#pragma once
// TweenSystem: the engine system that owns every tween and sequence and advances them in the
// engine's tween stage (after Update and the scheduled calls, before LateUpdate).
//
//   auto& tweens = rb::TweenSystem::Get();     // the current engine's, created on first use
//   tweens.SetDefaultRealTime(true);           // new tweens ignore the time scale
//   tweens.SetCapacity(200, 125);              // room for 200 tweens and 125 sequences
//
// Frame contract:
// - Top-level tweens and sequences advance once per frame in creation order, each by the game
//   delta (times the time scale) or, with SetUpdate(true), by the real delta.
// - A tween created before the tween stage (in Update, a scheduled call, a handler) gets its
//   first frame of time in the same frame. One created during the tween stage (in a tween
//   callback) waits for the next frame, so a chain of OnComplete callbacks advances one link
//   per frame and can never spin inside one frame.
// - A tween killed during another tween's callback is not advanced again.
// - Start values are read on a tween's first frame after its delay (From reads them at once).
// - The target is checked before every apply and every callback: a tween whose target was
//   destroyed is dropped without touching it and without firing anything; a tween inside a
//   sequence goes quiet while its sequence carries on.
//
// Memory: tweens, sequences and sequence entries live in pools that grow in blocks and never
// move, so creating, running and killing tweens allocates nothing once the pools hold enough
// slots. SetCapacity reserves up front; outgrowing a pool grows it with a logged warning.
//
// Determinism: nothing depends on the wall clock; shakes draw their seed from the engine's
// random generator when they are created, so a fixed seed repeats them exactly.
#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/tween/tween_handle.h"

namespace rb {

namespace detail {
class TweenRuntime;
}

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The current engine's tween system (created with the engine's GetOrAddSystem on first use).
    static TweenSystem& Get();
    // The live tween system, or nullptr when no engine has one; handles go through it.
    static TweenSystem* Find();

    // --- defaults for tweens created from now on ---
    void SetDefaultRealTime(bool realTime);
    bool defaultRealTime() const;
    // The ease of new tweens (OutQuad unless changed). Sequences always start Linear.
    void SetDefaultEase(Ease ease);
    Ease defaultEase() const;
    void SetDefaultAutoKill(bool autoKill);

    // Makes room for this many live tweens and sequences at once (and a few callbacks per
    // sequence) without allocating later. Never shrinks. Default: 200 tweens, 50 sequences.
    void SetCapacity(int tweens, int sequences);
    // Slots in the pool (tweens and sequences share it).
    int capacity() const;

    Sequence NewSequence();

    // --- operations on top-level tweens and sequences; each returns how many it touched ---
    // Kill by id; with complete, each jumps to its end and fires OnComplete first.
    int Kill(const TweenId& id, bool complete = false);
    // Kill everything that animates target: tweens whose target it is, and sequences whose own
    // target it is or that hold a tween of it.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const TweenId& id);
    int Complete(const Object* target);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    // Playing (not paused, not finished; waiting for a delay counts) with that id.
    int PlayingCount(const TweenId& id) const;
    bool IsTweening(const TweenId& id) const { return PlayingCount(id) > 0; }
    bool IsTweening(const Object* target) const;
    // Live top-level tweens and sequences.
    int ActiveCount() const;

    void Tweens(float gameDt, float realDt) override;

    detail::TweenRuntime& runtime() { return *runtime_; }

private:
    std::unique_ptr<detail::TweenRuntime> runtime_;
};

}  // namespace rb
