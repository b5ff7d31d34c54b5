// TweenSystem, TweenId and the handle operations: thin doors into the runtime.
#include "platform/tween/tween_system.h"

#include <cmath>
#include <cstring>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/tween/tween_runtime.h"

namespace rb {
namespace {
// Set by the TweenSystem constructor and cleared by its destructor; handles find the runtime
// through it, so they hold no pointer to the system themselves.
TweenSystem* g_system = nullptr;
}

// --- TweenId ---------------------------------------------------------------------------------

TweenId::TweenId(std::string_view text) { Append(text); }

// Digits come out lowest first and are then reversed: for -120, u is 120, digits holds "021-" and
// ordered becomes "-120". The do-while lets 0 still produce one digit. The longest case is 19
// digits plus the sign, 20 characters, so both 24-byte buffers have room.
TweenId::TweenId(std::string_view prefix, int64_t number) {
    Append(prefix);
    char digits[24];
    int n = 0;
    // Through the unsigned value, so the most negative number has a magnitude too.
    uint64_t u = number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
    do {
        digits[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (number < 0) digits[n++] = '-';
    char ordered[24];
    for (int i = 0; i < n; ++i) ordered[i] = digits[n - 1 - i];
    Append(std::string_view(ordered, static_cast<std::size_t>(n)));
}

// Appends at the current end and keeps the text terminated, so text_ needs one byte beyond
// kMaxLength. Because the prefix goes in before the number, an overlong id loses the end of its
// number first, and two ids that differ only past the cut hold the same text.
void TweenId::Append(std::string_view part) {
    std::size_t room = kMaxLength - size_;
    if (part.size() > room) Log::Warning("tween id longer than 47 characters is cut: " + std::string(part));
    const std::size_t take = part.size() < room ? part.size() : room;
    std::memcpy(text_ + size_, part.data(), take);
    size_ = static_cast<uint8_t>(size_ + take);
    text_[size_] = '\0';
}

// --- the system ------------------------------------------------------------------------------

TweenSystem::TweenSystem() : runtime_(std::make_unique<detail::TweenRuntime>()) {
    if (g_system) Log::Error("a second TweenSystem was created; handles now go to the newer one");
    g_system = this;
}

TweenSystem::~TweenSystem() {
    // When a newer system has already taken over g_system, destroying the older one must leave the
    // newer one reachable.
    if (g_system == this) g_system = nullptr;
}

TweenSystem& TweenSystem::Get() { return Engine::Current().GetOrAddSystem<TweenSystem>(); }

// Unlike Get, this creates nothing, so using a handle when no system exists stays a harmless
// no-op.
TweenSystem* TweenSystem::Find() { return g_system; }

void TweenSystem::SetDefaultRealTime(bool realTime) { runtime_->defaultRealTime = realTime; }
bool TweenSystem::defaultRealTime() const { return runtime_->defaultRealTime; }
void TweenSystem::SetDefaultEase(Ease ease) { runtime_->defaultEase = ease; }
Ease TweenSystem::defaultEase() const { return runtime_->defaultEase; }
void TweenSystem::SetDefaultAutoKill(bool autoKill) { runtime_->defaultAutoKill = autoKill; }
void TweenSystem::SetCapacity(int tweens, int sequences) { runtime_->Reserve(tweens, sequences); }
int TweenSystem::capacity() const { return static_cast<int>(runtime_->capacity()); }

Sequence TweenSystem::NewSequence() {
    return TweenSystemAccess::MakeSequence(runtime_->NewNode(detail::NodeKind::Sequence, 0));
}

using detail::FilterOp;
// The bulk operations all go through Filter, which takes an operation, an optional id and an
// optional target, and returns the count.
int TweenSystem::Kill(const TweenId& id, bool complete) { return runtime_->Filter(FilterOp::Kill, &id, nullptr, complete); }
int TweenSystem::Kill(const Object* target, bool complete) {
    // The null check matters: passing a null target on would make exactly the same Filter call as
    // KillAll.
    return target ? runtime_->Filter(FilterOp::Kill, nullptr, target, complete) : 0;
}
int TweenSystem::KillAll(bool complete) { return runtime_->Filter(FilterOp::Kill, nullptr, nullptr, complete); }
int TweenSystem::Complete(const TweenId& id) { return runtime_->Filter(FilterOp::Complete, &id, nullptr, false); }
int TweenSystem::Complete(const Object* target) {
    // Same guard as in Kill: without it, a null target would complete with no restriction at all.
    return target ? runtime_->Filter(FilterOp::Complete, nullptr, target, false) : 0;
}
int TweenSystem::Pause(const TweenId& id) { return runtime_->Filter(FilterOp::Pause, &id, nullptr, false); }
int TweenSystem::Play(const TweenId& id) { return runtime_->Filter(FilterOp::Play, &id, nullptr, false); }
int TweenSystem::PlayingCount(const TweenId& id) const {
    return runtime_->Filter(FilterOp::CountPlaying, &id, nullptr, false);
}
bool TweenSystem::IsTweening(const Object* target) const {
    // A null target answers false here; otherwise the count would not be tied to one object.
    return target && runtime_->Filter(FilterOp::CountPlaying, nullptr, target, false) > 0;
}
int TweenSystem::ActiveCount() const { return runtime_->Filter(FilterOp::Count, nullptr, nullptr, false); }

// Both deltas are handed over because the choice between game and real time is stored per node, in
// realTime.
void TweenSystem::Tweens(float gameDt, float realDt) { runtime_->Update(gameDt, realDt); }

// --- handles ---------------------------------------------------------------------------------

detail::Node* TweenSystemAccess::Open(const detail::HandleBase& h) {
    TweenSystem* sys = TweenSystem::Find();
    // The index picks a slot and the serial is checked along with it, so a handle is resolved anew
    // on each use. The node comes back whatever its state; Live adds the state test.
    return sys ? sys->runtime().Resolve(h.index_, h.serial_) : nullptr;
}

namespace detail {
namespace {
TweenRuntime& Rt() { return TweenSystem::Find()->runtime(); }  // only after a live node was found

// Logs and returns true so that it can end a condition: the setters write "is it too late &&
// Refuse(...)" and return early in one expression.
bool Refuse(const char* what) {
    Log::Error(std::string(what) + ": refused on a tween that has started or is inside a sequence");
    return true;
}
}  // namespace

// Gate for the getters and setters below: a null result means an empty or stale handle, or a node
// whose state is no longer Live, and callers then do nothing or return a zero value.
Node* HandleBase::Live() const {
    Node* n = TweenSystemAccess::Open(*this);
    return n && n->d.state == NodeState::Live ? n : nullptr;
}
// Gate for the playback controls. A node inside a sequence has a parent and yields null, so Pause,
// Play, Restart, Complete, Kill and Goto silently leave it alone; its sequence drives it.
Node* HandleBase::LiveTopLevel() const {
    Node* n = Live();
    return n && n->d.parent == kNone ? n : nullptr;
}

bool HandleBase::IsActive() const { return Live() != nullptr; }
bool HandleBase::IsPlaying() const {
    Node* n = Live();
    return n && Rt().IsPlaying(*n);
}
// Reads false once the node stops being Live, even if it completed before that, so false does not
// prove the tween is unfinished.
bool HandleBase::IsComplete() const {
    Node* n = Live();
    return n && n->d.completeFired;
}
float HandleBase::Elapsed() const {
    Node* n = Live();
    return n ? static_cast<float>(n->d.elapsed) : 0.0f;
}
float HandleBase::Duration() const {
    Node* n = Live();
    return n ? n->d.duration : 0.0f;
}
int HandleBase::Loops() const {
    Node* n = Live();
    return n ? n->d.loops : 0;
}

void HandleBase::Pause() {
    if (Node* n = LiveTopLevel()) n->d.paused = true;
}
void HandleBase::Play() {
    if (Node* n = LiveTopLevel()) n->d.paused = false;
}
void HandleBase::Restart(bool includeDelay) {
    if (Node* n = LiveTopLevel()) Rt().Restart(*n, includeDelay);
}
void HandleBase::Complete() {
    if (Node* n = LiveTopLevel()) Rt().Complete(*n);
}
void HandleBase::Kill(bool complete) {
    if (Node* n = LiveTopLevel()) Rt().Kill(*n, complete);
}
void HandleBase::Goto(float seconds, bool andPlay) {
    if (Node* n = LiveTopLevel()) Rt().Goto(*n, seconds, andPlay);
}

void HandleBase::DoSetEase(Ease ease, const EaseParams* params) {
    if (Node* n = Live()) {
        n->d.ease = ease;
        // Without params the stored ones are reset, so values from an earlier ease cannot leak
        // into the new one.
        n->d.easeParams = params ? *params : EaseParams{};
        n->d.quietUntil = 0;  // an eased sequence's playhead no longer follows its clock
    }
}
void HandleBase::DoSetDelay(float seconds) {
    Node* n = Live();
    // Evaluated left to right: a dead handle returns without a log, and Refuse runs only for a
    // live node that has fired its start or sits in a sequence. Otherwise the whole condition is
    // false and the delay is stored.
    if (!n || ((n->d.startFired || n->d.parent != kNone) && Refuse("SetDelay"))) return;
    // NaN, infinity and negative delays become 0; 1.5 is kept as it is.
    n->d.delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}
void HandleBase::DoSetLoops(int loops, LoopType type) {
    Node* n = Live();
    if (!n || ((n->d.startFired || n->d.parent != kNone) && Refuse("SetLoops"))) return;
    // Negative counts collapse to -1 and 0 is raised to 1, so -5 stores -1, 0 stores 1 and 3
    // stores 3.
    n->d.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    n->d.loopType = type;
}
void HandleBase::DoSetId(const TweenId& id) {
    if (Node* n = Live()) Rt().SetId(*n, id);
}
void HandleBase::DoSetTarget(const Object* target) {
    // The target is stored as a Handle rather than a pointer; null stores an empty Handle.
    if (Node* n = Live()) Rt().SetTarget(*n, target ? target->GetHandle() : Handle{});
}
void HandleBase::DoSetUpdate(bool realTime) {
    if (Node* n = Live()) n->d.realTime = realTime;
}
void HandleBase::DoSetAutoKill(bool autoKill) {
    if (Node* n = Live()) n->d.autoKill = autoKill;
}
void HandleBase::DoSetCallback(int which, TweenCallback&& fn) {
    Node* n = Live();
    if (!n) return;
    // Bit number which of running is set while that callback executes: with which 2 and running
    // 0b100 the test gives 1. Replacing a callable in the middle of its own call would destroy
    // captures it may still use. The other callbacks can still be set meanwhile.
    if ((n->d.running >> which) & 1) {
        Log::Error("a tween callback cannot replace itself while it runs");
        return;
    }
    Rt().SetCallback(*n, which, std::move(fn));
}
}  // namespace detail

Tween& Tween::SetRelative(bool relative) {
    detail::Node* n = Live();
    // The gate here is captured, not the start or the parent, so a tween inside a sequence can
    // still be changed until its values are captured.
    if (n && (n->d.captured && detail::Refuse("SetRelative"))) return *this;
    if (n) n->d.relative = relative;
    return *this;
}

Tween& Tween::From() {
    if (detail::Node* n = Live()) detail::Rt().From(*n);
    return *this;
}

// Shared path of the append, join and insert calls. Those pass either a handle or a callback, with
// the other pointer null, and seconds counts only for Insert; the others pass 0. A dead sequence
// returns before the child is looked up.
void Sequence::Add(int where, float seconds, const detail::HandleBase* t, TweenCallback* fn) {
    detail::Node* s = Live();
    if (!s) return;
    detail::Node* child = nullptr;
    if (t) {
        child = TweenSystemAccess::Open(*t);
        if (!child) return;  // an empty or dead handle adds nothing
    }
    detail::Rt().AddToSequence(*s, static_cast<detail::TweenRuntime::Where>(where), seconds, child, fn);
}

using Where = detail::TweenRuntime::Where;
Sequence& Sequence::Append(const detail::HandleBase& t) { Add(int(Where::Append), 0, &t, nullptr); return *this; }
Sequence& Sequence::Join(const detail::HandleBase& t) { Add(int(Where::Join), 0, &t, nullptr); return *this; }
Sequence& Sequence::Insert(float seconds, const detail::HandleBase& t) {
    Add(int(Where::Insert), seconds, &t, nullptr);
    return *this;
}
// The callback lives in this call's own parameter, so the pointer given to Add is valid only until
// the call returns.
Sequence& Sequence::AppendCallback(TweenCallback fn) { Add(int(Where::Append), 0, nullptr, &fn); return *this; }
Sequence& Sequence::InsertCallback(float seconds, TweenCallback fn) {
    Add(int(Where::Insert), seconds, nullptr, &fn);
    return *this;
}
Sequence& Sequence::JoinCallback(TweenCallback fn) { Add(int(Where::Join), 0, nullptr, &fn); return *this; }
Sequence& Sequence::AppendInterval(float seconds) {
    // On a dead sequence nothing is added, yet *this is returned, so a chain of calls can go on.
    if (detail::Node* s = Live()) detail::Rt().AppendInterval(*s, seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (detail::Node* s = Live()) detail::Rt().PrependInterval(*s, seconds);
    return *this;
}

}  // namespace rb
