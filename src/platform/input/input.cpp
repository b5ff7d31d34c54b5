/*
 * Turns fed pointer and key events into touch and key state that changes once per frame. The
 * static Input functions pass through to the current engine's InputSystem, where Feed only queues.
 * InputSystem::Input then ages last frame's state with BeginFrame and applies the queue in order.
 * Apply returns false when an event would hide a state set earlier in the same frame; that event,
 * and later ones from the same source, go back to the queue for the next frame. While a capture is
 * set, pointer events go to it instead of the touch slots.
 */
#include "platform/input/input.h"

#include "platform/core/statics.h"

namespace rb {
namespace {
// The current engine's system. Statics::ResetAll (a new or a finished engine) empties it, so it
// never points into an engine that is gone.
StaticValue<InputSystem*> g_instance{nullptr};

// Hover is left out on purpose: it belongs to no finger, so it has no slot to look up and is not
// sent to a capture.
bool IsPointerEvent(InputSystem::Kind k) {
    using K = InputSystem::Kind;
    return k == K::Down || k == K::Move || k == K::Up || k == K::Cancel;
}
bool IsKeyEvent(InputSystem::Kind k) {
    return k == InputSystem::Kind::KeyDown || k == InputSystem::Kind::KeyUp;
}

// The pointers and keys whose events wait for the next frame: once one event of a source waits,
// every later event of that source waits behind it, so the order per source is kept.
struct Blocked {
    static constexpr int kCap = 2 * Input::kMaxTouches + static_cast<int>(Key::Count);
    int64_t pointers[kCap] = {};
    int pointerCount = 0;
    bool keys[static_cast<std::size_t>(Key::Count)] = {};
    bool all = false;

