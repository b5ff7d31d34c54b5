// Spawning and despawning through VeskPool: pools made on demand, reuse order, naming, limits,
// dead records, despawning everything, failures, and the reset at a new launch.
#include "pool/pool_test_support.h"

namespace {

using pooltest::Counter;
using pooltest::LogLine;
using pooltest::PoolTest;
using VeskPoolObject::VeskPool;
using VeskPoolObject::VeskPoolGameObject;

// Drives the static VeskPool calls and checks that three things stay in step: the copy handed out,
// the VeskPoolGameObject that keeps it, and Links, which maps a copy to its pool. Spawn uses a
// listed pool for the template or makes a "Pool (name)" object, then takes a parked copy or builds
// one. Despawn goes back through the link, switches the copy off and parks it under the pool's
// object. Instances and Links are static, so they outlive a single call and are shared by all
// pools; tests that loop therefore disable their pool before the next round.
TEST_F(PoolTest, FirstSpawnMakesAPoolObjectAndANamedActiveCopy) {
    rb::GameObject* copy = VeskPool::Spawn(&rock, {3, 4, 0}, 90);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Rock");
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->localPosition(), (rb::Vec3{3, 4, 0}));
    EXPECT_EQ(copy->localRotation(), 90);

    rb::GameObject* holder = scene.Find("Pool (Rock)");
    ASSERT_NE(holder, nullptr);
    auto* pool = holder->GetComponent<VeskPoolGameObject>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Template, &rock);
    EXPECT_EQ(pool->Preload, 0);
    EXPECT_EQ(pool->Capacity, 0);
    EXPECT_EQ(pool->Total(), 1);  // made on demand: nothing preloaded
    EXPECT_EQ(VeskPoolGameObject::Instances->size(), 1u);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&rock), pool);
    // The link is what Despawn later follows, so it must name the same pool that the template
    // lookup finds.
    EXPECT_EQ(LinkedPool(copy), pool);

    // The second spawn uses the same pool.
    VeskPool::Spawn(&rock);
    EXPECT_EQ(pool->Spawned(), 2);
    EXPECT_EQ(VeskPoolGameObject::Instances->size(), 1u);
}

TEST_F(PoolTest, RespawnedCopyIsTheSameObjectActiveAtTheNewPoseUnderTheNewParent) {
    rb::GameObject* first = VeskPool::Spawn(&rock, {1, 1, 0}, 10);
    auto* pool = VeskPoolGameObject::FindPoolByTemplate(&rock);
    VeskPool::Despawn(first);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(first->parent(), &pool->gameObject());
    EXPECT_EQ(pool->Spawned(), 0);
    EXPECT_EQ(pool->Despawned(), 1);
    // A copy despawned through VeskPool loses its link at once; the entry comes back with the next
    // spawn, as the end of this test checks.
    EXPECT_EQ(VeskPool::Links.Size(), 0u);

    rb::GameObject* parent = scene.CreateObject("Panel");
    parent->SetLocalPosition({100, 0, 0});
    parent->SetLocalRotation(90);
    rb::GameObject* again = VeskPool::Spawn(&rock, {5, 0, 0}, 30, parent);
    ASSERT_EQ(again, first);
    EXPECT_TRUE(again->activeInHierarchy());
    EXPECT_EQ(again->parent(), parent);
    // The pose is taken as local to the new parent.
    EXPECT_EQ(again->localPosition(), (rb::Vec3{5, 0, 0}));
    EXPECT_EQ(again->localRotation(), 30);
    // The parent sits at (100, 0) turned by 90 degrees, so the local offset (5, 0) becomes (0, 5)
    // in the world: x = 100, y = 0 + 5, and the rotation is 90 + 30 = 120.
    EXPECT_NEAR(again->position().x, 100, 1e-4);
    EXPECT_NEAR(again->position().y, 5, 1e-4);
    EXPECT_NEAR(again->rotation(), 120, 1e-4);
    auto* counter = again->GetComponent<Counter>();
    // One enable for each spawn and one disable for the parking. A higher count would mean that
    // moving the copy to another parent switches it on or off an extra time.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_EQ(counter->disables, 1);
    EXPECT_EQ(LinkedPool(again), pool);
}

