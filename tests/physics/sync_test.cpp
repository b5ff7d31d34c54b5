// What reaches Box2D when: queries bring only what they can hit up to date, the step brings
// everything, and nothing moved by a parent or left behind by a query is lost on the way.
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace {

using rb::LayerMask;
using rb::Vec2;
using rbtest::PhysicsTest;
namespace Physics2D = rb::Physics2D;

// The beam's arrangement: a rock on "Meteor", and an end cap (a trigger on "Laser", no body)
// under a turning gun, moved to the hit point after each cast.
class SyncTest : public PhysicsTest {
protected:
    int meteor = rb::PhysicsLayers::NameToLayer("Meteor");
    int laser = rb::PhysicsLayers::NameToLayer("Laser");
    uint32_t meteorMask = LayerMask::GetMask("Meteor");
    uint32_t laserMask = LayerMask::GetMask("Laser");
    rb::GameObject* rock = nullptr;
    rb::GameObject* gun = nullptr;
    rb::GameObject* cap = nullptr;

    void SetUp() override {
        rock = Object("rock", {0, 5}, meteor);
        Circle(rock, 0.5f, true);
        Listen(rock);
        gun = Object("gun", {0, 0});
        cap = engine.scene().CreateObject("cap", gun);
        cap->SetLayer(laser);
        cap->SetLocalPosition({0, -20, 0});
        Circle(cap, 0.2f, true);
        Step();
    }
};

TEST_F(SyncTest, CapLeftOutOfAMeteorCastIsSeenByTheNextCastThatCanHitItAndByTheStep) {
    cap->SetPosition({0, 4.6f, 0});
    // The rock's cast does not look at the cap, and must not make a later cast miss it.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask).collider.Get(), rock->GetComponent<rb::Collider2D>());
    rb::RaycastHit2D onCap = Physics2D::Raycast({0, 0}, {0, 1}, 17, laserMask);
    ASSERT_TRUE(onCap);
    EXPECT_NEAR(onCap.distance, 4.4f, 1e-4f);
    EXPECT_TRUE(log.empty());
    Step();
    EXPECT_EQ(Count("rock enter cap"), 1);

    // Away again, with only meteor casts (and casts that skip triggers) before the step.
    cap->SetPosition({0, -5, 0});
    EXPECT_TRUE(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask));
    world().queriesHitTriggers = false;
    EXPECT_FALSE(Physics2D::Raycast({0, -10}, {0, 1}, 17, laserMask));
    EXPECT_EQ(Physics2D::OverlapPoint({0, -5}, laserMask), nullptr);
    world().queriesHitTriggers = true;
    EXPECT_EQ(Physics2D::OverlapPoint({0, -5}, laserMask), cap->GetComponent<rb::Collider2D>());
    Step();
    EXPECT_EQ(Count("rock exit cap"), 1);
}

TEST_F(SyncTest, CollidersMovedOnlyByTheirParentReachCastsAndTriggers) {
    // The rock's collider on a child of a moving root, as meteors are built; nothing on the child
    // itself changes.
    rb::GameObject* root = Object("root", {10, 0});
    rb::GameObject* child = engine.scene().CreateObject("child", root);
    child->SetLayer(meteor);
    child->SetLocalPosition({0, 3, 0});
    auto* stone = Circle(child, 0.5f, true);
    Listen(child);
    Step();
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}, 4, meteorMask));
    root->SetPosition({0, 0, 0});
    rb::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {0, 1}, 4, meteorMask);
    EXPECT_EQ(hit.collider.Get(), stone);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    // The cap turns with its gun: a quarter turn takes it from below the gun to its right, onto
    // the child, with no cast in between that could see it.
    cap->SetLocalPosition({0, -3, 0});
    Step();
    EXPECT_EQ(Count("child enter cap"), 0);
    gun->SetRotation(90);
    EXPECT_NEAR(cap->position().x, 3.0f, 1e-4f);
    root->SetPosition({3, -3, 0});
    EXPECT_TRUE(Physics2D::Raycast({3, -10}, {0, 1}, 17, meteorMask));
    Step();
    EXPECT_EQ(Count("child enter cap"), 1);
    EXPECT_EQ(Count("rock enter cap"), 0);
}

// A rock of one piece that only grows or shrinks (as meteors do while mined) has its shape
// changed in place: casts and triggers must see the new size at once, also where only the new
// size reaches.
TEST_F(SyncTest, ARockThatOnlyChangesSizeIsHitAndTouchedAtItsNewSize) {
    const Vec2 square[] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    rb::GameObject* stone = Object("stone", {0, 5}, meteor);
    stone->AddComponent<rb::PolygonCollider2D>(square)->SetIsTrigger(true);
    Listen(stone);
    cap->SetPosition({0, 3.6f, 0});  // below the stone, out of its reach until it grows
    Step();
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask).distance, 4.5f, 1e-4f);
    EXPECT_EQ(Count("stone enter cap"), 0);
    for (float scale : {1.5f, 2.0f, 3.0f}) {
        stone->SetLocalScale({scale, scale, 1});
        EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask).distance, 5 - 0.5f * scale, 1e-4f) << scale;
        Step();
    }
    EXPECT_EQ(Count("stone enter cap"), 1);
    stone->SetLocalScale({1, 1, 1});
    Step();
    EXPECT_EQ(Count("stone exit cap"), 1);
    EXPECT_NEAR(Physics2D::Raycast({0, 0}, {0, 1}, 17, meteorMask).distance, 4.5f, 1e-4f);
}

// A trigger skips its broad-phase query when nothing on the layers it touches could be reported
// by it (solid colliders, or triggers with a larger id). Whatever order the objects were made
// in, every overlapping pair must still report once.
TEST_F(PhysicsTest, TriggerPairsReportWhateverOrderTheCollidersWereMadeIn) {
    const int meteor = rb::PhysicsLayers::NameToLayer("Meteor");
    const int laser = rb::PhysicsLayers::NameToLayer("Laser");
    world().SetLayerCollision(meteor, meteor, false);
    world().SetLayerCollision(laser, laser, false);
    // "rock" overlaps "near"; "far" is on the same layer as "near" and touches nothing.
    struct Piece {
        const char* name;
        Vec2 at;
        int layer;
    };
    const Piece pieces[] = {{"rock", {0, 0}, meteor}, {"near", {0.3f, 0}, laser}, {"far", {9, 0}, laser}};
    int orders[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (bool nearSolid : {false, true}) {
        for (auto& order : orders) {
            std::vector<rb::GameObject*> made;
            for (int k : order) {
                const Piece& p = pieces[k];
                rb::GameObject* g = Object(p.name, p.at, p.layer);
                Circle(g, 0.5f, !(nearSolid && k == 1));
                Listen(g);
                made.push_back(g);
            }
            const std::string what = std::string(nearSolid ? "solid" : "trigger") + " near, made in order " +
                                     std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
            log.clear();
            Step();
            EXPECT_EQ(Count("rock enter near"), 1) << what;
            EXPECT_EQ(Count("near enter rock"), 1) << what;
            EXPECT_EQ(log.size(), 2u) << what;
            rb::CurrentScene().Find("near")->SetPosition({0, 5, 0});
            Step();
            EXPECT_EQ(Count("rock exit near"), 1) << what;
            EXPECT_EQ(Count("near exit rock"), 1) << what;
            EXPECT_EQ(log.size(), 4u) << what;
            for (rb::GameObject* g : made) engine.scene().Destroy(g);
            Step();
        }
    }
}

}  // namespace
