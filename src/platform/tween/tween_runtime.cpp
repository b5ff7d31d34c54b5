// The runtime's pools, its frame walk and the control of single nodes.
//
// Killing never frees a node at once while a walk or a user callback is running: the node is
// marked Killed (so every handle and every walk skips it) and freed by FlushIfIdle once nothing
// runs. A callback may therefore kill anything, itself included, and still return into intact
// storage. Every advance re-checks liveness (and the node's reset counter) after each callback,
// so a callback that kills, restarts or completes its own tween stops the advance that called it.
#include "platform/tween/tween_runtime.h"

#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/core/saturate.h"

namespace rb::detail {
namespace {
// Process-wide, so a handle kept from an earlier engine never matches a node of a later one.
uint64_t g_nextSerial = 0;

constexpr int kDefaultTweens = 200;
constexpr int kDefaultSequences = 50;
constexpr int kItemsPerSequence = 4;
}  // namespace

void SplitLoops(const NodeData& d, double elapsed, int& loop, double& local) {
    const double dur = d.duration;
    if (dur <= 0) {
        loop = d.loops > 0 ? d.loops - 1 : 0;
        local = 0;
        return;
    }
    const double q = elapsed / dur;
    // Truncation is floor for a non-negative quotient, and much cheaper than the call.
    const double k = q >= 0 && q < 4503599627370496.0 ? static_cast<double>(static_cast<int64_t>(q)) : std::floor(q);
    loop = SaturatingCast<int32_t>(k);
    local = elapsed - k * dur;
    if (d.loops > 0 && loop >= d.loops) {
        loop = d.loops - 1;
        local = dur;
    }
}

TweenRuntime::TweenRuntime() { Reserve(kDefaultTweens, kDefaultSequences); }

TweenRuntime::~TweenRuntime() = default;  // no callbacks at shutdown: the scene is gone already

void TweenRuntime::Reserve(int tweens, int sequences) {
    if (tweens < 0) tweens = 0;
    if (sequences < 0) sequences = 0;
    nodes_.Reserve(static_cast<uint32_t>(tweens) + static_cast<uint32_t>(sequences));
    cold_.Reserve(nodes_.size());
    items_.Reserve(static_cast<uint32_t>(sequences) * kItemsPerSequence);
    itemCallbacks_.Reserve(items_.size());
    // Kills and creations inside one walk both leave entries behind until the walk ends.
    active_.reserve(2u * nodes_.size());
    pendingRelease_.reserve(nodes_.size());
}

Node& TweenRuntime::NewNode(NodeKind kind, float duration) {
    uint32_t i = nodes_.Pop();
    if (i == kNone) {
        const uint32_t before = nodes_.size();
        Reserve(static_cast<int>(before + before / 2), 0);
        Log::Warning("tween pool full at " + std::to_string(before) + " tweens and sequences; grown to " +
                     std::to_string(nodes_.size()) + " (raise TweenSystem::SetCapacity)");
        i = nodes_.Pop();
    }
    Node& n = nodes_[i];
    static const NodeData kFresh{};  // copied, not built on the stack and then copied
    n.d = kFresh;
    n.d.index = i;
    n.d.serial = ++g_nextSerial;
    n.d.kind = kind;
    n.d.state = NodeState::Live;
    n.d.realTime = defaultRealTime;
    n.d.autoKill = defaultAutoKill;
    n.d.ease = kind == NodeKind::Sequence ? Ease::Linear : defaultEase;
    n.d.duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    PushActive({&n, n.d.serial});
    return n;
}

Node* TweenRuntime::Resolve(uint32_t index, uint64_t serial) {
    if (serial == 0 || index >= nodes_.size()) return nullptr;
    Node& n = nodes_[index];
    return n.d.serial == serial ? &n : nullptr;
}

const Node* TweenRuntime::Resolve(uint32_t index, uint64_t serial) const {
    return const_cast<TweenRuntime*>(this)->Resolve(index, serial);
}

void TweenRuntime::PushActive(Entry e) {
    if (active_.size() == active_.capacity() && iterating_ == 0) Compact();
    active_.push_back(e);
}

void TweenRuntime::Compact() {
    std::size_t w = 0;
    for (const Entry& e : active_) {
        const NodeData& d = e.node->d;
        if (d.serial == e.serial && d.state == NodeState::Live && d.parent == kNone) active_[w++] = e;
    }
    active_.resize(w);
    stale_ = false;
}

void TweenRuntime::SetCallback(Node& n, int which, TweenCallback&& fn) {
    const uint8_t bit = static_cast<uint8_t>(1u << which);
    n.d.hasCallback = static_cast<uint8_t>(fn ? n.d.hasCallback | bit : n.d.hasCallback & ~bit);
    n.d.quietUntil = 0;  // an OnUpdate has to be called every frame
    cold(n).callbacks[which] = std::move(fn);
}

void TweenRuntime::SetId(Node& n, const TweenId& id) {
    if (!cold(n).id.empty()) --idCounts_[IdBucket(n.d.idHash)];
    n.d.idHash = IdHash(id.view());
    if (!id.empty()) ++idCounts_[IdBucket(n.d.idHash)];
    cold(n).id = id;
}

void TweenRuntime::SetTarget(Node& n, Handle h) {
    CountHandle(n.d.target, -1);
    n.d.target = h;
    CountHandle(h, 1);
}

void TweenRuntime::SetSubject(Node& n, Handle h) {
    CountHandle(n.d.subject, -1);
    n.d.subject = h;
    CountHandle(h, 1);
}

// --- targets and callbacks -----------------------------------------------------------------

bool TweenRuntime::LoseTarget(Node& n) {
    if (n.d.parent != kNone)
        n.d.targetLost = true;  // its sequence carries on without it
    else
        KillNow(n, false);
    return false;
}

bool TweenRuntime::FireNow(Node& n, Callback which) {
    if (!TargetOk(n)) return false;
    const uint8_t bit = static_cast<uint8_t>(1u << which);
    TweenCallback& fn = cold(n).callbacks[which];
    n.d.running |= bit;
    ++calling_;
    fn();
    --calling_;
    n.d.running &= static_cast<uint8_t>(~bit);
    return IsLive(n);
}

// --- kill and free -------------------------------------------------------------------------

void TweenRuntime::KillNow(Node& n, bool fireOnKill) {
    if (n.d.state != NodeState::Live) return;
    // Everything is marked first, so an OnKill that reaches into the same tree finds it dead.
    MarkKilled(n);
    stale_ = true;
    pendingRelease_.push_back(n.d.index);
    if (fireOnKill) FireKills(n);
}

void TweenRuntime::MarkKilled(Node& n) {
    n.d.state = NodeState::Killed;
    if (n.d.kind != NodeKind::Sequence) return;
    for (uint32_t it = n.d.firstItem; it != kNone; it = items_[it].next)
        if (items_[it].node != kNone) MarkKilled(nodes_[items_[it].node]);
}

void TweenRuntime::FireKills(Node& n) {
    if (n.d.kind == NodeKind::Sequence)
        for (uint32_t it = n.d.firstItem; it != kNone; it = items_[it].next)
            if (items_[it].node != kNone) FireKills(nodes_[items_[it].node]);
    if (!(n.d.hasCallback & (1u << kOnKill)) || n.d.targetLost) return;
    TweenCallback& fn = cold(n).callbacks[kOnKill];
    const NodeData& d = n.d;
    if (!d.target.IsEmpty() && !Object::Resolve(d.target)) return;
    if (!d.subject.IsEmpty() && !Object::Resolve(d.subject)) return;
    n.d.running |= 1u << kOnKill;
    ++calling_;
    fn();
    --calling_;
    n.d.running &= static_cast<uint8_t>(~(1u << kOnKill));
}

void TweenRuntime::Release(uint32_t index) {
    Node& n = nodes_[index];
    if (n.d.kind == NodeKind::Sequence) {
        uint32_t it = n.d.firstItem;
        while (it != kNone) {
            Item& item = items_[it];
            const uint32_t next = item.next;
            if (item.node != kNone) Release(item.node);
            else itemCallbacks_[it].Reset();
            item = Item{};
            items_.Push(it);
            it = next;
        }
    }
    NodeCold& c = cold(n);
    for (int k = 0; k < 4; ++k)
        if (n.d.hasCallback & (1u << k)) c.callbacks[k].Reset();
    if (n.d.property == Property::Custom) {
        c.get.Reset();
        c.set.Reset();
    }
    if (!c.id.empty()) {
        --idCounts_[IdBucket(n.d.idHash)];
        c.id = TweenId();
    }
    CountHandle(n.d.target, -1);
    CountHandle(n.d.subject, -1);
    // NewNode writes the whole node again; a free slot only has to stop matching its handles.
    n.d.serial = 0;
    n.d.state = NodeState::Free;
    nodes_.Push(index);
}

void TweenRuntime::FlushIfIdle() {
    if (iterating_ > 0 || calling_ > 0) return;
    for (uint32_t i : pendingRelease_) Release(i);
    pendingRelease_.clear();
}

// --- control of one top-level node ---------------------------------------------------------

void TweenRuntime::Kill(Node& n, bool complete) {
    if (complete) Complete(n);
    KillNow(n, true);
    FlushIfIdle();
}

void TweenRuntime::Complete(Node& n) {
    NodeData& d = n.d;
    if (d.state != NodeState::Live) return;
    if (d.loops < 0) {  // an endless tween finishes at the end of the loop it is in
        int loop;
        double local;
        SplitLoops(d, d.elapsed, loop, local);
        d.loops = loop < std::numeric_limits<int>::max() ? loop + 1 : loop;
    }
    ++d.resets;
    d.delayDone = true;
    d.paused = false;
    if (!d.completeFired && !Advance(n, FullDuration(d))) {
        FlushIfIdle();
        return;
    }
    if (IsLive(n) && d.completeFired && d.autoKill) KillNow(n, true);
    FlushIfIdle();
}

void TweenRuntime::Restart(Node& n, bool includeDelay) {
    NodeData& d = n.d;
    if (!TargetOk(n)) return FlushIfIdle();
    ++d.resets;
    Rewind(n);
    d.paused = false;
    d.delayDone = !(includeDelay && d.delay > 0);
    d.delayElapsed = 0;
    FlushIfIdle();
}

void TweenRuntime::Goto(Node& n, double seconds, bool andPlay) {
    NodeData& d = n.d;
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    ++d.resets;
    if (d.kind == NodeKind::Sequence && seconds < d.elapsed) Rewind(n);
    if (seconds < FullDuration(d)) d.completeFired = false;
    d.delayDone = true;
    d.paused = !andPlay;
    if (Advance(n, seconds) && d.completeFired && d.autoKill) KillNow(n, true);
    FlushIfIdle();
}

bool TweenRuntime::IsPlaying(const Node& n) const {
    const Node* r = &n;
    while (r->d.parent != kNone) r = &nodes_[r->d.parent];
    return IsLive(n) && r->d.state == NodeState::Live && !r->d.paused && !r->d.completeFired;
}

// --- by id and target ----------------------------------------------------------------------

bool TweenRuntime::Animates(const Node& n, Handle target) const {
    if (n.d.target == target || n.d.subject == target) return true;
    if (n.d.kind != NodeKind::Sequence) return false;
    for (uint32_t it = n.d.firstItem; it != kNone; it = items_[it].next)
        if (items_[it].node != kNone && Animates(nodes_[items_[it].node], target)) return true;
    return false;
}

int TweenRuntime::Filter(FilterOp op, const TweenId* id, const Object* target, bool complete) {
    const Handle h = target ? target->GetHandle() : Handle{};
    if (target && h.IsEmpty()) return 0;
    int count = 0;
    const uint32_t hash = id ? IdHash(id->view()) : 0;
    // Kills between frames leave entries behind; drop them first so a kill-by-id right after a
    // create does not walk over every tween killed since the last frame.
    if (iterating_ == 0 && stale_) Compact();
    // Nothing animates that object or carries that id (an empty id matches every node without
    // one, so it always walks): no node can match, and the walk would only tidy up at its end.
    if ((target && handleCounts_[HandleBucket(h)] == 0) ||
        (id && !id->empty() && idCounts_[IdBucket(hash)] == 0)) {
        FlushIfIdle();
        return 0;
    }
    ++iterating_;
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry e = active_[i];
        Node* node = e.node;
        if (node->d.serial != e.serial || node->d.state != NodeState::Live || node->d.parent != kNone) continue;
        if (id && (node->d.idHash != hash || !(cold(*node).id == *id))) continue;
        if (target && !Animates(*node, h)) continue;
        switch (op) {
            case FilterOp::Kill: Kill(*node, complete); break;
            case FilterOp::Complete: Complete(*node); break;
            case FilterOp::Pause: node->d.paused = true; break;
            case FilterOp::Play: node->d.paused = false; break;
            case FilterOp::Count: break;
            case FilterOp::CountPlaying:
                if (!IsPlaying(*node)) continue;
                break;
        }
        ++count;
    }
    --iterating_;
    FlushIfIdle();
    return count;
}

}  // namespace rb::detail