    bool Has(const InputSystem::Fed& e) const {
        if (all) return true;
        if (IsKeyEvent(e.kind)) return keys[static_cast<std::size_t>(e.key)];
        if (!IsPointerEvent(e.kind)) return false;
        for (int i = 0; i < pointerCount; ++i)
            if (pointers[i] == e.pointer) return true;
        return false;
    }
    // Adds an entry per waiting event, so a pointer may be listed twice; that only takes room. A
    // waiting CancelAll holds back everything behind it, hover included, since it touches every
    // source.
    void Add(const InputSystem::Fed& e) {
        if (e.kind == InputSystem::Kind::CancelAll) all = true;
        else if (IsKeyEvent(e.kind)) keys[static_cast<std::size_t>(e.key)] = true;
        else if (IsPointerEvent(e.kind) && pointerCount < kCap) pointers[pointerCount++] = e.pointer;
        else if (IsPointerEvent(e.kind)) all = true;  // more sources than slots: keep order anyway
    }
};
}  // namespace

// ---------------------------------------------------------------- Input (static face)

int Input::touchCount() { return InputSystem::Instance().touchCount(); }
Touch Input::GetTouch(int i) { return InputSystem::Instance().GetTouch(i); }
Vec2 Input::mousePosition() { return InputSystem::Instance().mousePosition(); }
bool Input::GetKey(Key k) { return InputSystem::Instance().GetKey(k); }
bool Input::GetKeyDown(Key k) { return InputSystem::Instance().GetKeyDown(k); }
bool Input::GetKeyUp(Key k) { return InputSystem::Instance().GetKeyUp(k); }
bool Input::multiTouchEnabled() { return InputSystem::Instance().multiTouchEnabled(); }
void Input::SetMultiTouchEnabled(bool on) { InputSystem::Instance().SetMultiTouchEnabled(on); }

// Key::Back only fills the key field here; Apply does not read the key of a pointer event.
void Input::FeedPointerDown(int64_t id, Vec2 p) { InputSystem::Instance().Feed({InputSystem::Kind::Down, Key::Back, id, p}); }
void Input::FeedPointerMove(int64_t id, Vec2 p) { InputSystem::Instance().Feed({InputSystem::Kind::Move, Key::Back, id, p}); }
void Input::FeedPointerUp(int64_t id, Vec2 p) { InputSystem::Instance().Feed({InputSystem::Kind::Up, Key::Back, id, p}); }
void Input::FeedPointerCancel(int64_t id) { InputSystem::Instance().Feed({InputSystem::Kind::Cancel, Key::Back, id, {}}); }
void Input::FeedPointerHover(Vec2 p) { InputSystem::Instance().Feed({InputSystem::Kind::Hover, Key::Back, 0, p}); }
void Input::FeedKeyDown(Key k) { InputSystem::Instance().Feed({InputSystem::Kind::KeyDown, k, 0, {}}); }
void Input::FeedKeyUp(Key k) { InputSystem::Instance().Feed({InputSystem::Kind::KeyUp, k, 0, {}}); }
void Input::FeedKeyPress(Key k) {
    // The up waits behind the down (see the deferral rule), so this is one frame down, then up.
    FeedKeyDown(k);
    FeedKeyUp(k);
}
void Input::FeedCancelAll() { InputSystem::Instance().Feed({InputSystem::Kind::CancelAll, Key::Back, 0, {}}); }

// ---------------------------------------------------------------- InputSystem

InputSystem::InputSystem() {
    queue_.reserve(256);
    work_.reserve(256);
}

InputSystem::~InputSystem() {
    // Clears the cache only if it still names this system, so a late destructor cannot wipe the
    // entry of a newer one.
    if (g_instance.Get() == this) g_instance = nullptr;
}

InputSystem& InputSystem::Instance() {
    InputSystem* s = g_instance.Get();
    // Empty on first use and after each Statics::ResetAll, so the lookup in the engine happens
    // once and later calls use the cached pointer.
    if (!s) {
        s = &Engine::Current().GetOrAddSystem<InputSystem>();
        g_instance = s;
    }
    return *s;
}

Touch InputSystem::GetTouch(int i) const {
    // An index outside 0 to count_ - 1 is not an error: the caller gets a Canceled touch at the
    // mouse position.
    if (i >= 0 && i < count_) return slots_[static_cast<std::size_t>(i)].touch;
    Touch t;
    t.phase = TouchPhase::Canceled;
    t.position = t.rawPosition = mouse_;
    return t;
}

void InputSystem::SetMultiTouchEnabled(bool on) {
    if (multiTouch_ == on) return;
    multiTouch_ = on;
    // Not at once: the touches of this frame stay as every reader has seen them.
    if (!on) trimPending_ = true;
}

void InputSystem::Feed(const Fed& e) { queue_.push_back(e); }

void InputSystem::SetCapture(PointerCapture* capture) {
    // Touches begun before the capture would get no more events, so they are cancelled. Swapping
    // one capture for another, or clearing it, queues nothing.
    if (capture && !capture_) Input::FeedCancelAll();
    capture_ = capture;
}

void InputSystem::ApplicationPause(bool paused) {
    // Only queued: the touches and held keys end when Input next runs, after the events already
    // waiting. Resuming needs no work.
    if (paused) Input::FeedCancelAll();
}

// Also finds a slot that ended this frame, since slots are freed only in BeginFrame; Apply relies
// on this to tell a lifted finger from an unknown one.
int InputSystem::FindSlot(int64_t pointer) const {
    for (int i = 0; i < count_; ++i)
        if (slots_[static_cast<std::size_t>(i)].pointer == pointer) return i;
    return -1;
}

// With ids 0 and 2 in use this gives 1. A touch that ended this frame still holds its id, so no
// two slots share one.
int InputSystem::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (int i = 0; i < count_; ++i) used |= slots_[static_cast<std::size_t>(i)].touch.fingerId == id;
        if (!used) return id;
    }
}

bool InputSystem::IsIgnored(int64_t pointer) const {
    for (int i = 0; i < ignoredCount_; ++i)
        if (ignored_[static_cast<std::size_t>(i)] == pointer) return true;
    return false;
}

void InputSystem::SetIgnored(int64_t pointer, bool ignored) {
    for (int i = 0; i < ignoredCount_; ++i) {
        if (ignored_[static_cast<std::size_t>(i)] != pointer) continue;
        // The last entry fills the gap, so removal does not keep the order of the list.
        if (!ignored) ignored_[static_cast<std::size_t>(i)] = ignored_[static_cast<std::size_t>(--ignoredCount_)];
        return;
    }
    // A full list drops the oldest-looking entry: at worst that finger's stray events come back.
    if (ignored) {
        if (ignoredCount_ == kMax) ignoredCount_ = kMax - 1;
        ignored_[static_cast<std::size_t>(ignoredCount_++)] = pointer;
    }
}

