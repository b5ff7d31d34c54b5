#pragma once
// Internal to the tween engine: the pooled node that is a tween or a sequence, the sequence
// entries, and the runtime that advances them. Game code uses tween.h.
//
// Contents: ChunkPool, Node (NodeData + NodeFns), Item, TweenRuntime, TweenSystemAccess.
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/object.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_handle.h"

namespace rb {
namespace detail {

constexpr uint32_t kNone = 0xFFFFFFFFu;

// Slots in fixed blocks that never move, so a node stays put (and a callback it is running stays
// valid) while the pool grows underneath it.
template <class T>
class ChunkPool {
public:
    static constexpr uint32_t kChunk = 64;
    T& operator[](uint32_t i) { return chunks_[i / kChunk][i % kChunk]; }
    const T& operator[](uint32_t i) const { return chunks_[i / kChunk][i % kChunk]; }
    uint32_t size() const { return size_; }
    uint32_t freeCount() const { return static_cast<uint32_t>(free_.size()); }
    void Reserve(uint32_t n) {
        while (size_ < n) {
            chunks_.push_back(std::make_unique<T[]>(kChunk));
            free_.reserve(size_ + kChunk);
            for (uint32_t i = kChunk; i-- > 0;) free_.push_back(size_ + i);  // lowest index first
            size_ += kChunk;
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
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::vector<uint32_t> free_;
    uint32_t size_ = 0;
};

enum class NodeKind : uint8_t { Tween, Sequence };
enum class NodeState : uint8_t { Free, Live, Killed };
enum class Property : uint8_t { Custom, Position, LocalPosition, Scale, Rotation, LocalRotation };
enum class Motion : uint8_t { To, Punch, Shake };
enum Callback : int { kOnStart = 0, kOnUpdate = 1, kOnComplete = 2, kOnKill = 3 };

// Plain values of a node; a fresh node is NodeData{} plus its identity.
struct NodeData {
    uint64_t serial = 0;  // unique for the run; 0 on a free slot
    uint32_t index = 0;
    uint32_t parent = kNone;  // the sequence that holds it
    NodeKind kind = NodeKind::Tween;
    NodeState state = NodeState::Free;
    bool paused = false, realTime = false, autoKill = true;
    bool delayDone = false, captured = false, startFired = false, completeFired = false;
    bool entered = false;     // in a sequence: the playhead reached it in this pass
    bool targetLost = false;  // in a sequence: its target died; it stays quiet
    bool relative = false, from = false;
    uint8_t running = 0;      // one bit per callback being called right now
    uint32_t resets = 0;      // bumped by Restart/Goto/Complete so a running advance can tell
    Handle target{};          // kill/complete by target, and the liveness check
    Handle subject{};         // the GameObject a transform tween writes
    TweenId id;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams{};
    LoopType loopType = LoopType::Restart;
    int loops = 1;            // -1: endless
    float delay = 0, duration = 0;
    double delayElapsed = 0, elapsed = 0;
    // --- a single tween ---
    Property property = Property::Custom;
    Motion motion = Motion::To;
    RotateMode rotateMode = RotateMode::Shortest;
    uint8_t components = 1;
    uint8_t axes = 0xF;       // components the tween writes (MoveX writes only x)
    float start[4] = {}, end[4] = {}, change[4] = {};  // punch and shake keep the strength in end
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
};

struct NodeFns {
    TweenCallback callbacks[4];
    ValueGetter get;
    ValueSetter set;
    void Reset() {
        for (auto& c : callbacks) c.Reset();
        get.Reset();
        set.Reset();
    }
};

struct Node {
    NodeData d;
    NodeFns f;
};

// One entry of a sequence's timeline: a nested tween or sequence, or a callback.
struct Item {
    float time = 0;
    uint32_t prev = kNone, next = kNone;
    uint32_t node = kNone;  // kNone: a callback
    uint32_t firedPass = 0;
    TweenCallback callback;
};

inline double FullDuration(const NodeData& d) {
    return d.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(d.duration) * d.loops;
}
inline bool IsLive(const Node& n) { return n.d.state == NodeState::Live && !n.d.targetLost; }
// Loop index and time within it (the end of the last loop stays in that loop).
void SplitLoops(const NodeData& d, double elapsed, int& loop, double& local);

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
        uint32_t index;
        uint64_t serial;
    };
    void Step(Node& n, float dt);
    bool Advance(Node& n, double elapsed);
    bool AdvanceTween(Node& n, double elapsed);
    bool AdvanceSequence(Node& n, double elapsed);
    bool MoveInLoop(Node& s, double rawLocal, uint32_t resets);
    void BeginLoop(Node& s);
    void Rewind(Node& n);
    void RewindChildren(Node& s);
    void ResetForPass(Node& s);
    bool Animates(const Node& n, Handle target) const;
    bool TargetOk(Node& n);
    bool Fire(Node& n, Callback which);
    void KillNow(Node& n, bool fireOnKill);
    void MarkKilled(Node& n);
    void FireKills(Node& n);
    void Release(uint32_t index);
    void PushActive(Entry e);
    void Compact();
    uint32_t NewItem();
    void InsertSorted(Node& s, uint32_t item);

    // tween_apply.cpp
    void Capture(Node& n);
    void Apply(Node& n, double elapsed);
    void Read(Node& n, float* out);
    void Write(Node& n, const float* v);

    ChunkPool<Node> nodes_;
    ChunkPool<Item> items_;
    std::vector<Entry> active_;            // top-level nodes in creation order (stale entries skipped)
    std::vector<uint32_t> pendingRelease_;  // killed roots, freed when nothing runs
    int iterating_ = 0;                     // walks over active_ in progress
    int calling_ = 0;                       // user callbacks in progress
};

}  // namespace detail

// Builds and opens handles; the only way from a handle to its node.
class TweenSystemAccess {
public:
    static Tween MakeTween(const detail::Node& n) { return Tween(n.d.index, n.d.serial); }
    static Sequence MakeSequence(const detail::Node& n) { return Sequence(n.d.index, n.d.serial); }
    static detail::Node* Open(const detail::HandleBase& h);
};

}  // namespace rb
