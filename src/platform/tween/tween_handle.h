#pragma once
// Tween and Sequence: weak handles to tweens that live in the TweenSystem's pool.
//
// A handle is a slot index plus a serial number that is unique for the whole run. Once its tween
// is killed (by hand, by completing with auto-kill, by its target's destruction, or with the
// engine), every call on the handle does nothing and every query reads "not active"; a handle
// never reaches the tween that later takes the same slot. Handles are cheap values: copy them,
// keep them in components, compare them.
//
// Setters return the handle so a tween reads as one expression:
//   tw::Scale(icon, 1.25f, 0.25f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([this] { Pop(); });
// Settings are meant to be made right after creation, before the tween first runs (the frame's
// tween stage). Changing delay, loops, relative or From later is refused with a logged error.
//
// Tweens inside a sequence are driven by their sequence: Pause, Play, Restart, Complete, Kill and
// Goto on them are ignored, and kill-by-id and kill-by-target only act on whole top-level
// tweens and sequences.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/inplace_function.h"
#include "platform/tween/ease.h"

namespace rb {

class Object;
class TweenSystemAccess;  // builds handles; internal to the tween engine

// Callbacks are stored inline in the tween's slot: capture at most 48 bytes (a `this` and a few
// values), or the build fails.
using TweenCallback = InplaceFunction<void()>;

enum class LoopType : uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // odd loops play backwards
    Incremental,  // every loop starts where the last one ended (sequences treat it as Restart)
};

enum class RotateMode : uint8_t {
    Shortest,   // turn the short way (at most 180 degrees) and land exactly on the given angle
    Beyond360,  // turn by end - start, however many turns that is
};

// A tween id: up to 47 characters kept inline, so setting and matching ids allocates nothing.
// A longer text is cut (with a logged warning). The (prefix, number) form builds ids such as
// "RotateMain" + instance id without making a std::string.
class TweenId {
public:
    static constexpr std::size_t kMaxLength = 47;
    TweenId() = default;
    TweenId(const char* text) : TweenId(std::string_view(text ? text : "")) {}  // NOLINT
    TweenId(const std::string& text) : TweenId(std::string_view(text)) {}      // NOLINT
    TweenId(std::string_view text);                                             // NOLINT
    TweenId(std::string_view prefix, int64_t number);

    std::string_view view() const { return {text_, size_}; }
    bool empty() const { return size_ == 0; }
    bool operator==(const TweenId& o) const { return view() == o.view(); }

private:
    void Append(std::string_view part);
    char text_[kMaxLength + 1] = {};
    uint8_t size_ = 0;
};

namespace detail {
struct Node;

// What every handle can do; TweenOptions adds the setters that return the concrete handle type.
class HandleBase {
public:
    // Alive: not killed (it may be paused, waiting for its delay or, without auto-kill, finished).
    bool IsActive() const;
    // Alive, not paused and not finished; a tween inside a sequence plays while its sequence does.
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds played since the delay ended, loops included; 0 when not active.
    float Elapsed() const;
    // One loop in seconds (a sequence: its whole timeline); 0 when not active.
    float Duration() const;
    int Loops() const;

    void Pause();
    void Play();
    // Back to the start values and playing again (after the delay again, with includeDelay).
    void Restart(bool includeDelay = true);
    // Jumps to the end, firing the callbacks it passes and OnComplete. An endless tween finishes
    // at the end of its current loop. Killed afterwards if it auto-kills (the default).
    void Complete();
    // Kills it now; with complete, Complete() runs first. OnKill fires either way.
    void Kill(bool complete = false);
    // Moves to `seconds` after the delay, as if it had played there from its start in one step
    // (sequence callbacks on the way fire). Paused afterwards unless andPlay.
    void Goto(float seconds, bool andPlay = false);

    bool operator==(const HandleBase& o) const { return index_ == o.index_ && serial_ == o.serial_; }
    bool IsEmpty() const { return serial_ == 0; }

protected:
    HandleBase() = default;
    HandleBase(uint32_t index, uint64_t serial) : index_(index), serial_(serial) {}
    Node* Live() const;          // the live node, or nullptr
    Node* LiveTopLevel() const;  // ... that is not inside a sequence
    void DoSetEase(Ease ease, const EaseParams* params);
    void DoSetDelay(float seconds);
    void DoSetLoops(int loops, LoopType type);
    void DoSetId(const TweenId& id);
    void DoSetTarget(const Object* target);
    void DoSetUpdate(bool realTime);
    void DoSetAutoKill(bool autoKill);
    void DoSetCallback(int which, TweenCallback&& fn);

