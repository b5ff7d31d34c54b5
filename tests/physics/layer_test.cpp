// Named layers, masks and the collision matrix.
#include "physics_fixture.h"
#include "platform/physics/layers.h"

namespace {

using rb::LayerMask;
using rb::RigidbodyType2D;
using rbtest::PhysicsTest;
namespace Layers = rb::PhysicsLayers;

// A plain TEST rather than the PhysicsTest fixture, whose constructor registers kTestLayers: the
// names must first be checked on an engine that has been given no table.
TEST(PhysicsLayerNamesTest, AnEngineNamesOnlyItsOwnLayersAndATableNamesTheRest) {
    {
        // Scoped to this block so that the engine is gone before the second one below is built.
        rb::Engine engine;
        EXPECT_EQ(Layers::NameToLayer("Default"), 0);
        EXPECT_EQ(Layers::NameToLayer("UI"), 1);
        for (int layer = 2; layer < rb::kPhysicsLayerCount; ++layer) EXPECT_EQ(Layers::LayerToName(layer), "") << layer;
        EXPECT_EQ(Layers::NameToLayer("Meteor"), -1);

        EXPECT_TRUE(Layers::Register(rbtest::kTestLayers));
        const int meteor = Layers::NameToLayer("Meteor");
        const int onlyMain = Layers::NameToLayer("OnlyMain");
        EXPECT_EQ(meteor, 2);
        EXPECT_EQ(onlyMain, 5);
        EXPECT_EQ(Layers::LayerToName(meteor), "Meteor");
        EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
        // Asking for the name of a number out of range gives the same empty string as an unnamed
        // layer.
        EXPECT_EQ(Layers::LayerToName(40), "");
        EXPECT_TRUE(Layers::Register(rbtest::kTestLayers)) << "registering the same table again is harmless";

        // A mask holds one bit per layer: Meteor (2) gives 4, OnlyMain (5) gives 32, and both
        // together 36.
        EXPECT_EQ(LayerMask::GetMask("Meteor").value, 1u << meteor);
        EXPECT_EQ(LayerMask::GetMask("Meteor", "OnlyMain").value, (1u << meteor) | (1u << onlyMain));
        EXPECT_EQ(LayerMask::GetMask("Meteor", "Nope").value, 1u << meteor);  // unknown names add nothing
        EXPECT_TRUE(LayerMask::GetMask("OnlyMain").Contains(onlyMain));
        EXPECT_FALSE(LayerMask::GetMask("OnlyMain").Contains(meteor));

        EXPECT_FALSE(Layers::SetLayerName(7, "Meteor"));  // taken by another layer
        EXPECT_TRUE(Layers::SetLayerName(20, "Debris"));
        EXPECT_EQ(Layers::NameToLayer("Debris"), 20);
        // No layer is called "Far", so it is the number 32 that gets this refused.
        EXPECT_FALSE(Layers::SetLayerName(32, "Far"));

        // A table with a clash or a layer out of range: the good rows still count.
        const Layers::NamedLayer mixed[] = {{8, "Meteor"}, {40, "Far"}, {9, "Shield"}};
        // Rows are judged one by one: "Meteor" already belongs to layer 2, 40 is out of range, and
        // "Shield" is still entered although it comes after both. The false result means that some
        // row failed, not that nothing was registered.
        EXPECT_FALSE(Layers::Register(mixed));
        EXPECT_EQ(Layers::NameToLayer("Meteor"), meteor);
        EXPECT_EQ(Layers::LayerToName(8), "");
        EXPECT_EQ(Layers::NameToLayer("Shield"), 9);
    }
    rb::Engine fresh;
    EXPECT_EQ(Layers::NameToLayer("Debris"), -1);
    EXPECT_EQ(Layers::NameToLayer("Meteor"), -1) << "a new engine forgets the table's names too";
    EXPECT_EQ(Layers::NameToLayer("UI"), 1);
}

TEST_F(PhysicsTest, LayersSwitchedOffInTheMatrixNeverTouch) {
    const int meteor = Layers::NameToLayer("Meteor");
    const int laser = Layers::NameToLayer("Laser");
    rb::Physics2D::IgnoreLayerCollision(meteor, meteor);
    EXPECT_TRUE(rb::Physics2D::GetIgnoreLayerCollision(meteor, meteor));
    EXPECT_FALSE(world().GetLayerCollision(meteor, meteor));
    EXPECT_TRUE(world().GetLayerCollision(meteor, laser));

    // Two overlapping meteors stay silent; a beam over both reports with each.
    Circle(Object("m1", {0, 0}, meteor), 0.5f, true);
    // The centres are 0.3 apart and the radii add up to 1, so only the matrix keeps this pair
    // silent.
    Circle(Object("m2", {0.3f, 0}, meteor), 0.5f, true);
    Listen(rb::CurrentScene().Find("m1"));
    Listen(rb::CurrentScene().Find("m2"));
    Step(2);
    EXPECT_TRUE(log.empty());
    auto* beam = Object("beam", {0.15f, 0}, laser);
    // Spans x from 0.05 to 0.25, inside both circles. The beam has no listener of its own, hence
    // two lines in the log and not four.
    Box(beam, {0.2f, 3}, true);
    Step();
    EXPECT_EQ(Count("m1 enter beam"), 1);
    EXPECT_EQ(Count("m2 enter beam"), 1);
    EXPECT_EQ(log.size(), 2u);

    // Turning a pair of layers off ends the pairs between them at the next step.
    log.clear();
    // Nothing moves here, so the exits come from the matrix change alone.
    rb::Physics2D::IgnoreLayerCollision(meteor, laser);
    Step();
    EXPECT_EQ(Count("m1 exit beam"), 1);
    EXPECT_EQ(Count("m2 exit beam"), 1);
    EXPECT_EQ(world().triggerPairCount(), 0u);
}

TEST_F(PhysicsTest, ChangingAnObjectsLayerRefiltersItsPairs) {
    const int meteor = Layers::NameToLayer("Meteor");
    const int bonus = Layers::NameToLayer("Bonus");
    world().SetLayerCollision(meteor, bonus, false);
    auto* a = Object("a", {0, 0}, meteor);
    Circle(a, 0.5f, true);
    Listen(a);
    auto* b = Object("b", {0.2f, 0}, meteor);
    Circle(b, 0.5f, true);
    Step();
    // Only a listens, so the pair logs one line.
    EXPECT_EQ(log.size(), 1u);  // meteor with meteor: on by default
    b->SetLayer(bonus);
    Step();
    EXPECT_EQ(Count("a exit b"), 1);
    b->SetLayer(meteor);
    Step();
    // The log is not cleared in this test, so the count of 2 is the first enter plus the one after
    // b's return to its old layer.
    EXPECT_EQ(Count("a enter b"), 2);
}

TEST_F(PhysicsTest, SolidBodiesOnLayersSwitchedOffPassThroughEachOther) {
    const int meteor = Layers::NameToLayer("Meteor");
    const int bonus = Layers::NameToLayer("Bonus");
    world().SetLayerCollision(meteor, bonus, false);
    // Sends a and b at each other and returns where a ends up. Both runs share one world, so the
    // pair is destroyed and a step taken before the next pair is placed on the same spots.
    auto run = [&](int layerB) {
        auto* a = Object("a", {-2, 0}, meteor);
        Circle(a, 0.5f, false);
        Body(a, RigidbodyType2D::Dynamic)->SetVelocity({3, 0});
        auto* b = Object("b", {2, 0}, layerB);
        Circle(b, 0.5f, false);
        Body(b, RigidbodyType2D::Dynamic)->SetVelocity({-3, 0});
        Step(90);
        const float ax = a->position().x;
        rb::Destroy(a);
        rb::Destroy(b);
        Step();
        return ax;
    };
    // The circles touch when a is near -0.5, so a bounce leaves it on the negative side.
    EXPECT_LT(run(meteor), 0.0f);  // they meet at the middle and bounce back
    // Past 2 means that a has gone beyond the place where b started.
    EXPECT_GT(run(bonus), 2.0f);   // they fly through each other
}

}  // namespace
