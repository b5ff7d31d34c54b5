// The two shortcuts every frame leans on: finding a component by class without dynamic_cast, and
// a world pose kept until something up the chain moves.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/core/engine.h"

namespace rb {
namespace {

class Base : public Component {};
class Derived : public Base {};
class Leaf final : public Base {};
class OtherLeaf final : public Component {};
struct Listener {
    virtual ~Listener() = default;
};
class LeafListener final : public Component, public Listener {};

TEST(ComponentLookupTest, FinalClassesAreFoundByTheirOwnKeyAndBasesStillByCast) {
    Engine engine;
    GameObject* g = engine.scene().CreateObject("g");
    auto* derived = g->AddComponent<Derived>();
    auto* leaf = g->AddComponent<Leaf>();
    auto* listener = g->AddComponent<LeafListener>();

    EXPECT_EQ(g->GetComponent<Leaf>(), leaf);
    EXPECT_EQ(g->GetComponent<LeafListener>(), listener);
    EXPECT_EQ(g->GetComponent<OtherLeaf>(), nullptr);  // a final class nobody added
    EXPECT_EQ(g->GetComponent<Base>(), derived);       // first in order, through a base
    EXPECT_EQ(g->GetComponent<Listener>(), static_cast<Listener*>(listener));  // a side cast

    Component* asComponent = leaf;
    EXPECT_EQ(asComponent->As<Leaf>(), leaf);
    EXPECT_EQ(asComponent->As<OtherLeaf>(), nullptr);
    EXPECT_EQ(asComponent->As<Base>(), static_cast<Base*>(leaf));
    EXPECT_EQ(static_cast<Component*>(derived)->As<Leaf>(), nullptr);

    // A component on its way out is not found any more, by key or by cast.
    engine.scene().Destroy(leaf);
    EXPECT_EQ(g->GetComponent<Leaf>(), nullptr);
    auto* second = g->AddComponent<Leaf>();
    EXPECT_EQ(g->GetComponent<Leaf>(), second);
}

void ExpectPose(const GameObject& g, Vec3 worldPoint, Vec3 local) {
    const Vec3 p = g.TransformPoint(local);
    EXPECT_NEAR(p.x, worldPoint.x, 1e-5f);
    EXPECT_NEAR(p.y, worldPoint.y, 1e-5f);
}

TEST(WorldPoseTest, AKeptPoseFollowsEveryChangeUpTheChain) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* top = scene.CreateObject("top");
    GameObject* mid = scene.CreateObject("mid");
    GameObject* leaf = scene.CreateObject("leaf");
    mid->SetParent(top, false);
    leaf->SetParent(mid, false);
    leaf->SetLocalPosition({1, 0, 0});
    ExpectPose(*leaf, {1, 0, 0}, {});  // asked once: now kept

    struct Step {
        const char* what;
        void (*change)(GameObject* top, GameObject* mid, GameObject* leaf, GameObject* other);
        Vec3 expected;  // leaf's origin in the world afterwards
    };
    GameObject* other = scene.CreateObject("other");
    other->SetPosition({0, 10, 0});
    const Step steps[] = {
        {"grandparent moves", [](GameObject* t, GameObject*, GameObject*, GameObject*) { t->SetPosition({5, 0, 0}); },
         {6, 0, 0}},
        {"parent turns 90", [](GameObject*, GameObject* m, GameObject*, GameObject*) { m->SetLocalRotation(90); },
         {5, 1, 0}},
        {"grandparent scales", [](GameObject* t, GameObject*, GameObject*, GameObject*) { t->SetLocalScale({2, 2, 1}); },
         {5, 2, 0}},
        {"leaf itself moves", [](GameObject*, GameObject*, GameObject* l, GameObject*) { l->SetLocalPosition({2, 0, 0}); },
         {5, 4, 0}},
        {"parent changes parent", [](GameObject*, GameObject* m, GameObject*, GameObject* o) { m->SetParent(o, false); },
         {0, 12, 0}},
        {"new grandparent moves", [](GameObject*, GameObject*, GameObject*, GameObject* o) { o->SetPosition({0, 0, 0}); },
         {0, 2, 0}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(top, mid, leaf, other);
        ExpectPose(*leaf, s.expected, {});
        const Vec3 p = leaf->position();
        EXPECT_NEAR(p.x, s.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, s.expected.y, 1e-5f);
    }
}

// Poses are asked for in any order: a parent brought up to date on its own, or a child asked for
// between two moves of its grandparent, must not leave anything below it with an old pose or an
// old version.
TEST(WorldPoseTest, AskingPartOfAChainKeepsTheRestCurrent) {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject* top = scene.CreateObject("top");
    GameObject* mid = scene.CreateObject("mid", top);
    GameObject* leaf = scene.CreateObject("leaf", mid);
    GameObject* twig = scene.CreateObject("twig", mid);
    mid->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 1, 0});
    twig->SetLocalPosition({0, 2, 0});
    uint64_t leafVersion = leaf->transformVersion();
    ExpectPose(*leaf, {1, 1, 0}, {});

