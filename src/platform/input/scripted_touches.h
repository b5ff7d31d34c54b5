#pragma once
// ScriptedTouches: a finger (or key presses) played back frame by frame through the same Feed
// calls as the window backend, for tests and the headless autoplay.
//
//   rb::ScriptedTouches finger;
//   finger.Drag({100, 500}, {400, 500}, 10).Wait(5).Tap({540, 200});
//   while (!finger.done()) { finger.FeedFrame(); engine.Step(1 / 60.f); }
//
// FeedFrame() feeds what belongs to the next frame and must be called once before each
// Engine::Step. The steps are kept in a list built up front; playing them back allocates nothing.
// What the game sees, for Drag(a, b, n): frame 0 Began at a; frames 1..n Moved, each by (b - a) / n;
// frame n + 1 Ended at b.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace rb {

class ScriptedTouches {
public:
    // pointerId: the id fed to Input; use different ids for two fingers at once.
    explicit ScriptedTouches(int64_t pointerId = 1);

    // One frame: the finger goes down at p.
    ScriptedTouches& Press(Vec2 p);
    // The finger moves from where it is to p in `frames` equal steps, one per frame.
    ScriptedTouches& MoveTo(Vec2 p, int frames);
    // One frame: the finger lifts where it is.
    ScriptedTouches& Release();
    // The system cancels the touch (no click).
    ScriptedTouches& Cancel();
    // Nothing is fed for `frames` frames (a held finger stays Stationary).
    ScriptedTouches& Wait(int frames);
    ScriptedTouches& Drag(Vec2 from, Vec2 to, int frames) { return Press(from).MoveTo(to, frames).Release(); }
    ScriptedTouches& Tap(Vec2 p) { return Press(p).Release(); }
    // One frame: the key goes down; it comes up in the next frame.
    ScriptedTouches& PressKey(Key k);

    // Feeds the next frame's events. Returns false (and feeds nothing) once the script is over.
    bool FeedFrame();
    bool done() const { return step_ >= steps_.size(); }
    // Drops the remaining steps and starts an empty script (the finger is not lifted).
    void Clear();
    Vec2 position() const { return pos_; }

private:
    enum class Op : uint8_t { Press, Move, Release, Cancel, Wait, Key };
    struct Step {
        Op op;
        Vec2 target;
        int frames = 1;
        Key key = Key::Back;
    };
    ScriptedTouches& Add(const Step& s);

    int64_t pointer_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    int frameInStep_ = 0;
    Vec2 pos_;        // the finger's position as fed so far
    Vec2 moveFrom_;   // start of the current MoveTo
};

}  // namespace rb
