// Sequences: building the timeline and playing it.
//
// The timeline is a list of entries sorted by time (equal times keep the order they were
// added). One advance moves the playhead from where it was to the new eased position and walks
// the entries in the direction it moved: a nested tween gets the local time the playhead gives
// it, and only when that time changed (a finished tween does not re-apply its end value over
// whatever animates the property later); a callback fires once per pass when the playhead has
// reached it. Walking in time order is what makes a big step behave like many small ones: an
// earlier tween reaches its end before a later one reads its start value, and callbacks fire in
// timeline order. A pass is one loop; a new Restart loop first rewinds the nested tweens, last
// to first, so the first one's start value is what remains.
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/tween/ease_curves.h"
#include "platform/tween/tween_runtime.h"

namespace rb::detail {
namespace {
// A huge step over a short endless sequence plays at most this many loops (callbacks of the
// loops skipped in between do not fire).
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

// --- building -------------------------------------------------------------------------------

uint32_t TweenRuntime::NewItem() {
    uint32_t i = items_.Pop();
    if (i == kNone) {
        const uint32_t before = items_.size();
        items_.Reserve(before + before / 2 + 1);
        itemCallbacks_.Reserve(items_.size());
        Log::Warning("sequence entry pool full at " + std::to_string(before) + "; grown to " +
                     std::to_string(items_.size()) + " (raise TweenSystem::SetCapacity)");
        i = items_.Pop();
    }
    items_[i] = Item{};  // its callback slot was emptied when it was freed
    return i;
}

void TweenRuntime::InsertSorted(Node& s, uint32_t ii) {
    NodeData& d = s.d;
    Item& item = items_[ii];
    uint32_t after = d.lastItem;
    while (after != kNone && items_[after].time > item.time) after = items_[after].prev;
    item.prev = after;
    item.next = after == kNone ? d.firstItem : items_[after].next;
    if (item.next != kNone) items_[item.next].prev = ii; else d.lastItem = ii;
    if (after != kNone) items_[after].next = ii; else d.firstItem = ii;
}

static bool CanBuild(const NodeData& s) {
    if (s.kind == NodeKind::Sequence && s.state == NodeState::Live && !s.startFired && s.parent == kNone) return true;
    Log::Error("a sequence can only be built before it starts and before it goes into another sequence");
    return false;
}

void TweenRuntime::AddToSequence(Node& seq, Where where, float seconds, Node* child, TweenCallback* fn) {
    NodeData& s = seq.d;
    if (!CanBuild(s)) return;
    if (child) {
        NodeData& c = child->d;
        if (child == &seq || c.state != NodeState::Live || c.parent != kNone || c.startFired) {
            Log::Error("only a live tween that has not started and is in no sequence can join a sequence");
            return;
        }
        if (c.loops < 0) {
            Log::Warning("an endless tween inside a sequence plays once");
            c.loops = 1;
        }
    }
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    float at = 0;
    switch (where) {
        case Where::Append: at = s.duration; s.lastInsert = at; break;
        case Where::Join: at = s.lastInsert; break;
        case Where::Insert: at = seconds; s.lastInsert = at; break;
    }
    const uint32_t ii = NewItem();
    Item& item = items_[ii];
    if (child) {
        NodeData& c = child->d;
        item.time = at + c.delay;  // a nested tween's delay is its offset in the timeline
        item.node = c.index;
        c.parent = s.index;
        stale_ = true;  // its entry in the frame walk goes
        c.delay = 0;
        c.delayDone = true;
        c.paused = false;
        item.span = FullDuration(c);
        const double end = item.time + item.span;
        if (end > s.duration) s.duration = static_cast<float>(end);
    } else {
        item.time = at;
        if (fn) itemCallbacks_[ii] = std::move(*fn);
        if (at > s.duration) s.duration = at;
    }
    InsertSorted(seq, ii);
}

void TweenRuntime::AppendInterval(Node& seq, float seconds) {
    if (!CanBuild(seq.d) || !std::isfinite(seconds) || seconds <= 0) return;
    seq.d.duration += seconds;
}

void TweenRuntime::PrependInterval(Node& seq, float seconds) {
    if (!CanBuild(seq.d) || !std::isfinite(seconds) || seconds <= 0) return;
    for (uint32_t it = seq.d.firstItem; it != kNone; it = items_[it].next) items_[it].time += seconds;
    seq.d.duration += seconds;
    seq.d.lastInsert += seconds;
}

// --- playing --------------------------------------------------------------------------------

bool TweenRuntime::AdvanceSequence(Node& s, double elapsed) {
    NodeData& d = s.d;
    const uint32_t resets = d.resets;
    auto still = [&] { return IsLive(s) && d.resets == resets; };
    d.quietUntil = 0;
    if (!TargetOk(s)) return false;
    if (!d.startFired) {
        d.startFired = true;
        if (d.pass == 0) d.pass = 1;
        if (!Fire(s, kOnStart) || !still()) return false;
    }
    const double full = FullDuration(d);
    if (elapsed > full) elapsed = full;
    if (!(elapsed > 0)) elapsed = 0;
    int loop;
    double local;
    SplitLoopsCached(d, elapsed, loop, local);
    if (loop < d.loop) Rewind(s);  // a jump back: replay from the start
    d.elapsed = elapsed;
    if (loop > d.loop) {
        if (!MoveInLoop(s, d.duration, resets)) return false;
        const int skip = loop - d.loop - kMaxLoopsPerStep;
        if (skip > 0) d.loop += skip & ~1;  // an even skip keeps the yoyo direction
        while (d.loop < loop) {
            ++d.loop;
            BeginLoop(s);
            if (d.loop < loop && !MoveInLoop(s, d.duration, resets)) return false;
        }
    }
    if (!MoveInLoop(s, local, resets)) return false;
    if (!Fire(s, kOnUpdate) || !still()) return false;
    if (d.loops >= 0 && elapsed >= full && !d.completeFired) {
        d.completeFired = true;
        if (!Fire(s, kOnComplete) || !still()) return false;
    }
    if (d.loops == 1 && d.ease == Ease::Linear && !d.completeFired && !(d.hasCallback & (1u << kOnUpdate)))
        d.quietUntil = QuietUntil(s);
    return true;
}

// How far the playhead of a one-pass linear sequence can move forward from where it stands with
// nothing to do: not as far as the end of the sequence, nor near enough to the earliest callback
// not fired yet or nested node not reached yet to count as reaching it (the margin is wider than
// the rounding of that test). A nested node that was reached and has played to its end is never
// advanced again on the way forward (its local time stays clamped at its end); one still
// playing means no quiet stretch at all (0).
double TweenRuntime::QuietUntil(const Node& s) const {
    const NodeData& d = s.d;
    double until = d.duration;
    for (uint32_t it = d.firstItem; it != kNone; it = items_[it].next) {
        const Item& item = items_[it];
        if (item.node == kNone ? item.firedPass != d.pass : !item.entered) {
            const double t = item.time;
            const double below = t - 4 * kReachEpsilon - t * 0x1p-30;
            if (below < until) until = below;
        } else if (item.node != kNone && item.given != item.span && IsLive(nodes_[item.node])) {
            return 0;
        }
    }
    return until;
}

bool TweenRuntime::MoveInLoop(Node& s, double rawLocal, uint32_t resets) {
    NodeData& d = s.d;
    const double dur = d.duration;
    const bool backward = d.loopType == LoopType::Yoyo && (d.loop & 1) != 0;
    double p;
    if (d.ease == Ease::Linear) {  // exact: no float round trip for the common case
        p = backward ? dur - rawLocal : rawLocal;
    } else {
        float t = dur > 0 ? static_cast<float>(rawLocal / dur) : 1.0f;
        if (backward) t = 1 - t;
        p = static_cast<double>(EaseCurve(d.ease, t, d.easeParams)) * dur;
    }
    const bool up = p >= d.pos;
    d.pos = p;
    for (uint32_t it = up ? d.firstItem : d.lastItem; it != kNone;) {
        Item& item = items_[it];
        const uint32_t next = up ? item.next : item.prev;
        if (item.node == kNone) {
            const bool reached = backward ? p <= item.time + kReachEpsilon : p + kReachEpsilon >= item.time;
            if (reached && item.firedPass != d.pass) {
                item.firedPass = d.pass;
                if (TweenCallback& fn = itemCallbacks_[it]) {
                    if (!TargetOk(s)) return false;
                    ++calling_;
                    fn();
                    --calling_;
                    if (!IsLive(s) || d.resets != resets) return false;
                }
            }
        } else {
            double childLocal = p - item.time;
            if (childLocal > item.span) childLocal = item.span;
            if (childLocal < 0) childLocal = 0;
            // Not reached yet, or reached and its time did not change (a finished tween does
            // not re-apply its end value): nothing to do, and no need to look at the node.
            const bool go = item.entered ? childLocal != item.given : p + kReachEpsilon >= item.time;
            Node& c = nodes_[item.node];
            if (go && IsLive(c)) {
                item.entered = true;
                Advance(c, childLocal);
                item.given = c.d.elapsed;
                if (!IsLive(s) || d.resets != resets) return false;
            }
        }
        it = next;
    }
    return true;
}

void TweenRuntime::BeginLoop(Node& s) {
    NodeData& d = s.d;
    ++d.pass;
    if (d.loopType != LoopType::Yoyo) {
        RewindChildren(s);
        d.pos = 0;
    } else {
        // The playhead turns where it stands: a callback right at the turning point fired as
        // the last pass ended and does not fire again as the new one begins.
        const bool backward = (d.loop & 1) != 0;
        for (uint32_t it = d.firstItem; it != kNone; it = items_[it].next) {
            Item& item = items_[it];
            if (item.node != kNone) continue;
            if (backward ? item.time + kReachEpsilon >= d.duration : item.time <= kReachEpsilon) item.firedPass = d.pass;
        }
        if (!backward) ResetForPass(s);  // forward again: nested tweens may complete again
    }
}

void TweenRuntime::ResetForPass(Node& s) {
    for (uint32_t it = s.d.firstItem; it != kNone; it = items_[it].next) {
        if (items_[it].node == kNone) continue;
        Node& c = nodes_[items_[it].node];
        c.d.completeFired = false;
        if (c.d.kind == NodeKind::Sequence) {
            ++c.d.pass;
            ResetForPass(c);
        }
    }
}

void TweenRuntime::RewindChildren(Node& s) {
    for (uint32_t it = s.d.lastItem; it != kNone; it = items_[it].prev) {
        Item& item = items_[it];
        if (item.node == kNone || !item.entered) continue;
        Rewind(nodes_[item.node]);
        item.entered = false;
    }
}

void TweenRuntime::Rewind(Node& n) {
    NodeData& d = n.d;
    if (d.kind == NodeKind::Sequence) {
        RewindChildren(n);
        d.pos = 0;
        d.loop = 0;
        d.quietUntil = 0;
        ++d.pass;
    } else if (d.captured && IsLive(n) && TargetOk(n)) {
        Apply(n, 0);
    }
    d.elapsed = 0;
    d.completeFired = false;
}

}  // namespace rb::detail
