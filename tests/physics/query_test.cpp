// Ray casts and overlap queries: distance, mask, closest hit, shapes, scale and triggers.
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/layers.h"

namespace {

using rb::LayerMask;
using rb::RaycastHit2D;
using rb::Vec2;
using rbtest::PhysicsTest;
namespace Physics2D = rb::Physics2D;

class Physics2DRaycastTest : public PhysicsTest {
protected:
    int meteor = rb::PhysicsLayers::NameToLayer("Meteor");
    int onlyMain = rb::PhysicsLayers::NameToLayer("OnlyMain");
    uint32_t meteorMask = LayerMask::GetMask("Meteor");
    uint32_t bothMask = LayerMask::GetMask("Meteor", "OnlyMain");
    rb::Collider2D* rock = nullptr;    // a meteor, circle of radius 0.5 at (0, 5)
    rb::Collider2D* shield = nullptr;  // a bonus only the main beam may hit, box at (0, 3)

    void SetUp() override {
        rock = Circle(Object("rock", {0, 5}, meteor), 0.5f, true);
        shield = Box(Object("shield", {0, 3}, onlyMain), {1, 1}, true);
    }
};

TEST_F(Physics2DRaycastTest, NearerObjectOnAMaskedOutLayerIsSkipped) {
    RaycastHit2D side = Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask);
    ASSERT_TRUE(side);
    EXPECT_EQ(side.collider.Get(), rock);
    EXPECT_NEAR(side.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(side.fraction, 4.5f / 17, 1e-5f);
    EXPECT_NEAR(side.point.y, 4.5f, 1e-4f);
    EXPECT_NEAR(side.point.x, 0.0f, 1e-5f);
    EXPECT_NEAR(side.normal.y, -1.0f, 1e-5f);

    RaycastHit2D main = Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask);
    ASSERT_TRUE(main);
    EXPECT_EQ(main.collider.Get(), shield);
    EXPECT_NEAR(main.distance, 2.5f, 1e-4f);

    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 17, LayerMask::GetMask("Laser")));
    // The direction need not be a unit vector.
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 40}, 17, meteorMask).distance, 4.5f, 1e-4f);
}

TEST_F(Physics2DRaycastTest, MaximumDistanceCutsTheRay) {
    struct Case {
        float maxDistance;
        bool hit;
    };
    for (Case c : {Case{4.4f, false}, Case{4.6f, true}, Case{17, true}, Case{rb::kInfiniteDistance, true},
                   Case{0, false}, Case{-3, false}}) {
        EXPECT_EQ(static_cast<bool>(Physics2D::Raycast({0, 0}, {0, 1}, c.maxDistance, meteorMask)), c.hit)
            << "max distance " << c.maxDistance;
    }
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 17, meteorMask));  // no direction
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, -1}, 17, rb::kAllLayers));
}

TEST_F(Physics2DRaycastTest, OneEntryBufferTakesTheClosestAndLongerBuffersAreSorted) {
    auto* far = Circle(Object("far", {0, 9}, meteor), 0.5f, false);
    RaycastHit2D one[1];
    one[0].distance = 99;  // stale data from an earlier cast must not survive
    EXPECT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {0, 1}, one, 17, bothMask), 1);
    EXPECT_EQ(one[0].collider.Get(), shield);

    RaycastHit2D four[4];
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {0, 1}, four, 17, bothMask), 3);
    EXPECT_EQ(four[0].collider.Get(), shield);
    EXPECT_EQ(four[1].collider.Get(), rock);
    EXPECT_EQ(four[2].collider.Get(), far);
    EXPECT_FALSE(four[3]);
    EXPECT_NEAR(four[2].distance, 8.5f, 1e-4f);

    RaycastHit2D two[2];
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 0}, {0, 1}, two, 17, bothMask), 2);
    EXPECT_EQ(two[1].collider.Get(), rock);
}

TEST_F(Physics2DRaycastTest, TriggersAreHitUnlessTurnedOffAndAbsentCollidersAreNot) {
    world().queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask));
    world().queriesHitTriggers = true;
    shield->gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask).collider.Get(), rock);
    rock->SetEnabled(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask));
}

TEST_F(Physics2DRaycastTest, SeesObjectsWhereUpdatePutThemAndHitsFollowScaleAndRotation) {
    // Moved after the last step, as meteors move in Update before the beam casts in LateUpdate.
    rock->gameObject().SetPosition({0, 7, 0});
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask).distance, 6.5f, 1e-4f);
    rock->gameObject().SetLocalScale({3, 1, 1});  // a circle grows with the larger axis
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask).distance, 5.5f, 1e-4f);
    // A unit box scaled by 2 and turned 45 degrees points a corner down, sqrt(2) below its centre.
    auto& s = shield->gameObject();
    s.SetLocalScale({2, 2, 1});
    s.SetRotation(45);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask).distance, 3.0f - std::sqrt(2.0f), 1e-3f);
    // Scaled down to nothing it has no shape, and it comes back when it grows.
    s.SetLocalScale({0, 0, 1});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask).collider.Get(), rock);
    s.SetLocalScale({1, 1, 1});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask).collider.Get(), shield);
    // Offsets scale with the object too.
    shield->SetOffset({0, 1});
    s.SetRotation(0);
    s.SetLocalScale({1, 2, 1});
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, bothMask).distance, 3.0f + 2.0f - 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ConcaveOutlineIsHitOnlyWhereItHasMaterial) {
    // A U open at the top: a ray down the notch passes, one down an arm stops on it.
    const Vec2 u[] = {{-1.5f, 0}, {1.5f, 0}, {1.5f, 2}, {0.5f, 2}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 2}, {-1.5f, 2}};
    auto* g = Object("u", {0, 0});
    auto* poly = g->AddComponent<rb::PolygonCollider2D>(u);
    EXPECT_GE(poly->pieces().size(), 2u);
    RaycastHit2D notch = Physics2D::Raycast({0, 5}, {0, -1}, 10);
    ASSERT_TRUE(notch);
    EXPECT_NEAR(notch.point.y, 1.0f, 1e-3f);
    RaycastHit2D arm = Physics2D::Raycast({1, 5}, {0, -1}, 10);
    ASSERT_TRUE(arm);
    EXPECT_NEAR(arm.point.y, 2.0f, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 1.5f}), poly);
    EXPECT_TRUE(poly->OverlapPoint({-1, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({0, 1.5f}));
}

TEST_F(Physics2DRaycastTest, OverlapQueriesHonourTheMask) {
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}), rock);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}, LayerMask::GetMask("OnlyMain")), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 4}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4}, 0.6f, meteorMask), rock);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 4}, 0.4f, meteorMask), nullptr);
    rb::Collider2D* found[4] = {};
    EXPECT_EQ(world().OverlapCircleNonAlloc({0, 4}, 0.6f, found, bothMask), 2);
}

}  // namespace