TEST_F(PoolTest, LastParkedComesOutFirstThenNewCopies) {
    rb::GameObject* a = VeskPool::Spawn(&rock);
    rb::GameObject* b = VeskPool::Spawn(&rock);
    VeskPool::Despawn(a);
    VeskPool::Despawn(b);
    // Parked copies form a stack: a went in first and b second, so b comes out, then a. The third
    // request finds the stack empty and builds c, which makes the total 3.
    EXPECT_EQ(VeskPool::Spawn(&rock), b);
    EXPECT_EQ(VeskPool::Spawn(&rock), a);
    rb::GameObject* c = VeskPool::Spawn(&rock);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&rock)->Total(), 3);
}

TEST_F(PoolTest, StampedCopiesAreNumberedInOrderOfMakingWhetherPreloadedOrSpawned) {
    auto* pool = PlacePool(rock, /*preload=*/2, /*capacity=*/0, false, /*stamp=*/true);
    ASSERT_EQ(pool->Despawned(), 2);
    // Numbers start at 0 and follow the order of making, which is also the order in the parked
    // list after a preload.
    EXPECT_EQ(pool->GetDespawned(0)->Name(), "Rock 0");
    EXPECT_EQ(pool->GetDespawned(1)->Name(), "Rock 1");
    EXPECT_FALSE(pool->GetDespawned(0)->activeSelf());
    EXPECT_EQ(pool->GetDespawned(0)->parent(), &pool->gameObject());

    // The placed pool serves VeskPool: no second pool is made.
    EXPECT_EQ(VeskPool::Spawn(&rock)->Name(), "Rock 1");
    EXPECT_EQ(VeskPool::Spawn(&rock)->Name(), "Rock 0");
    EXPECT_EQ(VeskPool::Spawn(&rock)->Name(), "Rock 2");
    // The search includes inactive objects, so a second pool would be noticed even if it were
    // switched off.
    EXPECT_EQ(scene.FindIncludingInactive("Pool (Rock)"), nullptr);
    // Spawned copies are listed in the order they went out: Rock 1, Rock 0, Rock 2. Index 2 is
    // therefore the newest, and an index outside the list gives null instead of failing.
    EXPECT_EQ(pool->GetSpawned(2)->Name(), "Rock 2");
    EXPECT_EQ(pool->GetSpawned(3), nullptr);
    EXPECT_EQ(pool->GetSpawned(-1), nullptr);
}

TEST_F(PoolTest, PreloadingTopsUpToPreloadAndNoFurther) {
    auto* pool = PlacePool(rock, 3, 0, false, false);
    EXPECT_EQ(pool->Total(), 3);
    pool->PreloadAll();
    EXPECT_EQ(pool->Total(), 3);
    VeskPool::Spawn(&rock);
    // One copy is out and two are parked, so raising Preload to 5 leaves room for two more: 1 out
    // + 4 parked = 5.
    pool->Preload = 5;
    pool->PreloadAll();  // counts the copy that is out
    EXPECT_EQ(pool->Spawned(), 1);
    EXPECT_EQ(pool->Despawned(), 4);
}