    uint32_t index_ = 0;
    uint64_t serial_ = 0;
    friend class rb::TweenSystemAccess;
};

template <class Self>
class TweenOptions : public HandleBase {
public:
    Self& SetEase(Ease ease) { DoSetEase(ease, nullptr); return self(); }
    // Back family: overshoot (1.70158 by default).
    Self& SetEase(Ease ease, float overshoot) {
        EaseParams p;
        p.overshoot = overshoot;
        DoSetEase(ease, &p);
        return self();
    }
    // Elastic family: amplitude (at least 1) and period (0: the curve's default).
    Self& SetEase(Ease ease, float amplitude, float period) {
        EaseParams p;
        p.amplitude = amplitude;
        p.period = period;
        DoSetEase(ease, &p);
        return self();
    }
    // Seconds to wait before the first frame of the tween (start values are read after it).
    Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
    // loops: how many times it plays (-1: endlessly; 0 counts as 1).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) { DoSetLoops(loops, type); return self(); }
    Self& SetId(const TweenId& id) { DoSetId(id); return self(); }
    // The object the tween belongs to, for kill/complete by target; when it is destroyed the tween
    // is dropped without another apply or callback. A transform shortcut's target is the object it
    // moves; a generic tween's is the object passed to To().
    Self& SetTarget(const Object* target) { DoSetTarget(target); return self(); }
    // true: real time (ignores the time scale); false: game time. New tweens take the system default.
    Self& SetUpdate(bool realTime) { DoSetUpdate(realTime); return self(); }
    // false: a finished tween stays (paused at its end) until Kill or Restart.
    Self& SetAutoKill(bool autoKill) { DoSetAutoKill(autoKill); return self(); }
    // Once, on its first frame after the delay.
    Self& OnStart(TweenCallback fn) { DoSetCallback(0, std::move(fn)); return self(); }
    // After every frame that applied a value.
    Self& OnUpdate(TweenCallback fn) { DoSetCallback(1, std::move(fn)); return self(); }
    // When it reaches its end (never for an endless tween, unless completed by hand).
    Self& OnComplete(TweenCallback fn) { DoSetCallback(2, std::move(fn)); return self(); }
    // When it is killed, however that happens (not when it is dropped for a destroyed target).
    Self& OnKill(TweenCallback fn) { DoSetCallback(3, std::move(fn)); return self(); }

protected:
    TweenOptions() = default;
    TweenOptions(uint32_t index, uint64_t serial) : HandleBase(index, serial) {}

private:
    Self& self() { return static_cast<Self&>(*this); }
};
}  // namespace detail

// A single tween of one value.
class Tween : public detail::TweenOptions<Tween> {
public:
    Tween() = default;
    // The end value is an offset from the start value read when the tween starts.
    Tween& SetRelative(bool relative = true);
    // Plays from the given end value to the current one: reads the current value now and jumps
    // to the given one at once (so nothing shows the old value during a delay). Call it last.
    Tween& From();

private:
    Tween(uint32_t index, uint64_t serial) : TweenOptions(index, serial) {}
    friend class TweenSystemAccess;
};

// A timeline of tweens, nested sequences, intervals and callbacks. Build it right after
// NewSequence(), before it first runs; a tween or sequence added to it must not have started
// and belongs to it from then on (its delay becomes an offset in the timeline; an endless loop
// count becomes 1). SetEase on a sequence eases its whole timeline (Linear by default).
// Callbacks fire once each per loop of the sequence, in timeline order, also when one frame
// jumps over several of them.
class Sequence : public detail::TweenOptions<Sequence> {
public:
    Sequence() = default;
    // At the end of the timeline.
    Sequence& Append(const detail::HandleBase& t);
    // At the same start as the last tween or callback added with Append, Join or Insert.
    Sequence& Join(const detail::HandleBase& t);
    // At `seconds` from the start of the timeline; tweens may overlap.
    Sequence& Insert(float seconds, const detail::HandleBase& t);
    Sequence& AppendInterval(float seconds);
    // Pushes everything already in the timeline later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(TweenCallback fn);
    Sequence& InsertCallback(float seconds, TweenCallback fn);
    Sequence& JoinCallback(TweenCallback fn);

private:
    Sequence(uint32_t index, uint64_t serial) : TweenOptions(index, serial) {}
    friend class TweenSystemAccess;
    void Add(int where, float seconds, const detail::HandleBase* t, TweenCallback* fn);
};

}  // namespace rb