// deltaTime is the time since the touch last changed, not the frame time: a finger that rested
// from 2.0 to 2.5 and then moves gets 0.5.
void InputSystem::Finish(Slot& s, TouchPhase phase, float now) {
    s.touch.phase = phase;
    s.touch.deltaTime = now - s.lastChange;
    s.lastChange = now;
}

void InputSystem::BeginFrame(float now) {
    int w = 0;
    for (int r = 0; r < count_; ++r) {
        Slot& s = slots_[static_cast<std::size_t>(r)];
        // Ended and cancelled touches were visible for one frame and are dropped here. The rest
        // close up in order, so slot 0 stays the oldest touch.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) continue;
        s.touch.phase = TouchPhase::Stationary;
        s.touch.deltaPosition = {};
        if (w != r) slots_[static_cast<std::size_t>(w)] = s;
        ++w;
    }
    count_ = w;
    if (trimPending_) {
        trimPending_ = false;
        // Keeps slot 0 only. This runs after the ended slots are gone, so the cancelled touches
        // stay readable for this whole frame and leave at the next BeginFrame.
        for (int i = 1; i < count_; ++i) {
            Slot& s = slots_[static_cast<std::size_t>(i)];
            Finish(s, TouchPhase::Canceled, now);
            SetIgnored(s.pointer, true);
        }
    }
    // Down and up flags last one frame; keyHeld_ carries over.
    keyDown_.fill(false);
    keyUp_.fill(false);
}

