#pragma once
// Input: touches, the pointer position and keys, as the game reads them once per frame.
//
// One path in: the window backend (mouse, real touches, keys), the headless autoplay and the
// tests all call the Feed* functions between frames. Fed events wait in a queue and are applied
// together at the input stage of the next Engine::Step, so every reader in a frame sees the same
// state, whatever the order in which the platform delivered the events.
//
// Per frame, at the input stage:
//   1. touches that Ended or were Canceled in the previous frame are dropped; the others become
//      Stationary with a zero deltaPosition;
//   2. the queue is applied in order. A pointer that goes down becomes a touch in phase Began;
//      moves make it Moved (deltaPosition sums every move of the frame); up makes it Ended.
//      An event that would hide a phase (an up in the frame of the down, a key released in the
//      frame it was pressed) waits for the next frame, together with the later events of the same
//      pointer or key: a tap that fits between two frames is still seen as Began, then Ended.
//   3. deltaTime of a touch that Moved or Ended is the real time since its previous change; a
//      touch that Began has deltaTime 0. Real (unscaled) time: a finger does not slow down with
//      the game clock.
//
// Touch order: touch 0 is the oldest finger still down. fingerId is the lowest id not in use when
// the finger went down and stays with it until it lifts. With multiTouchEnabled false, a finger
// that goes down while another is down is ignored until it lifts; switching it off cancels every
// touch but the first.
//
// mousePosition (the engine's pointer) follows touch 0 while there is a touch, and the hovering
// mouse (FeedPointerHover) otherwise.
//
// Positions are screen pixels, origin bottom-left (see screen.h). Input's static functions act on
// the current engine's InputSystem, created on first use. (The system cannot itself be called
// Input: its stage hook, EngineSystem::Input(), would clash with the class name.)
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace rb {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

enum class Key : uint8_t {
    Back,  // the phone's back key; Escape on a desktop
    Count
};

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // now
    Vec2 rawPosition;    // where it went down
    Vec2 deltaPosition;  // moved since the previous frame
    float deltaTime = 0;   // real seconds since the touch last changed (0 in the frame it began)
    float beganTime = 0;   // real time (since start-up) at which it went down
    int tapCount = 1;
};

// The static face that game code reads and the platform feeds; it forwards to the current
// engine's InputSystem.
class Input {
public:
    static constexpr int kMaxTouches = 10;
    // The id to feed the mouse with; touch screens use their own ids (any other value).
    static constexpr int64_t kMousePointer = -1;

    // --- what the game reads ---
    static int touchCount();
    // Touch i of this frame, 0 <= i < touchCount(); out of range gives a Canceled touch at the
    // pointer position (the game asks for touch 0 only after checking the count).
    static Touch GetTouch(int i);
    static Vec2 mousePosition();
    static bool GetKey(Key k);      // held now
    static bool GetKeyDown(Key k);  // pressed in this frame
    static bool GetKeyUp(Key k);    // released in this frame
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool on);

    // --- what the platform feeds, between frames ---
    static void FeedPointerDown(int64_t pointerId, Vec2 screenPos);
    static void FeedPointerMove(int64_t pointerId, Vec2 screenPos);
    static void FeedPointerUp(int64_t pointerId, Vec2 screenPos);
    // The system took the finger away (a call came in, the window lost focus): no click follows.
    static void FeedPointerCancel(int64_t pointerId);
    // The mouse moved with no button down; moves the pointer position only.
    static void FeedPointerHover(Vec2 screenPos);
    static void FeedKeyDown(Key k);
    static void FeedKeyUp(Key k);
    // Down now, up in a later frame: for a platform that only reports "pressed".
    static void FeedKeyPress(Key k);
    // Lifts every finger (Canceled) and key, e.g. when the application goes to the background.
    static void FeedCancelAll();
};

// A full-screen overlay that takes the pointer over from the game (an advert on a phone covers
// the game and gets every touch). See InputSystem::SetCapture.
class PointerCapture {
public:
    virtual ~PointerCapture() = default;
    // One fed pointer event (Down, Move, Up or Cancel), at the input stage, in feeding order.
    virtual void OnCapturedPointer(int64_t pointerId, TouchPhase phase, Vec2 screenPos) = 0;
};

// The engine system behind Input: the queue and this frame's state. Obtain it with
// InputSystem::Instance() (or engine.GetOrAddSystem<InputSystem>()).
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    static InputSystem& Instance();

    int touchCount() const { return count_; }
    Touch GetTouch(int i) const;
    Vec2 mousePosition() const { return mouse_; }
    bool GetKey(Key k) const { return keyHeld_[Index(k)]; }
    bool GetKeyDown(Key k) const { return keyDown_[Index(k)]; }
    bool GetKeyUp(Key k) const { return keyUp_[Index(k)]; }
    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on);

    enum class Kind : uint8_t { Down, Move, Up, Cancel, Hover, KeyDown, KeyUp, CancelAll };
    struct Fed {
        Kind kind = Kind::Hover;
        Key key = Key::Back;
        int64_t pointer = 0;
        Vec2 pos;
    };
    void Feed(const Fed& e);
    // While a capture is set, fed pointer events go to it instead of becoming touches (Down as
    // Began, Move as Moved, Up as Ended, Cancel as Canceled); keys and hovering are unchanged.
    // Setting one cancels the touches in progress, as if the fingers were lifted off the game.
    // nullptr gives the pointer back; a finger still down then comes back as a stray and is
    // ignored until it lifts. The capture must stay alive while it is set.
    void SetCapture(PointerCapture* capture);
    PointerCapture* capture() const { return capture_; }
    // Events waiting for the next input stage.
    std::size_t pendingCount() const { return queue_.size(); }

    // EngineSystem
    void Input() override;
    void ApplicationPause(bool paused) override;

private:
    static constexpr int kMax = Input::kMaxTouches;
    struct Slot {
        Touch touch;
        int64_t pointer = 0;
        float lastChange = 0;
    };
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }

    // Applies one event; false if it has to wait for the next frame.
    bool Apply(const Fed& e, float now);
    int FindSlot(int64_t pointer) const;
    int LowestFreeFingerId() const;
    bool IsIgnored(int64_t pointer) const;
    void SetIgnored(int64_t pointer, bool ignored);
    void Finish(Slot& s, TouchPhase phase, float now);
    void BeginFrame(float now);

    std::array<Slot, kMax> slots_{};
    int count_ = 0;
    // Pointers that went down while multi-touch was off (or past kMaxTouches): their later events
    // are dropped until they lift.
    std::array<int64_t, kMax> ignored_{};
    int ignoredCount_ = 0;
    Vec2 mouse_;
    bool multiTouch_ = true;
    bool trimPending_ = false;  // multi-touch was switched off: cancel all but touch 0
    std::array<bool, static_cast<std::size_t>(Key::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
    std::vector<Fed> queue_, work_;
    PointerCapture* capture_ = nullptr;
};

}  // namespace rb
