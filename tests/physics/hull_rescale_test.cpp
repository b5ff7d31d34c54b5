// A trigger polygon that changes scale gets its hull rescaled in place, without a new hull search
// where the shortcut can vouch for the result. Either way, ray casts must find it bit for bit
// where they find a solid twin rebuilt from scratch at every scale.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using rb::Vec2;
using rbtest::PhysicsTest;

uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

constexpr int kRescaledLayer = 8, kRebuiltLayer = 9;

struct Case {
    const char* name;
    std::vector<Vec2> outline;
    Vec2 offset;
    std::vector<Vec2> scales;
    bool searchFree;  // each rescale of the trigger goes without a hull search
};

std::vector<Vec2> Shrinking(float from, float to, int steps) {
    std::vector<Vec2> s;
    for (int i = 0; i <= steps; ++i) {
        const float k = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        s.push_back({k, k});
    }
    return s;
}

// A rock's hull: eight uneven corners, counter-clockwise.
const std::vector<Vec2> kRock = {{0.61f, 0.05f}, {0.44f, 0.47f}, {0.02f, 0.66f}, {-0.41f, 0.43f},
                                 {-0.58f, -0.03f}, {-0.39f, -0.49f}, {0.07f, -0.62f}, {0.47f, -0.38f}};

class HullRescaleTest : public PhysicsTest {
protected:
    // Rays from all round, aimed past the centre by up to half the outline's size, so that
    // every edge and corner gets hit.
    void ExpectSameHits(Vec2 centre, float size, const std::string& at) {
        for (int i = 0; i < 48; ++i) {
            const float angle = static_cast<float>(i) * 0.1309f;
            const Vec2 dir{std::cos(angle), std::sin(angle)};
            const float aside = size * (static_cast<float>(i % 7) - 3.0f) / 6.0f;
            const Vec2 origin{centre.x - dir.x * 4 - dir.y * aside, centre.y - dir.y * 4 + dir.x * aside};
            const rb::RaycastHit2D a = world().Raycast(origin, dir, 10, 1u << kRescaledLayer);
            const rb::RaycastHit2D b = world().Raycast(origin, dir, 10, 1u << kRebuiltLayer);
            const std::string ray = at + ", ray " + std::to_string(i);
            ASSERT_EQ(static_cast<bool>(a), static_cast<bool>(b)) << ray;
            if (!a) continue;
            EXPECT_EQ(Bits(a.point.x), Bits(b.point.x)) << ray;
            EXPECT_EQ(Bits(a.point.y), Bits(b.point.y)) << ray;
            EXPECT_EQ(Bits(a.normal.x), Bits(b.normal.x)) << ray;
            EXPECT_EQ(Bits(a.normal.y), Bits(b.normal.y)) << ray;
            EXPECT_EQ(Bits(a.fraction), Bits(b.fraction)) << ray;
        }
    }
};

TEST_F(HullRescaleTest, RescaledTriggerIsHitWhereARebuiltTwinIs) {
    const Case cases[] = {
        {"rock shrinking", kRock, {0, 0}, Shrinking(0.98f, 0.05f, 40), true},
        {"rock stretched and off centre", kRock, {0.1f, -0.05f}, {{1.3f, 0.6f}, {0.45f, 1.7f}, {2.5f, 2.5f}}, true},
        {"rock turned half round by two negative axes", kRock, {0, 0}, {{-0.8f, -0.8f}, {-0.3f, -0.5f}}, true},
        // An axis-aligned square: two corners tie for the rightmost.
        {"square", {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}, {0, 0}, Shrinking(0.9f, 0.1f, 8), true},
        {"triangle", {{0.0f, 0.7f}, {-0.6f, -0.4f}, {0.6f, -0.35f}}, {0, 0}, Shrinking(1.2f, 0.2f, 10), true},
        // Mirrored: the corners' order turns round, which the shortcut leaves to Box2D.
        {"rock mirrored", kRock, {0, 0}, {{-0.7f, 0.7f}, {0.6f, -0.6f}}, false},
        // A corner a hair off the edge between its neighbours: too close to a line to vouch for.
        {"nearly flat corner", {{0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.500001f}, {-0.5f, 0.5f}, {-0.5f, -0.5f}}, {0, 0},
         Shrinking(0.9f, 0.5f, 4), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rb::GameObject* rescaled = Object("rescaled", {1.25f, -0.5f}, kRescaledLayer);
        rb::GameObject* rebuilt = Object("rebuilt", {1.25f, -0.5f}, kRebuiltLayer);
        for (rb::GameObject* g : {rescaled, rebuilt}) {
            g->SetRotation(37);
            auto* collider = g->AddComponent<rb::PolygonCollider2D>(c.outline);
            collider->SetOffset(c.offset);
            collider->SetIsTrigger(g == rescaled);  // only triggers are rescaled in place
        }
        ExpectSameHits({1.25f, -0.5f}, 1.0f, "at scale 1");
        for (Vec2 s : c.scales) {
            const int64_t before = world().hullSearchCount();
            for (rb::GameObject* g : {rescaled, rebuilt}) g->SetLocalScale({s.x, s.y, 1});
            const float size = std::max(std::fabs(s.x), std::fabs(s.y));
            ExpectSameHits({1.25f, -0.5f}, size, "at scale " + std::to_string(s.x) + " x " + std::to_string(s.y));
            // The twin always searches; the trigger only where the shortcut declines.
            EXPECT_EQ(world().hullSearchCount() - before, c.searchFree ? 1 : 2) << "at scale " << s.x << " x " << s.y;
        }
        engine.scene().Destroy(rescaled);
        engine.scene().Destroy(rebuilt);
        Step();
    }
}

// Scaled down to nothing, a polygon loses its shape on both paths alike, and gets it back.
TEST_F(HullRescaleTest, ShrunkPastUsableAndBack) {
    rb::GameObject* rescaled = Object("rescaled", {0, 0}, kRescaledLayer);
    rb::GameObject* rebuilt = Object("rebuilt", {0, 0}, kRebuiltLayer);
    for (rb::GameObject* g : {rescaled, rebuilt}) {
        auto* collider = g->AddComponent<rb::PolygonCollider2D>(kRock);
        collider->SetIsTrigger(g == rescaled);
    }
    for (float s : {0.5f, 0.004f, 0.0005f, 0.004f, 0.02f, 0.8f}) {
        for (rb::GameObject* g : {rescaled, rebuilt}) g->SetLocalScale({s, s, 1});
        ExpectSameHits({0, 0}, s, "at scale " + std::to_string(s));
        const bool shaped = s > 0.01f;
        EXPECT_EQ(static_cast<bool>(world().Raycast({-5, 0}, {1, 0}, 10, 1u << kRescaledLayer)), shaped) << s;
    }
}

}  // namespace
