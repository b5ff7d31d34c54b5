// Taking a parked copy out and handing it back allocates nothing, hooks, parents and all.
#include "app/alloc_counter.h"
#include "pool/pool_test_support.h"

namespace {

using pooltest::PoolTest;
using VeskPoolObject::VeskPool;

// Per-frame hooks too, so the engine's update lists take part in every activation.
class Busy : public rb::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Update() override {}
    void LateUpdate() override {}
    int enables = 0, disables = 0;
};

TEST_F(PoolTest, SpawnAndDespawnOfParkedCopiesAllocateNothing) {
    rb::Template meteor{"Meteor", [](rb::Scene& s) {
                            auto* g = s.CreateObject("built");
                            g->AddComponent<Busy>();
                            s.CreateObject("Glow", g)->AddComponent<Busy>();
                            return g;
                        }};
    rb::GameObject* field = scene.CreateObject("Field");
    constexpr int kCopies = 64;
    std::vector<rb::GameObject*> out;
    out.reserve(kCopies);
    // One round: all copies out (half under a parent, half at the root), a frame, all back in a
    // different order than they came out.
    auto round = [&](int r) {
        for (int i = 0; i < kCopies; ++i)
            out.push_back(VeskPool::Spawn(&meteor, {float(i), float(r), 0}, float(i), i % 2 ? field : nullptr));
        engine.Step(1.0f / 60.0f);
        for (int i = 0; i < kCopies; i += 2) VeskPool::Despawn(out[static_cast<std::size_t>(i)]);
        for (int i = 1; i < kCopies; i += 2) VeskPool::Despawn(out[static_cast<std::size_t>(i)]);
        out.clear();
        engine.Step(1.0f / 60.0f);
    };
    round(0);  // makes the copies and warms every list up
    const std::size_t objects = scene.objectCount();
    const uint64_t before = rb::alloc::Count();
    for (int r = 1; r <= 20; ++r) round(r);
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
    EXPECT_EQ(scene.objectCount(), objects);  // no copy was made or lost
    auto* pool = VeskPoolObject::VeskPoolGameObject::FindPoolByTemplate(&meteor);
    EXPECT_EQ(pool->Despawned(), kCopies);
    EXPECT_EQ(pool->GetDespawned(0)->GetComponent<Busy>()->enables, 21);
    EXPECT_TRUE(logged.empty());
}

}  // namespace
