// What a meteor holds and gives out: the layer stack at saved offsets 0 and 10, money per layer,
// takes that overdraw a layer, saturating money, the shrink, the glow under beams, and the random
// target choice.
#include <gtest/gtest.h>

#include <limits>

#include "economy/mining_controller.h"
#include "frame/safety_action.h"
#include "meteors/meteor_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/renderer.h"
#include "platform/tween/tween.h"

namespace rb::game::meteor_test {
namespace {

struct LayerCase {
    TypeMeteorit type;
    int32_t saved;           // "CurrentLayers"
    int32_t firstLevel;      // LevelLayer of the first layer
    int32_t startLayer;      // money and rate level
    std::vector<int> palette;  // entries of MeteorLayers, layer by layer
    int64_t lo, hi;          // money range of every layer, hi exclusive
};

class LayerTable : public MeteorPartTest, public ::testing::WithParamInterface<LayerCase> {};

// Walks a meteor through all its layers by taking exactly what each holds, checking what a gun
// would read at every step.
TEST_P(LayerTable, EveryLayerHasItsColourRateMoneyAndSize) {
    const LayerCase& c = GetParam();
    Prefs::SetInt(SaveKeys::CurrentLayers, c.saved);
    MeteorController* m = SpawnVisible(c.type);
    ASSERT_NE(m, nullptr);
    const auto& palette = spawner->MeteorLayers;
    const int layers = static_cast<int>(c.type);
    ASSERT_EQ(static_cast<int>(c.palette.size()), layers);
    const float shrink = c.type == TypeMeteorit::big ? 11.0f : 15.0f;

    for (int k = 0; k < layers; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m->LevelLayer, c.firstLevel + k);
        EXPECT_FLOAT_EQ(m->PercentMining, static_cast<float>(c.startLayer + k) * 0.3f + 1.0f);
        const Color expected = palette[static_cast<std::size_t>(c.palette[static_cast<std::size_t>(k)])].ColorLayer;
        EXPECT_EQ(m->ColorLayer, expected);
        EXPECT_FLOAT_EQ(m->ColorFont.r, expected.r * 1.8f);
        EXPECT_FLOAT_EQ(m->ColorFont.a, 1.8f);
        EXPECT_GE(m->DefaultMoney, c.lo);
        EXPECT_LT(m->DefaultMoney, c.hi);
        EXPECT_EQ(m->CountMoney, m->DefaultMoney);
        EXPECT_NEAR(m->newScale().x, (100.0f - shrink * static_cast<float>(k + 1)) / 100.0f, 1e-5f);
        EXPECT_FLOAT_EQ(m->newScale().z, 1.0f);  // depth is never scaled
        EXPECT_EQ(m->layersToCome(), static_cast<std::size_t>(layers - k - 1));
        const bool last = k == layers - 1;
        const int64_t all = m->CountMoney;
        EXPECT_EQ(m->GetMoney(all, false, false), all);
        EXPECT_EQ(m->isDestroy, last);
    }
    EXPECT_EQ(MeteorController::destroyedCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    SavedOffsets, LayerTable,
    ::testing::Values(LayerCase{TypeMeteorit::minis, 0, 0, 0, {0}, 10, 15},
                      LayerCase{TypeMeteorit::midle, 0, 1, 2, {1, 2}, 50, 55},
                      LayerCase{TypeMeteorit::big, 0, 2, 4, {2, 3, 4}, 170, 175},
                      // Past the end the palette wraps modulo 11, never back onto entry 0.
                      LayerCase{TypeMeteorit::minis, 10, 10, 10, {10}, 1010, 1015},
                      LayerCase{TypeMeteorit::midle, 10, 11, 12, {11, 1}, 1450, 1455},
                      LayerCase{TypeMeteorit::big, 10, 12, 14, {1, 2, 3}, 1970, 1975}));

class MeteorMoneyTest : public MeteorPartTest {};

TEST_F(MeteorMoneyTest, LayerChangeIsRaisedOncePerFollowingLayerWithTheOldValues) {
    static std::vector<int32_t> seen;
    seen.clear();
    MeteorController::LayerChange.Add(+[](MeteorController* m) { seen.push_back(m->LevelLayer); });
    MeteorController* big = SpawnVisible(TypeMeteorit::big);
    while (!big->isDestroy) big->GetMoney(big->CountMoney, false, false);
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 3}));  // never for the last layer

    seen.clear();
    MeteorController* mini = SpawnVisible(TypeMeteorit::minis);
    mini->GetMoney(mini->CountMoney, false, false);
    EXPECT_TRUE(mini->isDestroy);
    EXPECT_TRUE(seen.empty());
}

