/*
 * Plays a list of steps as at most one Input feed call per frame. The builder methods only append;
 * FeedFrame walks the list with step_ and frameInStep_, the frames already spent in the current
 * step. pos_ ties the steps together: Press and Move set it, and Release lifts the finger there.
 */
#include "platform/input/scripted_touches.h"

namespace rb {

ScriptedTouches::ScriptedTouches(int64_t pointerId) : pointer_(pointerId) { steps_.reserve(16); }

ScriptedTouches& ScriptedTouches::Add(const Step& s) {
    steps_.push_back(s);
    return *this;
}

ScriptedTouches& ScriptedTouches::Press(Vec2 p) { return Add({Op::Press, p, 1}); }
// A move takes at least one frame so that it reaches its target, whereas a Wait of zero or fewer
// frames adds no step.
ScriptedTouches& ScriptedTouches::MoveTo(Vec2 p, int frames) { return Add({Op::Move, p, frames < 1 ? 1 : frames}); }
ScriptedTouches& ScriptedTouches::Release() { return Add({Op::Release, {}, 1}); }
ScriptedTouches& ScriptedTouches::Cancel() { return Add({Op::Cancel, {}, 1}); }
ScriptedTouches& ScriptedTouches::Wait(int frames) { return frames > 0 ? Add({Op::Wait, {}, frames}) : *this; }
ScriptedTouches& ScriptedTouches::PressKey(Key k) { return Add({Op::Key, {}, 1, k}); }

// pos_ is kept, so a MoveTo or Release scripted next continues from where the finger was left.
void ScriptedTouches::Clear() {
    steps_.clear();
    step_ = 0;
    frameInStep_ = 0;
}

bool ScriptedTouches::FeedFrame() {
    if (done()) return false;
    const Step& s = steps_[step_];
    switch (s.op) {
        case Op::Press:
            pos_ = s.target;
            Input::FeedPointerDown(pointer_, pos_);
            break;
        case Op::Move: {
            // Read at playback, because the start depends on the steps played before this one.
            if (frameInStep_ == 0) moveFrom_ = pos_;
            // Counting from 1 makes the first frame move already: x from 100 to 400 in 10 frames
            // feeds 130, 160 and so on up to 400.
            const int k = frameInStep_ + 1;
            // The last step lands exactly on the target, whatever the rounding on the way.
            pos_ = k == s.frames ? s.target
                                 : Vec2::Lerp(moveFrom_, s.target, static_cast<float>(k) / static_cast<float>(s.frames));
            Input::FeedPointerMove(pointer_, pos_);
            break;
        }
        case Op::Release:
            Input::FeedPointerUp(pointer_, pos_);
            break;
        case Op::Cancel:
            Input::FeedPointerCancel(pointer_);
            break;
        case Op::Wait:
            break;
        case Op::Key:
            Input::FeedKeyPress(s.key);
            break;
    }
    if (++frameInStep_ >= s.frames) {
        ++step_;
        frameInStep_ = 0;
    }
    return true;
}

}  // namespace rb