TEST_F(PoolTest, AtCapacityRecycleReusesTheOldestElseReturnsNothing) {
    for (bool recycle : {true, false}) {
        SCOPED_TRACE(recycle ? "recycle" : "no recycle");
        rb::Template tmpl = pooltest::MakeTemplate("Rock");
        auto* pool = PlacePool(tmpl, 0, /*capacity=*/2, recycle, false);
        rb::GameObject* oldest = VeskPool::Spawn(&tmpl, {1, 0, 0}, 0);
        rb::GameObject* newer = VeskPool::Spawn(&tmpl, {2, 0, 0}, 0);
        rb::GameObject* parent = scene.CreateObject("Parent");
        rb::GameObject* third = VeskPool::Spawn(&tmpl, {9, 9, 0}, 45, parent);
        EXPECT_EQ(pool->Total(), 2);
        if (recycle) {
            // With two copies out and a capacity of 2, the third spawn takes back the copy that
            // has been out longest and gives it the new pose and parent, so the total stays at 2.
            ASSERT_EQ(third, oldest);
            EXPECT_EQ(third->localPosition(), (rb::Vec3{9, 9, 0}));
            EXPECT_EQ(third->localRotation(), 45);
            EXPECT_EQ(third->parent(), parent);
            EXPECT_TRUE(third->activeInHierarchy());
            // Switched off and on, as a copy coming back from the pool would be.
            EXPECT_EQ(third->GetComponent<Counter>()->disables, 1);
            EXPECT_EQ(third->GetComponent<Counter>()->enables, 2);
            // Now the newest: the next recycle takes the other one.
            EXPECT_EQ(pool->GetSpawned(1), oldest);
            EXPECT_EQ(VeskPool::Spawn(&tmpl), newer);
        } else {
            EXPECT_EQ(third, nullptr);
        }
        // Holds in both modes: recycling links the same copy again instead of adding an entry, and
        // a refused spawn adds none.
        EXPECT_EQ(VeskPool::Links.Size(), 2u);
        EXPECT_EQ(LinkedPool(oldest), pool);
        EXPECT_EQ(LinkedPool(newer), pool);
        // Reaching capacity is an ordinary outcome, reported only through the return value and not
        // in the log.
        EXPECT_TRUE(logged.empty());
        VeskPool::DespawnAll();
        // Pools are looked up by the template's address, and the next round's tmpl may get the
        // same address on the stack. A pool still listed from this round could then be taken for
        // the new one.
        pool->gameObject().SetActive(false);  // out of the way of the next round
    }
}

TEST_F(PoolTest, DespawningTwiceDestroysAndTheNextSpawnSkipsTheDeadRecord) {
    for (bool frameBetween : {false, true}) {
        SCOPED_TRACE(frameBetween ? "frame between" : "same frame");
        rb::Template tmpl = pooltest::MakeTemplate("Rock");
        rb::GameObject* other = VeskPool::Spawn(&tmpl);
        // Held as a Ref because the object is destroyed during the test; the Ref turns empty then,
        // where a plain pointer would dangle.
        rb::Ref<rb::GameObject> twice = VeskPool::Spawn(&tmpl);
        auto* pool = VeskPoolGameObject::FindPoolByTemplate(&tmpl);
        VeskPool::Despawn(other);
        VeskPool::Despawn(twice.Get());
        VeskPool::Despawn(twice.Get());  // parked already: no pool lists it as spawned
        // Destruction may wait until the end of the frame, so both an empty Ref and an object
        // marked for destruction are accepted here.
        ASSERT_TRUE(twice.Get() == nullptr || twice->destroyPending());
        if (frameBetween) {
            engine.Step(1.0f / 60.0f);
            EXPECT_FALSE(twice);
        }
        EXPECT_EQ(pool->Despawned(), 2);  // the dead record is still there
        // The dead record was parked last and so lies on top. Spawn drops it and goes on to the
        // next one, which is why a single spawn brings the parked count from 2 to 0.
        EXPECT_EQ(VeskPool::Spawn(&tmpl), other);
        EXPECT_EQ(pool->Despawned(), 0);
        rb::GameObject* fresh = VeskPool::Spawn(&tmpl);
        EXPECT_NE(fresh, twice.Get());
        EXPECT_FALSE(fresh->destroyPending());
        // Only the reused copy and the fresh one count; the dropped record no longer does.
        EXPECT_EQ(pool->Total(), 2);
        pool->gameObject().SetActive(false);
    }
}

