// A world of a few dozen colliders answers ray casts and the trigger pass by walking its own
// table at poses it keeps itself, and leaves the bodies of triggers behind in Box2D until Box2D
// is asked; a larger world asks Box2D's broad phase. Both must give the same answers to the bit:
// the same game of turning beams, spinning and shrinking rocks and a bonus is played in a small
// world, in one padded past the limit with far-away colliders, and in one that grows past it and
// shrinks back half way, and every hit, trigger call and overlap answer is written down.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using rb::GameObject;
using rb::Vec2;
using rb::Vec3;

struct Lcg {
    uint32_t s = 2024;
    float Next() {  // in [0, 1)
        s = s * 1664525u + 1013904223u;
        return static_cast<float>(s >> 8) / static_cast<float>(1u << 24);
    }
    float In(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

std::string Bits(float f) {
    char b[16];
    std::snprintf(b, sizeof b, "%08x", std::bit_cast<uint32_t>(f));
    return b;
}

enum class Padding { None, Always, Midway };

struct Played {
    std::vector<std::string> trace;
    int hits = 0, enters = 0, overlaps = 0;
};

constexpr int kRocks = 7;
constexpr int kGuns = 3;
constexpr int kFrames = 700;
constexpr int kPadding = static_cast<int>(rb::PhysicsWorld::kWalkedWorldLimit) + 6;  // past the limit with everything else

Played Play(Padding padding) {
    rb::Engine engine;
    rb::PhysicsLayers::Register(rbtest::kTestLayers);
    const int meteor = rb::PhysicsLayers::NameToLayer("Meteor");
    const int laser = rb::PhysicsLayers::NameToLayer("Laser");
    const int onlyMain = rb::PhysicsLayers::NameToLayer("OnlyMain");
    const int bonusLayer = rb::PhysicsLayers::NameToLayer("Bonus");
    rb::Physics2D::IgnoreLayerCollision(meteor, meteor);
    const uint32_t rayMask = rb::LayerMask::GetMask("Meteor", "OnlyMain");
    rb::Scene& scene = engine.scene();
    std::vector<std::string> log;
    Played out;
    Lcg rng;

    auto object = [&](const std::string& name, Vec2 at, int layer, GameObject* parent = nullptr) {
        GameObject* g = scene.CreateObject(name, parent);
        if (parent) g->SetLocalPosition({at.x, at.y, 0});
        else g->SetPosition({at.x, at.y, 0});
        g->SetLayer(layer);
        g->AddComponent<rbtest::TriggerLog>(&log);
        return g;
    };

    // Rocks: a kinematic root drifting down, a spinning hull on a child, as meteors are built.
    std::vector<GameObject*> roots, hulls;
    std::vector<float> spins;
    for (int i = 0; i < kRocks; ++i) {
        GameObject* root = object("root" + std::to_string(i), {rng.In(-6, 6), rng.In(-4, 10)}, 0);
        auto* body = root->AddComponent<rb::Rigidbody2D>();
        body->SetBodyType(rb::RigidbodyType2D::Kinematic);
        body->SetVelocity({rng.In(-0.5f, 0.5f), rng.In(-2.5f, -0.5f)});
        GameObject* hull = object("rock" + std::to_string(i), {0, 0}, meteor, root);
        std::vector<Vec2> outline;
        float a = 0;
        const int corners = 5 + i % 3;
        for (int k = 0; k < corners; ++k) {
            a += rng.In(0.6f, 1.2f) * 6.2831853f / static_cast<float>(corners);
            const float r = rng.In(0.5f, 1.1f);
            outline.push_back({r * std::cos(a), r * std::sin(a)});
        }
        hull->AddComponent<rb::PolygonCollider2D>(std::span<const Vec2>(outline))->SetIsTrigger(true);
        roots.push_back(root);
        hulls.push_back(hull);
        spins.push_back(rng.In(-7, 7));
    }
    // Guns sweeping their beams; each beam's end cap sits at the hit point or rests out of reach.
    std::vector<GameObject*> guns, caps;
    for (int i = 0; i < kGuns; ++i) {
        GameObject* gun = object("gun" + std::to_string(i), {-4.0f + 4.0f * static_cast<float>(i), -8}, 0);
        GameObject* cap = object("cap" + std::to_string(i), {0, 9}, laser, gun);
        cap->AddComponent<rb::CircleCollider2D>(0.3f)->SetIsTrigger(true);
        guns.push_back(gun);
        caps.push_back(cap);
    }
    GameObject* bonus = object("bonus", {0, 2}, onlyMain);
    bonus->AddComponent<rb::BoxCollider2D>(Vec2{1.2f, 0.8f})->SetIsTrigger(true);
    GameObject* wall = object("wall", {7, 0}, 0);
    wall->AddComponent<rb::BoxCollider2D>(Vec2{1, 30});

    std::vector<GameObject*> pads;
    auto pad = [&] {
        for (int i = 0; i < kPadding; ++i) {
            GameObject* g = scene.CreateObject("pad" + std::to_string(i));
            g->SetPosition({1000.0f + 3.0f * static_cast<float>(i), 1000, 0});
            g->SetLayer(bonusLayer);
            g->AddComponent<rb::CircleCollider2D>(0.5f);
            pads.push_back(g);
        }
    };
    if (padding == Padding::Always) pad();

    auto note = [&](const std::string& line) { out.trace.push_back(line); };
    for (int frame = 0; frame < kFrames; ++frame) {
        if (padding == Padding::Midway && frame == 200) pad();
        if (padding == Padding::Midway && frame == 450) {
            for (GameObject* g : pads) scene.Destroy(g);
            pads.clear();
        }
        // Update: hulls spin, shrink as if mined and grow back, rocks leaving at the bottom come back on top.
        for (int i = 0; i < kRocks; ++i) {
            hulls[i]->SetLocalRotation(hulls[i]->localRotation() + spins[i]);
            const int phase = (frame / 40 + i) % 5;
            if (phase == 0 || phase == 2) {
                const float f = phase == 0 ? 0.985f : 1.015f;
                const Vec3 s = hulls[i]->localScale();
                hulls[i]->SetLocalScale({s.x * f, s.y * f, 1});
            }
            if (roots[i]->position().y < -11) roots[i]->SetPosition({rng.In(-6, 6), 11, 0});
        }
        bonus->SetPosition({3 * std::sin(0.013f * static_cast<float>(frame)), 2, 0});
        // Late update: every beam casts along its gun and puts its cap at the hit.
        for (int i = 0; i < kGuns; ++i) {
            guns[i]->SetRotation(40 * std::sin(0.021f * static_cast<float>(frame) + static_cast<float>(i)));
            const Vec3 p = guns[i]->position();
            const rb::RaycastHit2D hit = rb::Physics2D::Raycast({p.x, p.y}, guns[i]->up(), 17, rayMask);
            if (hit) {
                ++out.hits;
                note("hit " + std::to_string(frame) + " " + hit.collider->gameObject().Name() + " " +
                     Bits(hit.point.x) + Bits(hit.point.y) + Bits(hit.normal.x) + Bits(hit.normal.y) +
                     Bits(hit.fraction) + Bits(hit.distance));
                caps[i]->SetPosition({hit.point.x, hit.point.y, 0});
            } else {
                caps[i]->SetLocalPosition({0, 9, 0});
            }
        }
        if (frame % 9 == 0) {
            rb::RaycastHit2D all[4];
            const int n = rb::Physics2D::RaycastNonAlloc({-8, 0.5f}, {1, 0.05f}, all, 30, rb::kAllLayers);
            std::string line = "sweep " + std::to_string(frame);
            for (int k = 0; k < n; ++k) line += " " + all[k].collider->gameObject().Name() + Bits(all[k].fraction);
            note(line);
        }
        if (frame % 7 == 0) {
            // Which of several overlapping colliders a one-answer query names depends on the
            // broad phase's shape, which the padding changes: sets and yes/no answers only.
            GameObject* hull = hulls[static_cast<std::size_t>(frame / 7) % kRocks];
            const Vec3 p = hull->position();
            const Vec2 probe{p.x + 0.1f, p.y};
            rb::Collider2D* inside = rb::Physics2D::OverlapPoint(probe, rb::kAllLayers);
            std::string line = "overlap " + std::to_string(frame) + (inside ? " in" : " -");
            if (inside) line += inside->OverlapPoint(probe) ? " sure" : " wrong";
            rb::Collider2D* near[8] = {};
            const int n = rb::PhysicsWorld::Get().OverlapCircleNonAlloc({p.x, p.y - 1}, 0.4f, near, rb::kAllLayers);
            std::vector<std::string> names;
            for (int k = 0; k < n; ++k) names.push_back(near[k]->gameObject().Name());
            std::sort(names.begin(), names.end());
            for (const std::string& name : names) line += " " + name;
            line += hull->GetComponent<rb::Collider2D>()->OverlapPoint({p.x + 0.05f, p.y + 0.05f}) ? " own" : " out";
            out.overlaps += inside != nullptr;
            note(line);
        }
        engine.Step(0.0285f);
        for (const std::string& l : log) {
            out.enters += l.find(" enter ") != std::string::npos;
            note(std::to_string(frame) + " " + l);
        }
        log.clear();
    }
    return out;
}

TEST(SmallWorldTest, WalkedWorldAnswersAsTheBroadPhaseDoesToTheBit) {
    const Played small = Play(Padding::None);
    // Not a quiet game: beams hit, triggers begin and end, points fall inside rocks.
    EXPECT_GT(small.hits, 500);
    EXPECT_GT(small.enters, 20);
    EXPECT_GT(small.overlaps, 10);
    for (Padding padding : {Padding::Always, Padding::Midway}) {
        const Played other = Play(padding);
        ASSERT_EQ(other.trace.size(), small.trace.size()) << "padding " << static_cast<int>(padding);
        for (std::size_t i = 0; i < small.trace.size(); ++i)
            ASSERT_EQ(other.trace[i], small.trace[i]) << "padding " << static_cast<int>(padding) << ", line " << i;
    }
}

}  // namespace
