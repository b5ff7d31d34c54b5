#pragma once
// Internal to the tween engine: the pooled node that is a tween or a sequence, the sequence
// entries, and the runtime that advances them. Game code uses tween.h.
//
// Contents: ChunkArray, ChunkPool, Node (NodeData, with NodeCold apart), Item, TweenRuntime,
// TweenSystemAccess.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_handle.h"

namespace rb {
namespace detail {

constexpr uint32_t kNone = 0xFFFFFFFFu;

// Storage in fixed blocks that never move, so an element stays put (and a callback it is running
// stays valid) while the storage grows underneath it.
template <class T>
class ChunkArray {
public:
    static constexpr uint32_t kChunk = 64;
    T& operator[](uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    const T& operator[](uint32_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    uint32_t size() const { return size_; }
    void Reserve(uint32_t n) {
        while (size_ < n) {
            chunks_.push_back(std::make_unique<T[]>(kChunk));
            size_ += kChunk;
        }
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    uint32_t size_ = 0;
};

// A ChunkArray with a free list of its slots.
template <class T>
class ChunkPool : public ChunkArray<T> {
public:
    using ChunkArray<T>::size;
    uint32_t freeCount() const { return static_cast<uint32_t>(free_.size()); }
    void Reserve(uint32_t n) {
        while (size() < n) {
            const uint32_t from = size();
            ChunkArray<T>::Reserve(from + 1);
            free_.reserve(size());
            for (uint32_t i = size(); i-- > from;) free_.push_back(i);  // lowest index first
        }
    }
    uint32_t Pop() {
        if (free_.empty()) return kNone;
        const uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    void Push(uint32_t i) { free_.push_back(i); }

private:
    std::vector<uint32_t> free_;
};

enum class NodeKind : uint8_t { Tween, Sequence };
enum class NodeState : uint8_t { Free, Live, Killed };
enum class Property : uint8_t { Custom, Position, LocalPosition, Scale, Rotation, LocalRotation };
enum class Motion : uint8_t { To, Punch, Shake };
enum Callback : int { kOnStart = 0, kOnUpdate = 1, kOnComplete = 2, kOnKill = 3 };

// A hash of an id's text, eight bytes at a time: lets kill-by-id skip the text compare for
// nearly every node.
constexpr uint64_t kIdHashSeed = 0x9E3779B97F4A7C15ull;
constexpr uint32_t FoldIdHash(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }
constexpr uint32_t IdHash(std::string_view text) {
    uint64_t h = kIdHashSeed ^ text.size();
    for (std::size_t at = 0; at < text.size(); at += 8) {
        uint64_t w = 0;
        for (std::size_t i = 0; i < 8 && at + i < text.size(); ++i)
            w |= static_cast<uint64_t>(static_cast<uint8_t>(text[at + i])) << (8 * i);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    return FoldIdHash(h);
}
constexpr uint32_t kEmptyIdHash = FoldIdHash(kIdHashSeed);
static_assert(IdHash("") == kEmptyIdHash);

// Plain values of a node; a fresh node is NodeData{} plus its identity. The first two cache lines
// hold everything the frame walk and a running tween read; the rest is read when a tween starts,
// by punch and shake, or by sequences.
struct alignas(64) NodeData {
    // --- hot: the walk, the advance and the apply of a plain tween ---
    uint64_t serial = 0;  // unique for the run; 0 on a free slot
    uint32_t index = 0;
    uint32_t parent = kNone;  // the sequence that holds it
    NodeKind kind = NodeKind::Tween;
    NodeState state = NodeState::Free;
    bool paused = false, realTime = false, autoKill = true;
    bool delayDone = false, captured = false, startFired = false, completeFired = false;
    bool targetLost = false;  // in a sequence: its target died; it stays quiet
    bool relative = false, from = false;
    uint8_t running = 0;      // one bit per callback being called right now
    uint8_t hasCallback = 0;  // one bit per callback that is set
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    Property property = Property::Custom;
    Motion motion = Motion::To;
    RotateMode rotateMode = RotateMode::Shortest;
    uint8_t components = 1;
    uint8_t axes = 0xF;       // components the tween writes (MoveX writes only x)
    uint32_t resets = 0;      // bumped by Restart/Goto/Complete so a running advance can tell
    int loops = 1;            // -1: endless
    int lastLoop = 0;         // the loop the last apply was in, to skip the division next time
    float duration = 0;
    Handle target{};          // kill/complete by target, and the liveness check
    Handle subject{};         // the GameObject a transform tween writes
    double elapsed = 0;
    float start[4] = {}, change[4] = {};
    EaseParams easeParams{};
    uint32_t idHash = kEmptyIdHash;
    // --- warm: the delay, and what punch and shake read every frame (one cache line) ---
    float delay = 0;
    int pathSegment = -1;     // the segment whose two waypoints are in pathFrom and pathTo
    double delayElapsed = 0;
    float pathFrom[4] = {}, pathTo[4] = {};
    float end[4] = {};        // punch and shake keep the strength here
    // --- punch and shake: read when a shake moves on to its next segment ---
    int segments = 2;         // punch and shake: swings over the whole duration
    float elasticity = 1, randomness = 90, shakeAngle = 0;
    bool fadeOut = true;
    uint32_t seed = 0;
    // --- a sequence ---
    uint32_t firstItem = kNone, lastItem = kNone;  // entries sorted by time
    float lastInsert = 0;     // where Join puts the next entry
    uint32_t pass = 0;        // bumped every loop: a callback fires once per pass
    int loop = 0;             // loop the playhead is in
    double pos = 0;           // eased playhead within the loop
    // A plain one-pass sequence whose every entry is either behind the playhead and finished,
    // or waits for a time not yet reached, has nothing to do while its playhead stays below
    // this: the frame walk then only moves it (0: walk the timeline). See QuietUntil. Anything
    // that could make such a stretch busy (an ease, an OnUpdate, a rewind) sets it back to 0.
    double quietUntil = 0;
};

static_assert(offsetof(NodeData, delay) <= 128, "the hot part of a node outgrew two cache lines");
static_assert(offsetof(NodeData, segments) <= 192, "a shake's per-frame fields outgrew their cache line");
static_assert(sizeof(NodeData) <= 256, "a node outgrew its four cache lines");

// Float eases and float entry times can leave a sequence's playhead a hair short of an entry it
// has reached; this much is "reached".
constexpr double kReachEpsilon = 1e-6;

// What a node only needs now and then: its id, callbacks and the accessors of a generic tween.
// Kept apart from NodeData (same index) so the frame walk does not drag it through the cache.
struct NodeCold {
    TweenId id;
    TweenCallback callbacks[4];
    ValueGetter get;
    ValueSetter set;
};

struct Node {
    NodeData d;
};

// One entry of a sequence's timeline: a nested tween or sequence, or a callback (kept in the
// runtime's itemCallbacks_ under the same index). What the playhead needs to pass over a nested
// node it has nothing to tell is kept here, so the walk does not open the node for that.
struct Item {
    float time = 0;
    uint32_t prev = kNone, next = kNone;
    uint32_t node = kNone;  // kNone: a callback
    uint32_t firedPass = 0;
    bool entered = false;   // the playhead reached the nested node in this pass
    double span = 0;        // the nested node's FullDuration (fixed once it is in the sequence)
    double given = 0;       // while entered: the nested node's elapsed after its last advance
};

inline double FullDuration(const NodeData& d) {
    return d.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(d.duration) * d.loops;
}
inline bool IsLive(const Node& n) { return n.d.state == NodeState::Live && !n.d.targetLost; }
// Loop index and time within it (the end of the last loop stays in that loop).
void SplitLoops(const NodeData& d, double elapsed, int& loop, double& local);
// The same, through d.lastLoop: a time inside the loop of the last call needs no division. Near
// either end of the loop the division could round to the neighbouring loop, so there the answer
// comes from SplitLoops itself; elsewhere both give the same loop and the same bits.
inline void SplitLoopsCached(NodeData& d, double elapsed, int& loop, double& local) {
    const double dur = d.duration;
    if (dur > 0 && (d.loops < 0 || d.lastLoop < d.loops)) {
        const double l = elapsed - static_cast<double>(d.lastLoop) * dur;
        const double margin = elapsed * 0x1p-50;  // a few units in the last place of elapsed
        if (l > margin && l < dur - margin) {
            loop = d.lastLoop;
            local = l;
            return;
        }
    }
    SplitLoops(d, elapsed, loop, local);
    d.lastLoop = loop;
}

enum class FilterOp : uint8_t { Kill, Complete, Pause, Play, Count, CountPlaying };

class TweenRuntime {
public:
    TweenRuntime();
    ~TweenRuntime();

    bool defaultRealTime = false;
    Ease defaultEase = Ease::OutQuad;
    bool defaultAutoKill = true;

    void Reserve(int tweens, int sequences);
    uint32_t capacity() const { return nodes_.size(); }

    // --- nodes ---
    Node& NewNode(NodeKind kind, float duration);
    Node* Resolve(uint32_t index, uint64_t serial);
    const Node* Resolve(uint32_t index, uint64_t serial) const;
    Node& node(uint32_t i) { return nodes_[i]; }
    NodeCold& cold(const Node& n) { return cold_[n.d.index]; }
    void SetCallback(Node& n, int which, TweenCallback&& fn);
    void SetId(Node& n, const TweenId& id);
    // The object a node answers to in kills and IsTweening, and the object a transform tween
    // writes. Set through here so the runtime can tell when nobody animates an object.
    void SetTarget(Node& n, Handle h);
    void SetSubject(Node& n, Handle h);

    // --- the frame ---
    void Update(float gameDt, float realDt);

    // --- control of one top-level node (see HandleBase) ---
    void Kill(Node& n, bool complete);
    void Complete(Node& n);
    void Restart(Node& n, bool includeDelay);
    void Goto(Node& n, double seconds, bool andPlay);
    void From(Node& n);
    bool IsPlaying(const Node& n) const;

    // --- sequences (sequence.cpp) ---
    enum class Where : uint8_t { Append, Join, Insert };
    void AddToSequence(Node& seq, Where where, float seconds, Node* child, TweenCallback* fn);
    void AppendInterval(Node& seq, float seconds);
    void PrependInterval(Node& seq, float seconds);

    // --- by id / target; returns how many matched ---
    int Filter(FilterOp op, const TweenId* id, const Object* target, bool complete);

    // Call at the end of every entry point: frees killed nodes unless a walk or callback is on.
    void FlushIfIdle();

private:
    struct Entry {
        Node* node;  // nodes never move
        uint64_t serial;
    };
    void Step(Node& n, float dt);
    bool Advance(Node& n, double elapsed);
    bool AdvanceTween(Node& n, double elapsed);
    bool AdvanceSequence(Node& n, double elapsed);
    bool MoveInLoop(Node& s, double rawLocal, uint32_t resets);
    double QuietUntil(const Node& s) const;
    // The frame walk's short cut for a sequence with nothing to do at `to` (see quietUntil).
    static bool Quiet(const NodeData& d, double to) { return to < d.quietUntil; }
    void BeginLoop(Node& s);
    void Rewind(Node& n);
    void RewindChildren(Node& s);
    void ResetForPass(Node& s);
    bool Animates(const Node& n, Handle target) const;
    bool TargetOk(Node& n) { return TargetOk(n, nullptr); }
    // Also hands back the resolved subject (nullptr when the node has none).
    bool TargetOk(Node& n, Object** subject);
    bool LoseTarget(Node& n);
    bool Fire(Node& n, Callback which) {
        if (!(n.d.hasCallback & (1u << which))) return IsLive(n);
        return FireNow(n, which);
    }
    bool FireNow(Node& n, Callback which);
    void KillNow(Node& n, bool fireOnKill);
    void MarkKilled(Node& n);
    void FireKills(Node& n);
    void Release(uint32_t index);
    void PushActive(Entry e);
    void Compact();
    uint32_t NewItem();
    void InsertSorted(Node& s, uint32_t item);

    // tween_apply.cpp
    // The subject is the one TargetOk just handed back (nullptr for a generic tween).
    void Capture(Node& n, Object* subject);
    void Apply(Node& n, double elapsed);  // resolves the subject itself; the caller checked it
    void Apply(Node& n, double elapsed, Object* subject);
    void Read(Node& n, float* out, Object* subject);
    void Write(Node& n, const float* v, Object* subject);

    // Filters by object or id walk every tween; most ask about objects and ids that nothing
    // animates (a meteor without tweens, a button at rest). So every node not yet freed, top
    // level or nested, counts its target and subject in a bucket of their slot, and its id in a
    // bucket of the id's hash: an empty bucket means no node can match.
    static constexpr uint32_t kHandleBuckets = 1024, kIdBuckets = 256;
    static uint32_t HandleBucket(Handle h) { return h.index & (kHandleBuckets - 1); }
    static uint32_t IdBucket(uint32_t hash) { return hash & (kIdBuckets - 1); }
    void CountHandle(Handle h, int by) {
        if (!h.IsEmpty()) handleCounts_[HandleBucket(h)] += static_cast<uint32_t>(by);
    }
    std::array<uint32_t, kHandleBuckets> handleCounts_{};
    std::array<uint32_t, kIdBuckets> idCounts_{};

    ChunkPool<Node> nodes_;
    ChunkArray<NodeCold> cold_;               // same index as nodes_
    ChunkPool<Item> items_;
    ChunkArray<TweenCallback> itemCallbacks_;  // same index as items_
    std::vector<Entry> active_;            // top-level nodes in creation order (stale entries skipped)
    std::vector<uint32_t> pendingRelease_;  // killed roots, freed when nothing runs
    int iterating_ = 0;                     // walks over active_ in progress
    int calling_ = 0;                       // user callbacks in progress
    bool stale_ = false;                    // active_ holds entries of killed or nested nodes
};

inline bool TweenRuntime::TargetOk(Node& n, Object** subject) {
    NodeData& d = n.d;
    if (d.state != NodeState::Live || d.targetLost) return false;
    Object* s = d.subject.IsEmpty() ? nullptr : Object::Resolve(d.subject);
    bool ok = d.subject.IsEmpty() || s;
    // A transform shortcut's target is its subject: one look-up does for both.
    if (ok && !d.target.IsEmpty() && d.target != d.subject) ok = Object::Resolve(d.target) != nullptr;
    if (subject) *subject = s;
    return ok || LoseTarget(n);
}

}  // namespace detail

// Builds and opens handles; the only way from a handle to its node.
class TweenSystemAccess {
public:
    static Tween MakeTween(const detail::Node& n) { return Tween(n.d.index, n.d.serial); }
    static Sequence MakeSequence(const detail::Node& n) { return Sequence(n.d.index, n.d.serial); }
    static detail::Node* Open(const detail::HandleBase& h);
};

}  // namespace rb