TEST_F(PoolTest, DespawningAnObjectNoPoolKnowsDestroysIt) {
    rb::Ref<rb::GameObject> stray = scene.CreateObject("Stray");
    // Gives the search a live pool to look through, so the stray is turned down because no pool
    // lists it and not because there are no pools. The pool's own copy must stay out.
    VeskPool::Spawn(&rock);
    VeskPool::Despawn(stray.Get());
    engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(stray);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&rock)->Spawned(), 1);
}

TEST_F(PoolTest, DespawnAllParksEveryCopyOfEveryPoolAndEmptiesLinks) {
    rb::Template gem = pooltest::MakeTemplate("Gem");
    rb::GameObject* panel = scene.CreateObject("Panel");
    std::vector<rb::GameObject*> out{VeskPool::Spawn(&rock), VeskPool::Spawn(&rock, panel), VeskPool::Spawn(&gem)};
    auto* rocks = VeskPoolGameObject::FindPoolByTemplate(&rock);
    auto* gems = VeskPoolGameObject::FindPoolByTemplate(&gem);
    // Parked by its pool directly: Links still names it, and DespawnAll must clear that too.
    rb::GameObject* parkedAside = VeskPool::Spawn(&gem);
    gems->Despawn(parkedAside);
    // Two rocks, one gem and the gem parked aside. Parking through the pool itself leaves the link
    // in place, so Links can name a copy that is no longer out.
    EXPECT_EQ(VeskPool::Links.Size(), 4u);

    VeskPool::DespawnAll();
    for (rb::GameObject* g : out) EXPECT_FALSE(g->activeSelf()) << g->Name();
    EXPECT_EQ(out[1]->parent(), &rocks->gameObject());
    EXPECT_EQ(out[2]->parent(), &gems->gameObject());
    EXPECT_EQ(rocks->Spawned(), 0);
    EXPECT_EQ(rocks->Despawned(), 2);
    // The gem that was out plus the one parked aside. DespawnAll must not park the second one
    // again, which would give 3, nor destroy it.
    EXPECT_EQ(gems->Despawned(), 2);
    EXPECT_EQ(VeskPool::Links.Size(), 0u);
    // Parked newest first, so the oldest copy is the last parked and comes out first.
    EXPECT_EQ(VeskPool::Spawn(&rock), out[0]);
}

TEST_F(PoolTest, EmptyTemplateAndEmptyObjectAreReportedAndChangeNothing) {
    // Taken before the calls to show that a null template creates neither a copy nor a pool
    // object.
    const std::size_t objects = scene.objectCount();
    EXPECT_EQ(VeskPool::Spawn(nullptr), nullptr);
    EXPECT_EQ(VeskPool::Spawn<Counter>(nullptr, {}, 0), nullptr);
    VeskPool::Despawn(static_cast<rb::GameObject*>(nullptr));
    VeskPool::Despawn(static_cast<rb::Component*>(nullptr));  // silent
    EXPECT_EQ(scene.objectCount(), objects);
    EXPECT_TRUE(VeskPoolGameObject::Instances->empty());
    EXPECT_EQ(logged, (std::vector<LogLine>{{rb::LogLevel::Error, "Attempting to spawn a null prefab"},
                                            {rb::LogLevel::Error, "Attempting to spawn a null prefab"},
                                            {rb::LogLevel::Warning, "You're attempting to despawn a null gameObject"}}));
}

TEST_F(PoolTest, TypedFormsHandOutTheCopysComponentAndTakeItBack) {
    Counter* c = VeskPool::Spawn<Counter>(&rock, {2, 0, 0}, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->gameObject().Name(), "Rock");
    VeskPool::Despawn(c);
    EXPECT_FALSE(c->gameObject().activeSelf());
    // Getting the same component pointer back shows that the copy was reused, not rebuilt.
    EXPECT_EQ(VeskPool::Spawn<Counter>(&rock), c);
    EXPECT_EQ(VeskPool::Spawn<VeskPoolObject::VeskPoolPoolable>(&rock), nullptr);  // the copy has none
}