    struct Step {
        const char* what;
        void (*change)(GameObject* top, GameObject* mid, GameObject* twig);
        Vec3 leafAt, twigAt;
    };
    const Step steps[] = {
        {"mid asked, then top moves", [](GameObject* t, GameObject* m, GameObject*) {
             (void)m->position();
             t->SetPosition({10, 0, 0});
         }, {11, 1, 0}, {11, 2, 0}},
        {"top moves twice around a sibling's ask", [](GameObject* t, GameObject*, GameObject* w) {
             t->SetPosition({20, 0, 0});
             (void)w->LocalToWorld();
             t->SetPosition({30, 0, 0});
         }, {31, 1, 0}, {31, 2, 0}},
        {"mid turns after top was asked", [](GameObject* t, GameObject* m, GameObject*) {
             (void)t->LocalToWorld();
             m->SetLocalRotation(90);
         }, {30, 0, 0}, {29, 0, 0}},
        {"the layer alone", [](GameObject*, GameObject* m, GameObject*) { m->SetLayer(3); }, {30, 0, 0}, {29, 0, 0}},
        {"top scales", [](GameObject* t, GameObject*, GameObject*) { t->SetLocalScale({2, 2, 1}); }, {30, 0, 0}, {28, 0, 0}},
    };
    // World rotation and scale, asked both before and after the chain was brought up to date.
    auto expectTurnAndScale = [&] {
        EXPECT_EQ(leaf->rotation(), top->localRotation() + mid->localRotation() + leaf->localRotation());
        EXPECT_EQ(leaf->lossyScale().x, top->localScale().x * mid->localScale().x * leaf->localScale().x);
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(top, mid, twig);
        expectTurnAndScale();
        const uint64_t v = leaf->transformVersion();
        EXPECT_GT(v, leafVersion);
        leafVersion = v;
        ExpectPose(*leaf, s.leafAt, {});
        ExpectPose(*twig, s.twigAt, {});
        expectTurnAndScale();
        uint64_t kept = 0;
        (void)leaf->WorldMatrix(kept);
        EXPECT_EQ(kept, leaf->transformVersion());
        EXPECT_EQ(leaf->transformVersion(), v);  // asking moves nothing
    }
}

// Skipping the sine and cosine for an unturned object must give the very bits the library gives.
TEST(WorldPoseTest, AnUnturnedPoseHasTheLibrarysExactBits) {
    for (float zero : {0.0f, -0.0f}) {
        for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{-2, 0.5f, 1}, Vec3{0, -0.0f, 1}}) {
            const Affine2 m = Affine2::FromTRS({1, 2, 3}, zero, scale);
            const float r = zero * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
            const Affine2 want{cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, 1, 2, 3};
            EXPECT_EQ(std::signbit(m.b), std::signbit(want.b));
            EXPECT_EQ(std::signbit(m.c), std::signbit(want.c));
            EXPECT_EQ(m.a, want.a);
            EXPECT_EQ(m.d, want.d);
        }
    }
}

// An object keeps the cosine and sine of its last rotation; whatever it turns to next, and however
// often it moves in between, its matrix must have the bits a fresh computation gives.
TEST(WorldPoseTest, AKeptSineAndCosineGiveAFreshMatrixsBits) {
    Engine engine;
    GameObject* g = engine.scene().CreateObject("g");
    g->SetLocalScale({1.5f, -0.75f, 1});
    const float turns[] = {30, 30, 45, 30, -0.0f, 0, 1e-40f, -30, -30, 359.9f};
    float x = 0;
    for (float degrees : turns) {
        SCOPED_TRACE(degrees);
        g->SetLocalRotation(degrees);
        for (int move = 0; move < 2; ++move) {  // a move without a turn uses what was kept
            x += 0.25f;
            g->SetLocalPosition({x, -x, 0});
            const Affine2 got = g->LocalToWorld();
            const Affine2 want = Affine2::FromTRS(g->localPosition(), g->localRotation(), g->localScale());
            for (auto [a, b] : {std::pair{got.a, want.a}, {got.b, want.b}, {got.c, want.c}, {got.d, want.d},
                                {got.tx, want.tx}, {got.ty, want.ty}})
                EXPECT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(b));
        }
    }
}

}  // namespace
}  // namespace rb
