// A busy world allocates nothing once warmed up: 200 bodies in contact, static triggers, meteor-like
// triggers flown by their transforms, objects switched on and off, and three ray casts a frame.
#include <array>
#include <atomic>
#include <cmath>

#include "app/alloc_counter.h"
#include "physics_fixture.h"
#include "platform/physics/layers.h"

#if defined(__SANITIZE_ADDRESS__)
// Box2D allocates through malloc, which the operator-new counter cannot see; the sanitizer's
// hooks see every malloc in the process.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));
namespace {
std::atomic<uint64_t> g_mallocs{0};
void CountMalloc(const volatile void*, std::size_t) { g_mallocs.fetch_add(1, std::memory_order_relaxed); }
void IgnoreFree(const volatile void*) {}
}  // namespace
#define RB_COUNTS_MALLOC 1
#endif

namespace {

using rb::Vec2;
using rbtest::PhysicsTest;

// Gives its body a fresh shove now and then so that contacts keep forming and breaking.
class Shover : public rb::Component {
public:
    void FixedUpdate() override {
        if (++steps_ % 45 != 0) return;
        auto* body = gameObject().GetComponent<rb::Rigidbody2D>();
        body->AddForce({rb::Rand::Range(-1.0f, 1.0f), rb::Rand::Range(-1.0f, 1.0f)}, rb::ForceMode2D::Impulse);
    }

private:
    int steps_ = 0;
};

// Flies in a circle by its transform, as meteors fly.
class Orbiter : public rb::Component {
public:
    float phase = 0;
    void Update() override {
        phase += rb::Time::deltaTime();
        gameObject().SetPosition({6 * std::cos(phase), 6 * std::sin(phase), 0});
    }
};

class Counter : public rb::Component {
public:
    void OnTriggerEnter(rb::Collider2D&) override { ++enters; }
    void OnTriggerExit(rb::Collider2D&) override { ++exits; }
    int enters = 0, exits = 0;
};

// Three beams casting every late frame into a one-entry buffer.
class Caster : public rb::Component {
public:
    void LateUpdate() override {
        const uint32_t mask = rb::LayerMask::GetMask("Meteor", "Default");
        for (int i = 0; i < 3; ++i) {
            const float a = 1.2f + 0.3f * static_cast<float>(i);
            hits += rb::Physics2D::RaycastNonAlloc({0, -9}, {std::cos(a), std::sin(a)}, buffer, 17, mask);
        }
    }
    std::array<rb::RaycastHit2D, 1> buffer;
    int hits = 0;
};

TEST_F(PhysicsTest, BusyWorldAllocatesNothingPerStep) {
    const int meteor = rb::PhysicsLayers::NameToLayer("Meteor");
    world().SetLayerCollision(meteor, meteor, false);
    const Vec2 walls[4][2] = {{{0, -10}, {21, 1}}, {{0, 10}, {21, 1}}, {{-10, 0}, {1, 21}}, {{10, 0}, {1, 21}}};
    for (auto& w : walls) Box(Object("wall", w[0]), w[1], false);
    Counter* counter = nullptr;
    for (int i = 0; i < 200; ++i) {
        auto* g = Object("ball", {-9 + 0.9f * static_cast<float>(i % 20), -9 + 0.9f * static_cast<float>(i / 20)});
        Circle(g, 0.3f, false);
        Body(g, rb::RigidbodyType2D::Dynamic)->SetVelocity({rb::Rand::Range(-3.0f, 3.0f), rb::Rand::Range(-3.0f, 3.0f)});
        g->AddComponent<Shover>();
    }
    for (int i = 0; i < 10; ++i) {
        auto* zone = Object("zone", {-8 + 1.8f * static_cast<float>(i), 0});
        Circle(zone, 0.8f, true);
        auto* c = zone->AddComponent<Counter>();
        if (!counter) counter = c;
    }
    std::vector<rb::GameObject*> meteors;
    const Vec2 outline[] = {{-0.5f, -0.4f}, {0.4f, -0.5f}, {0.6f, 0.1f}, {0.1f, 0.6f}, {-0.3f, 0.5f}, {-0.1f, 0.1f}};
    for (int i = 0; i < 30; ++i) {
        auto* m = Object("meteor", {0, 0}, meteor);
        m->AddComponent<rb::PolygonCollider2D>(outline)->SetIsTrigger(true);
        m->AddComponent<Orbiter>()->phase = 0.2f * static_cast<float>(i);
        meteors.push_back(m);
    }
    auto* caster = Object("gun", {0, -9})->AddComponent<Caster>();

    int frame = 0;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i, ++frame) {
            // Pooled objects go in and out of play all the time.
            if (frame % 7 == 0) {
                rb::GameObject* m = meteors[static_cast<std::size_t>(frame / 7 % 30)];
                m->SetActive(!m->activeSelf());
            }
            Step();
        }
    };
    run(900);
    const uint64_t news = rb::alloc::Count();
#ifdef RB_COUNTS_MALLOC
    static bool installed = false;
    if (!installed) installed = __sanitizer_install_malloc_and_free_hooks(CountMalloc, IgnoreFree) != 0;
    const uint64_t mallocs = g_mallocs.load();
#endif
    const int entersBefore = counter->enters;
    const int hitsBefore = caster->hits;
    run(900);
    EXPECT_EQ(rb::alloc::Count() - news, 0u);
#ifdef RB_COUNTS_MALLOC
    EXPECT_TRUE(installed);
    EXPECT_EQ(g_mallocs.load() - mallocs, 0u);
#endif
    // The world really was busy while we counted.
    EXPECT_GT(world().bodyCount(), 199u);
    EXPECT_GT(counter->enters, entersBefore);
    EXPECT_GT(caster->hits, hitsBefore + 900);
    EXPECT_GT(world().triggerPairCount(), 0u);
}

}  // namespace