TEST_F(PoolTest, DisabledPoolIsInvisibleSoItsTemplateGetsASecondPool) {
    rb::GameObject* first = VeskPool::Spawn(&rock);
    auto* pool = VeskPoolGameObject::FindPoolByTemplate(&rock);
    pool->gameObject().SetActive(false);
    // Disabling the pool's object takes it off Instances, and both lookups stop finding it, even
    // for a copy that is still out.
    EXPECT_TRUE(VeskPoolGameObject::Instances->empty());
    EXPECT_EQ(VeskPoolGameObject::FindPoolByClone(first), nullptr);

    rb::GameObject* second = VeskPool::Spawn(&rock);
    auto* replacement = VeskPoolGameObject::FindPoolByTemplate(&rock);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, pool);
    EXPECT_NE(second, first);
    // The first copy is still linked to its own (disabled) pool and goes back there.
    VeskPool::Despawn(first);
    // Only the link can lead here, since the lookup by clone no longer sees this pool. The
    // replacement must keep its own count of one.
    EXPECT_EQ(pool->Despawned(), 1);
    EXPECT_EQ(replacement->Spawned(), 1);
}

TEST_F(PoolTest, FindPoolByCloneLooksAtSpawnedCopiesOnly) {
    rb::GameObject* a = VeskPool::Spawn(&rock);
    rb::GameObject* b = VeskPool::Spawn(&rock);
    auto* pool = VeskPoolGameObject::FindPoolByTemplate(&rock);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByClone(a), pool);
    VeskPool::Despawn(b);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByClone(b), nullptr);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByClone(scene.CreateObject("x")), nullptr);
}

TEST_F(PoolTest, PoolableIsFoundOnRequestAndNeverRaisedByThePool) {
    rb::Template tmpl{"Label", [](rb::Scene& s) {
                          auto* g = s.CreateObject("built");
                          g->AddComponent<VeskPoolObject::VeskPoolPoolable>();
                          return g;
                      }};
    auto* poolable = VeskPool::Spawn<VeskPoolObject::VeskPoolPoolable>(&tmpl);
    ASSERT_NE(poolable, nullptr);
    static int raised = 0;
    // The handlers are plain function pointers and cannot capture, hence the static counter. Its
    // initialiser runs once per process, so the reset keeps a repeated run correct.
    raised = 0;
    poolable->OnSpawn.Add(+[] { ++raised; });
    poolable->OnDespawn.Add(+[] { ++raised; });
    VeskPool::Despawn(poolable);
    VeskPool::Spawn(&tmpl);
    EXPECT_EQ(raised, 0);

    // A record built by hand with nothing cached: the first request has to find the component on
    // the object and store it in Poolable.
    VeskPoolGameObject::Clone record{&poolable->gameObject(), {}};
    EXPECT_EQ(record.GetOrCachePoolable(), poolable);
    EXPECT_EQ(record.Poolable.Get(), poolable);
}

// Not a fixture: each launch needs its own engine, one at a time.
TEST(PoolLaunchTest, ANewEngineStartsWithNoPoolsAndNoLinks) {
    rb::Template tmpl = pooltest::MakeTemplate("Rock");
    {
        // The inner scope ends the first engine before the second begins. The statics have entries
        // by then, so the checks below would fail if they were carried over.
        rb::Engine first;
        VeskPool::Spawn(&tmpl);
        ASSERT_EQ(VeskPool::Links.Size(), 1u);
        ASSERT_EQ(VeskPoolGameObject::Instances->size(), 1u);
    }
    rb::Engine second;
    EXPECT_EQ(VeskPool::Links.Size(), 0u);
    EXPECT_TRUE(VeskPoolGameObject::Instances->empty());
    ASSERT_NE(VeskPool::Spawn(&tmpl), nullptr);
    EXPECT_NE(second.scene().Find("Pool (Rock)"), nullptr);
}

}  // namespace
