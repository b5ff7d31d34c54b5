// The copy -> pool table: agrees with a reference map under churn, never confuses a destroyed
// copy with a new object, and stops allocating once it has grown.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

#include "app/alloc_counter.h"
#include "platform/core/engine.h"
#include "pool/clone_links.h"

namespace {

using VeskPoolObject::CloneLinks;

rb::Handle H(uint32_t index) { return {index, 1}; }

// Keys are handles of live engine objects: the table drops entries of dead ones when it grows.
std::vector<rb::Handle> MakeObjects(rb::Engine& engine, int n) {
    std::vector<rb::Handle> keys;
    for (int i = 0; i < n; ++i) keys.push_back(engine.scene().CreateObject("copy")->GetHandle());
    return keys;
}

TEST(CloneLinksTest, AgreesWithAReferenceMapUnderRandomInsertsAndErases) {
    // A few hundred keys, so probe runs collide, wrap around the table and get erased from the
    // middle: the cases where backward-shift deletion goes wrong.
    rb::Engine engine;
    const std::vector<rb::Handle> keys = MakeObjects(engine, 300);
    CloneLinks links;
    std::map<std::size_t, uint32_t> reference;  // key index -> value
    std::mt19937 rng(7);
    for (int step = 0; step < 20000; ++step) {
        const std::size_t k = rng() % keys.size();
        if (rng() % 3 == 0) {
            EXPECT_EQ(links.Erase(keys[k]), reference.erase(k) == 1);
        } else {
            const uint32_t value = rng() % 1000 + 1;
            links.Set(keys[k], H(value));
            reference[k] = value;
        }
        ASSERT_EQ(links.Size(), reference.size()) << "step " << step;
    }
    for (std::size_t k = 0; k < keys.size(); ++k) {
        auto it = reference.find(k);
        const rb::Handle* found = links.Find(keys[k]);
        if (it == reference.end()) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->index, it->second);
        }
    }
    // A handle with the right slot but another generation is another object.
    EXPECT_EQ(links.Find({keys[0].index, keys[0].generation + 1}), nullptr);
}

TEST(CloneLinksTest, EmptyKeysAreNeverStored) {
    CloneLinks links;
    links.Set(rb::Handle{}, H(1));
    EXPECT_EQ(links.Size(), 0u);
    EXPECT_EQ(links.Find(rb::Handle{}), nullptr);
    EXPECT_FALSE(links.Erase(rb::Handle{}));
}

TEST(CloneLinksTest, ADestroyedCopyNeverMatchesALaterObjectAndIsDroppedOnGrowth) {
    rb::Engine engine;
    CloneLinks links;
    const rb::Handle pool = H(99999);
    std::vector<rb::Handle> old;
    for (int i = 0; i < 100; ++i) {
        rb::GameObject* g = engine.scene().CreateObject("doomed");
        old.push_back(g->GetHandle());
        links.Set(g->GetHandle(), pool);
        engine.scene().Destroy(g);
    }
    engine.Step(1.0f / 60.0f);
    // New objects until one takes over a freed slot (the free list of earlier tests comes first).
    std::vector<rb::Handle> later;
    bool slotReused = false;
    while (!slotReused && later.size() < 100000) {
        later.push_back(engine.scene().CreateObject("later")->GetHandle());
        for (rb::Handle h : old) slotReused |= h.index == later.back().index;
    }
    ASSERT_TRUE(slotReused);
    while (later.size() < 40) later.push_back(engine.scene().CreateObject("later")->GetHandle());
    for (rb::Handle h : later) EXPECT_EQ(links.Find(h), nullptr);
    // Filling the table up to its growth point clears the dead entries out instead of carrying
    // them along.
    for (std::size_t i = 0; i < 40; ++i) links.Set(later[i], pool);
    EXPECT_EQ(links.Size(), 40u);
    for (rb::Handle h : old) EXPECT_EQ(links.Find(h), nullptr);
    for (std::size_t i = 0; i < 40; ++i) EXPECT_NE(links.Find(later[i]), nullptr);
}

TEST(CloneLinksTest, SteadyChurnAllocatesNothingAfterGrowth) {
    rb::Engine engine;
    const std::vector<rb::Handle> keys = MakeObjects(engine, 300);
    CloneLinks links;
    auto churn = [&] {
        for (uint32_t round = 0; round < 50; ++round) {
            for (rb::Handle k : keys) links.Set(k, H(round + 1));
            for (rb::Handle k : keys) links.Erase(k);
        }
    };
    churn();
    const std::size_t buckets = links.BucketCount();
    const uint64_t before = rb::alloc::Count();
    churn();
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
    EXPECT_EQ(links.BucketCount(), buckets);
    links.Reserve(5000);
    EXPECT_GE(links.BucketCount(), 10000u);
}

}  // namespace
