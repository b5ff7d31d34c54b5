// The frame walk and single tweens: advancing one, reading its start value, computing the value
// at a time and writing it. Kept in one file so the path a running tween takes every frame
// compiles into one piece.
//
// Punch and shake are paths through waypoints spread evenly over the eased progress, joined by
// straight segments: waypoint 0 and the last are the start value, so both end exactly where they
// began. A punch alternates between +strength and -strength x elasticity, shrinking linearly. A
// shake's waypoint k points roughly opposite waypoint k-1 (180 degrees plus up to `randomness`
// either way); its directions come from a hash of the tween's seed and k, so any time can be
// evaluated directly (Goto, a big step) without storing the path.
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/tween/ease_curves.h"
#include "platform/tween/tween_runtime.h"

namespace rb::detail {
namespace {

uint32_t Mix(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}
// In [-1, 1].
float HashSigned(uint32_t seed, uint32_t k) {
    const uint32_t h = Mix(seed ^ Mix(k * 0x9E3779B9u + 0x632BE5ABu));
    return static_cast<float>(h >> 8) * (2.0f / 16777215.0f) - 1.0f;
}

bool IsRotation(Property p) { return p == Property::Rotation || p == Property::LocalRotation; }

// Offset of waypoint k from the start value.
void Waypoint(const NodeData& d, int k, float* out) {
    for (int c = 0; c < 4; ++c) out[c] = 0;
    const int n = d.segments;
    if (k <= 0 || k >= n) return;
    const float decay = static_cast<float>(n - k) / static_cast<float>(n - 1);
    if (d.motion == Motion::Punch) {
        const float s = decay * ((k & 1) ? 1.0f : -d.elasticity);
        for (int c = 0; c < d.components; ++c) out[c] = d.end[c] * s;
        return;
    }
    const float amp = d.fadeOut ? decay : 1.0f;
    const uint32_t uk = static_cast<uint32_t>(k);
    const float a = (d.shakeAngle + 180.0f * static_cast<float>(k & 1) + HashSigned(d.seed, 2 * uk) * d.randomness) * kDeg2Rad;
    out[0] = d.end[0] * amp * std::cos(a);
    if (d.components >= 2) out[1] = d.end[1] * amp * std::sin(a);
    if (d.components >= 3) out[2] = d.end[2] * amp * HashSigned(d.seed, 2 * uk + 1);
}

// The two waypoints of the segment last used are kept in the node: a shake crosses a segment
// every few frames, and the next segment starts on the waypoint the last one ended on.
void PathOffset(NodeData& d, float e, float* out) {
    e = Clamp01(e);
    const int n = d.segments;
    const float x = e * static_cast<float>(n);
    int i = static_cast<int>(x);
    if (i > n - 1) i = n - 1;
    const float f = x - static_cast<float>(i);
    if (i != d.pathSegment) {
        if (i == d.pathSegment + 1 && d.pathSegment >= 0) {
            for (int c = 0; c < 4; ++c) d.pathFrom[c] = d.pathTo[c];
        } else {
            Waypoint(d, i, d.pathFrom);
        }
        Waypoint(d, i + 1, d.pathTo);
        d.pathSegment = i;
    }
    const float* a = d.pathFrom;
    const float* b = d.pathTo;
    for (int c = 0; c < 4; ++c) out[c] = a[c] + (b[c] - a[c]) * f;
}


Vec3 Merge(Vec3 cur, const float* v, uint8_t axes) {
    if ((axes & 7) == 7) return {v[0], v[1], v[2]};
    if (axes & 1) cur.x = v[0];
    if (axes & 2) cur.y = v[1];
    if (axes & 4) cur.z = v[2];
    return cur;
}

}  // namespace

// --- values ---------------------------------------------------------------------------------
// The per-frame pieces are inline (forced for the two the compiler would rather call): this file
// is their only caller, and the frame walk below compiles into one loop with them.

[[gnu::always_inline]] inline void TweenRuntime::Write(Node& n, const float* v, Object* subject) {
    const NodeData& d = n.d;
    if (d.property == Property::Custom) {
        if (ValueSetter& set = cold(n).set) set(v);
        return;
    }
    GameObject* g = static_cast<GameObject*>(subject);
    // Without a parent, world and local are the same values: the local setters are inline.
    const bool root = g->parent() == nullptr;
    switch (d.property) {
        case Property::Custom: break;
        case Property::Position:
            if (root)
                g->SetLocalPosition(Merge(g->localPosition(), v, d.axes));
            else
                g->SetPosition(Merge(g->position(), v, d.axes));
            break;
        case Property::LocalPosition: g->SetLocalPosition(Merge(g->localPosition(), v, d.axes)); break;
        case Property::Scale: g->SetLocalScale(Merge(g->localScale(), v, d.axes)); break;
        case Property::Rotation:
            if (root)
                g->SetLocalRotation(v[0]);
            else
                g->SetRotation(v[0]);
            break;
        case Property::LocalRotation: g->SetLocalRotation(v[0]); break;
    }
}

[[gnu::always_inline]] inline void TweenRuntime::Apply(Node& n, double elapsed, Object* subject) {
    NodeData& d = n.d;
    int loop;
    double local;
    SplitLoopsCached(d, elapsed, loop, local);
    float t = d.duration > 0 ? static_cast<float>(local / d.duration) : 1.0f;
    if (d.loopType == LoopType::Yoyo && (loop & 1) != 0) t = 1 - t;
    const float e = EaseCurve(d.ease, t, d.easeParams);
    float v[4];
    if (d.motion == Motion::To) {
        const float k = d.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        for (int c = 0; c < 4; ++c) v[c] = d.start[c] + d.change[c] * (e + k);
    } else {
        PathOffset(d, e, v);
        for (int c = 0; c < 4; ++c) v[c] += d.start[c];
    }
    Write(n, v, subject);
}

void TweenRuntime::Read(Node& n, float* out, Object* subject) {
    const NodeData& d = n.d;
    Vec3 v{};
    GameObject* g = static_cast<GameObject*>(subject);
    switch (d.property) {
        case Property::Custom:
            if (ValueGetter& get = cold(n).get) get(out);
            return;
        case Property::Position: v = g->position(); break;
        case Property::LocalPosition: v = g->localPosition(); break;
        case Property::Scale: v = g->localScale(); break;
        case Property::Rotation: out[0] = g->rotation(); return;
        case Property::LocalRotation: out[0] = g->localRotation(); return;
    }
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void TweenRuntime::Capture(Node& n, Object* subject) {
    NodeData& d = n.d;
    d.captured = true;
    float cur[4] = {};
    Read(n, cur, subject);
    if (d.motion != Motion::To) {
        for (int c = 0; c < 4; ++c) d.start[c] = cur[c];
        return;
    }
    float given[4] = {};
    for (int c = 0; c < 4; ++c) {
        const bool written = c < d.components && ((d.axes >> c) & 1);
        given[c] = written ? d.end[c] + (d.relative ? cur[c] : 0.0f) : cur[c];
    }
    const float* from = d.from ? given : cur;
    const float* to = d.from ? cur : given;
    for (int c = 0; c < 4; ++c) {
        d.start[c] = from[c];
        d.end[c] = to[c];
    }
    // The short way round, landing exactly on the requested angle: the start moves by whole
    // turns instead, which looks the same.
    if (IsRotation(d.property) && d.rotateMode == RotateMode::Shortest && !d.relative)
        d.start[0] = d.end[0] - DeltaAngle(d.start[0], d.end[0]);
    for (int c = 0; c < 4; ++c) d.change[c] = d.end[c] - d.start[c];
}

void TweenRuntime::Apply(Node& n, double elapsed) {
    Apply(n, elapsed, n.d.subject.IsEmpty() ? nullptr : Object::Resolve(n.d.subject));
}

void TweenRuntime::From(Node& n) {
    NodeData& d = n.d;
    if (d.kind != NodeKind::Tween || d.captured || d.motion != Motion::To || d.parent != kNone) {
        Log::Error("From() is for a plain tween that has not started and is not in a sequence");
        return;
    }
    if (!TargetOk(n)) return FlushIfIdle();
    d.from = true;
    Object* subject = d.subject.IsEmpty() ? nullptr : Object::Resolve(d.subject);
    Capture(n, subject);
    Write(n, d.start, subject);
}

// --- the frame -------------------------------------------------------------------------------

inline bool TweenRuntime::AdvanceTween(Node& n, double elapsed) {
    NodeData& d = n.d;
    const uint32_t resets = d.resets;
    auto still = [&] { return IsLive(n) && d.resets == resets; };
    Object* subject;
    if (!TargetOk(n, &subject)) return false;
    if (!d.captured || !d.startFired) {
        // The getter and OnStart are user code: look at the target again after them.
        if (!d.captured) Capture(n, subject);
        if (!d.startFired) {
            d.startFired = true;
            if (!Fire(n, kOnStart) || !still()) return false;
        }
        if (!TargetOk(n, &subject)) return false;
    }
    const double full = FullDuration(d);
    if (elapsed > full) elapsed = full;
    if (!(elapsed > 0)) elapsed = 0;
    d.elapsed = elapsed;
    Apply(n, elapsed, subject);
    if (!Fire(n, kOnUpdate) || !still()) return false;
    if (d.loops >= 0 && elapsed >= full && !d.completeFired) {
        d.completeFired = true;
        if (!Fire(n, kOnComplete) || !still()) return false;
    }
    return true;
}

bool TweenRuntime::Advance(Node& n, double elapsed) {
    return n.d.kind == NodeKind::Sequence ? AdvanceSequence(n, elapsed) : AdvanceTween(n, elapsed);
}

inline void TweenRuntime::Step(Node& n, float dt) {
    NodeData& d = n.d;
    if (!(dt > 0)) dt = 0;
    if (!d.delayDone) {
        if (!TargetOk(n)) return;  // dead before it even started: free the slot now
        d.delayElapsed += dt;
        if (d.delayElapsed < d.delay) return;
        dt = static_cast<float>(d.delayElapsed - d.delay);
        d.delayDone = true;
    } else if (dt == 0 && d.startFired) {
        return;  // a frozen clock: re-applying the same value would only fight other writers
    }
    const double to = d.elapsed + dt;
    if (d.kind == NodeKind::Sequence && Quiet(d, to)) {
        // What the full advance would do here: check the target, move the playhead, no more.
        // (TargetOk for a live top-level sequence, which never has a subject of its own.)
        if (d.target.IsEmpty() || Object::Resolve(d.target)) d.elapsed = d.pos = to;
        else LoseTarget(n);
        return;
    }
    if (!(d.kind == NodeKind::Sequence ? AdvanceSequence(n, to) : AdvanceTween(n, to))) return;
    if (d.completeFired && d.autoKill) KillNow(n, true);
}

void TweenRuntime::Update(float gameDt, float realDt) {
    ++iterating_;
    // Nodes created during the walk land past `count` and wait for the next frame.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active_[i];  // a copy: the vector may grow during the step
        NodeData& d = e.node->d;
        if (d.serial != e.serial || d.state != NodeState::Live || d.parent != kNone || d.paused || d.completeFired)
            continue;
        Step(*e.node, d.realTime ? realDt : gameDt);
    }
    --iterating_;
    if (stale_) Compact();
    FlushIfIdle();
}

}  // namespace rb::detail