// Returns true when the event is used up, even if it had no effect, and false when it must wait. A
// false return must leave the state untouched, because the same event is applied again next frame.
// A tap fed in one frame shows the effect: frame 1 gives Began and defers the up, frame 2 gives
// Ended, and frame 3 drops the slot.
bool InputSystem::Apply(const Fed& e, float now) {
    const int i = IsPointerEvent(e.kind) ? FindSlot(e.pointer) : -1;
    Slot* s = i >= 0 ? &slots_[static_cast<std::size_t>(i)] : nullptr;
    const bool endedThisFrame =
        s && (s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled);
    switch (e.kind) {
        case Kind::Down: {
            if (s && endedThisFrame) return false;  // down again after an up: next frame
            // A second down for a live finger counts as a move, so one pointer never takes two
            // slots.
            if (s) return Apply({Kind::Move, e.key, e.pointer, e.pos}, now);
            if (IsIgnored(e.pointer)) return true;
            if (count_ > 0 && (!multiTouch_ || count_ == kMax)) {
                bool anyLive = false, anyEnded = false;
                for (int k = 0; k < count_; ++k) {
                    TouchPhase p = slots_[static_cast<std::size_t>(k)].touch.phase;
                    bool ended = p == TouchPhase::Ended || p == TouchPhase::Canceled;
                    anyLive |= !ended;
                    anyEnded |= ended;
                }
                // A finger that lifted this frame still holds its slot: wait for it to go, rather
                // than ignore a finger that would be allowed a frame later.
                const bool blocked = multiTouch_ ? !anyEnded : anyLive;
                if (!blocked) return false;
                SetIgnored(e.pointer, true);
                return true;
            }
            Slot& n = slots_[static_cast<std::size_t>(count_)];
            n = Slot{};
            n.pointer = e.pointer;
            // Must come before count_ grows, or the new slot's own default id would be counted as
            // used.
            n.touch.fingerId = LowestFreeFingerId();
            ++count_;
            n.touch.phase = TouchPhase::Began;
            n.touch.position = n.touch.rawPosition = e.pos;
            n.touch.beganTime = now;
            n.lastChange = now;
            return true;
        }
        case Kind::Move:
            if (!s || endedThisFrame) return true;  // a stray move: nothing to move
            if (s->touch.phase == TouchPhase::Began) return false;  // keep the down point visible
            if (e.pos == s->touch.position) return true;
            // Added up rather than set, so moves from 10 to 14 to 20 in one frame report a delta
            // of 10.
            s->touch.deltaPosition += e.pos - s->touch.position;
            s->touch.position = e.pos;
            s->touch.phase = TouchPhase::Moved;
            return true;
        case Kind::Up:
        case Kind::Cancel:
            if (!s) {
                // The finger has lifted, so its next down may start a touch again.
                SetIgnored(e.pointer, false);
                return true;
            }
            if (endedThisFrame) return true;
            if (s->touch.phase == TouchPhase::Began) return false;  // a tap: Began first, then Ended
            // The last stretch of movement may arrive only with the up. A cancel is fed without a
            // position, so its pos is not used.
            if (e.kind == Kind::Up && e.pos != s->touch.position) {
                s->touch.deltaPosition += e.pos - s->touch.position;
                s->touch.position = e.pos;
            }
            Finish(*s, e.kind == Kind::Up ? TouchPhase::Ended : TouchPhase::Canceled, now);
            return true;
        case Kind::Hover:
            mouse_ = e.pos;
            return true;
        case Kind::KeyDown: {
            const std::size_t k = Index(e.key);
            if (keyUp_[k]) return false;  // released this frame: press again next frame
            if (keyHeld_[k]) return true;  // auto-repeat
            keyHeld_[k] = keyDown_[k] = true;
            return true;
        }
        case Kind::KeyUp: {
            const std::size_t k = Index(e.key);
            if (keyDown_[k]) return false;  // pressed this frame: release next frame
            if (!keyHeld_[k]) return true;
            keyHeld_[k] = false;
            keyUp_[k] = true;
            return true;
        }
        case Kind::CancelAll: {
            // All checks come before any change: the cancel either applies as a whole or waits, so
            // that a fresh Began or key down is still seen for a frame.
            for (int k = 0; k < count_; ++k)
                if (slots_[static_cast<std::size_t>(k)].touch.phase == TouchPhase::Began) return false;
            for (std::size_t k = 0; k < keyHeld_.size(); ++k)
                if (keyDown_[k]) return false;
            for (int k = 0; k < count_; ++k) {
                Slot& t = slots_[static_cast<std::size_t>(k)];
                if (t.touch.phase != TouchPhase::Ended && t.touch.phase != TouchPhase::Canceled)
                    Finish(t, TouchPhase::Canceled, now);
            }
            for (std::size_t k = 0; k < keyHeld_.size(); ++k) {
                // Held keys report an up, so code that waits for a release gets one.
                keyUp_[k] = keyHeld_[k];
                keyHeld_[k] = false;
            }
            ignoredCount_ = 0;
            return true;
        }
    }
    return true;
}

void InputSystem::Input() {
    const float now = static_cast<float>(Engine::Current().realtime());
    BeginFrame(now);

    // Events fed while this runs (none are expected) land in queue_ after the deferred ones.
    work_.swap(queue_);
    Blocked blocked;
    for (const Fed& e : work_) {
        if (capture_ && IsPointerEvent(e.kind)) {
            // Indexed by the number of the event kind, so Down, Move, Up and Cancel must stay the
            // first four kinds, in this order.
            static constexpr TouchPhase kPhase[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended,
                                                    TouchPhase::Canceled};
            capture_->OnCapturedPointer(e.pointer, kPhase[static_cast<int>(e.kind)], e.pos);
            continue;
        }
        // Has is asked first, so an event whose source is already waiting never reaches Apply and
        // cannot overtake the earlier one.
        if (blocked.Has(e) || !Apply(e, now)) {
            blocked.Add(e);
            queue_.push_back(e);
        }
    }
    work_.clear();

    for (int i = 0; i < count_; ++i) {
        Slot& s = slots_[static_cast<std::size_t>(i)];
        // Timed once after all events: doing it per move would leave a second move in the same
        // frame with a deltaTime of 0.
        if (s.touch.phase == TouchPhase::Moved) Finish(s, TouchPhase::Moved, now);
    }
    // The first touch drives the mouse position and overrides a hover from the same frame. With no
    // touches the last position stays.
    if (count_ > 0) mouse_ = slots_[0].touch.position;
}

}  // namespace rb