TEST_F(MeteorMoneyTest, OverdrawIsPaidInFullWhileALayerFollowsAndNotOnTheLast) {
    MeteorController* m = SpawnVisible(TypeMeteorit::midle);
    m->CountMoney = 50;
    EXPECT_EQ(m->GetMoney(70, true, false), 70);
    EXPECT_FALSE(m->isDestroy);
    EXPECT_EQ(m->CountMoney, m->DefaultMoney);  // the 20 overdrawn is not carried over

    m->CountMoney = 50;
    EXPECT_EQ(m->GetMoney(70, true, false), 50);
    EXPECT_TRUE(m->isDestroy);
    EXPECT_EQ(m->CountMoney, -20);
    EXPECT_FALSE(m->CheckResurce());
    // Nothing more comes out of a spent rock, and it does not explode twice.
    EXPECT_EQ(m->GetMoney(70, true, false), 0);
    EXPECT_EQ(MeteorController::destroyedCount(), 1);
}

TEST_F(MeteorMoneyTest, MoneyNeverOverflowsAndEveryLayerHoldsAtLeastOne) {
    MeteorController* m = SpawnVisible(TypeMeteorit::minis);
    m->CountMoney = std::numeric_limits<int64_t>::min() + 5;
    m->GetMoney(std::numeric_limits<int64_t>::max(), false, false);  // would wrap round
    EXPECT_TRUE(m->isDestroy);
    EXPECT_EQ(m->CountMoney, std::numeric_limits<int64_t>::min());

    // Money settings far beyond the 64-bit range saturate instead of overflowing; zero money
    // settings still give a layer of 1.
    spawner->DefautMeteorValue = 1e30f;
    Prefs::SetInt(SaveKeys::CurrentLayers, std::numeric_limits<int32_t>::max());
    MeteorController* rich = SpawnVisible(TypeMeteorit::big);
    EXPECT_EQ(rich->DefaultMoney, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(rich->GetMoney(rich->CountMoney, false, false), std::numeric_limits<int64_t>::max());

    spawner->DefautMeteorValue = 0;
    Prefs::SetInt(SaveKeys::CurrentLayers, 0);
    MeteorController* poor = SpawnVisible(TypeMeteorit::minis);
    EXPECT_EQ(poor->DefaultMoney, 1);
    EXPECT_TRUE(poor->CheckResurce());
}

TEST_F(MeteorMoneyTest, ABrokenNegativeOffsetStillPicksAPaletteColour) {
    Prefs::SetInt(SaveKeys::CurrentLayers, -7);
    MeteorController* m = SpawnVisible(TypeMeteorit::big);
    bool inPalette = false;
    for (const MeteorLayer& l : spawner->MeteorLayers) inPalette |= l.ColorLayer == m->ColorLayer;
    EXPECT_TRUE(inPalette);
}

TEST_F(MeteorMoneyTest, ARockShrinksWithTheMoneyItLoses) {
    MeteorController* m = SpawnVisible(TypeMeteorit::big);
    GameObject& rock = m->gameObject();
    EXPECT_FLOAT_EQ(rock.localScale().x, 1.0f);
    m->GetMoney(m->DefaultMoney / 2, false, false);
    StepSeconds(0.4f);
    const float half = static_cast<float>(m->CountMoney) / static_cast<float>(m->DefaultMoney);
    EXPECT_NEAR(rock.localScale().x, 0.89f + 0.11f * half, 1e-3f);
    // Empty layer: at the layer's end size, from where the next layer shrinks on.
    m->GetMoney(m->CountMoney, false, false);
    StepSeconds(0.4f);
    EXPECT_NEAR(rock.localScale().x, 0.89f, 1e-3f);
    m->GetMoney(m->DefaultMoney / 2, false, false);
    StepSeconds(0.4f);
    const float left = static_cast<float>(m->CountMoney) / static_cast<float>(m->DefaultMoney);
    EXPECT_NEAR(rock.localScale().x, 0.78f + 0.11f * left, 1e-3f);
    EXPECT_FLOAT_EQ(rock.localScale().z, 1.0f);

    // A take far larger than what is left never draws the rock below its layer's end size.
    MeteorController* mid = SpawnVisible(TypeMeteorit::midle);
    mid->GetMoney(mid->CountMoney * 50, false, false);
    StepSeconds(0.4f);
    EXPECT_NEAR(mid->gameObject().localScale().x, 0.85f, 1e-3f);
}

// The glow through real trigger contacts with beam colliders.
class MeteorGlowTest : public MeteorPartTest {
protected:
    GameObject* Beam(const char* tag) {
        GameObject* beam = scene().CreateObject("beam");
        beam->SetTag(tag);
        beam->SetLayer(PhysicsLayers::NameToLayer("Laser"));
        beam->AddComponent<BoxCollider2D>(Vec2{0.2f, 0.2f})->SetIsTrigger(true);
        beam->SetPosition(kFar);
        return beam;
    }
    static constexpr Vec3 kFar{0, -8, 0};
};

TEST_F(MeteorGlowTest, PulseRunsWhileAnyBeamTouchesAndFadesBackWhenTheLastLeaves) {
    SpeedOff();
    MeteorController* m = SpawnVisible(TypeMeteorit::midle);
    Renderer* crystal = m->CrystallSprite.Get();
    GameObject* main = Beam("MainLaser");
    GameObject* side = Beam("AutoLaser");
    GameObject* other = Beam("Untagged");

    other->SetPosition(m->gameObject().position());
    StepFrames(2);
    EXPECT_EQ(m->CountMinings, 0);
    EXPECT_FALSE(tw::IsTweening(crystal));

    main->SetPosition(m->gameObject().position());
    side->SetPosition(m->gameObject().position());
    StepFrames(2);
    EXPECT_EQ(m->CountMinings, 2);
    StepSeconds(0.4f);
    EXPECT_NEAR(crystal->color().r, m->ColorLayer.r * 0.8f, 0.05f);  // the dim end of the pulse

    main->SetPosition(kFar);
    StepSeconds(0.5f);
    EXPECT_EQ(m->CountMinings, 1);
    EXPECT_TRUE(tw::IsTweening(crystal));

    side->SetPosition(kFar);
    StepSeconds(0.35f);
    EXPECT_EQ(m->CountMinings, 0);
    EXPECT_FALSE(tw::IsTweening(crystal));
    EXPECT_EQ(crystal->color(), m->ColorLayer);
}

TEST_F(MeteorGlowTest, ALayerChangeUnderABeamPausesThePulseForThePunchThenResumesIt) {
    SpeedOff();
    MeteorController* m = SpawnVisible(TypeMeteorit::midle);
    MeteorController* alone = SpawnVisible(TypeMeteorit::midle, {-3, 6, 0});
    GameObject* beam = Beam("MainLaser");
    beam->SetPosition(m->gameObject().position());
    StepSeconds(0.2f);
    ASSERT_EQ(m->CountMinings, 1);

    m->GetMoney(m->CountMoney, true, false);
    alone->GetMoney(alone->CountMoney, true, false);
    StepSeconds(0.25f);
    EXPECT_NEAR(m->ToAnim->localScale().x, 1.25f, 0.03f);
    StepSeconds(0.3f);
    EXPECT_NEAR(m->ToAnim->localScale().x, 1.0f, 1e-4f);
    StepSeconds(0.6f);
    EXPECT_TRUE(tw::IsTweening(m->CrystallSprite.Get()));       // pulsing again
    EXPECT_FALSE(tw::IsTweening(alone->CrystallSprite.Get()));  // no beam: plain colour
    EXPECT_EQ(alone->CrystallSprite->color(), alone->ColorLayer);
}

class TargetTest : public MeteorPartTest {};

TEST_F(TargetTest, InvisibleMeteorsDrawnAreDroppedAndTheVisibleOneIsReturned) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine->random().Seed(seed);
        QuietField();
        MeteorController* a = SpawnVisible(TypeMeteorit::minis, {-2, 2, 0});
        MeteorController* b = SpawnVisible(TypeMeteorit::minis, {0, 4, 0});
        MeteorController* c = SpawnVisible(TypeMeteorit::minis, {2, 6, 0});
        ASSERT_EQ(Current().size(), 3u);
        a->isVisible = false;
        c->isVisible = false;
        EXPECT_EQ(MeteorController::GetTaretMeteor(), b);
        EXPECT_TRUE(Contains(Current(), b));
        // Whatever is gone from the registry was an invisible one it drew.
        EXPECT_LE(Current().size(), 3u);
        EXPECT_GE(Current().size(), 1u);
    }
}

TEST_F(TargetTest, EmptyRegistryGivesNothingAndALastInvisibleOneIsStillReturned) {
    EXPECT_EQ(MeteorController::GetTaretMeteor(), nullptr);
    MeteorController* only = SpawnVisible(TypeMeteorit::big);
    only->isVisible = false;
    EXPECT_EQ(MeteorController::GetTaretMeteor(), only);
    EXPECT_EQ(Current().size(), 1u);
}

}  // namespace
}  // namespace rb::game::meteor_test
