// The beam: what its ray sees, how it stretches, its grow and shrink, its contact with meteors
// and its super-laser look.
#include "frame/safety_action.h"
#include "frame/sound_controller.h"
#include "bonuses/bonus_super_laser.h"
#include "bonuses/bonuses_controller.h"
#include "guns/gun_fixture.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace rb::game::gun_test {
namespace {

// Compares each channel on its own within 1e-5, so float rounding in a blended colour passes and a
// failure names the channel that is off.
void ExpectColor(Color a, Color b) {
    EXPECT_NEAR(a.r, b.r, 1e-5f);
    EXPECT_NEAR(a.g, b.g, 1e-5f);
    EXPECT_NEAR(a.b, b.b, 1e-5f);
    EXPECT_NEAR(a.a, b.a, 1e-5f);
}

class BeamTest : public GunTest {
protected:
    // A static box on `layer` whose lower edge lies `distance` units up the beam's ray.
    GameObject* BlockOnRay(LuchController* beam, float distance, const char* layer) {
        // Position, direction and rotation are read from the beam's own object at the time of the
        // call, so the box fits a tilted side gun as well as the main one. Turning the gun
        // afterwards would leave the box off the ray.
        GameObject& origin = beam->gameObject();
        // The box is 0.5 units high and placed by its centre, hence the extra 0.25. For a distance
        // of 5 the centre sits at 5.25 and the box covers 5 to 5.5 along the ray.
        const Vec2 at = origin.position().xy() + origin.up() * (distance + 0.25f);
        GameObject* box = scene().CreateObject(layer);
        box->SetLayer(PhysicsLayers::NameToLayer(layer));
        box->SetPosition({at.x, at.y, 0});
        // Sharing the beam's rotation keeps the near face square to the ray; otherwise the hit
        // distance would depend on the gun's tilt.
        box->SetRotation(origin.rotation());
        box->AddComponent<BoxCollider2D>(Vec2{1.5f, 0.5f})->SetIsTrigger(true);
        return box;
    }
    float bodyScaleX(LuchController* beam) { return beam->_luch->localScale().x; }
};

TEST_F(BeamTest, OnlyTheMainBeamOrAHeldBonusSeesTheOnlyMainLayer) {
    LuchController* main = beamOf(kMainGunName);
    LuchController* side = beamOf(kLeftGunName);
    for (LuchController* beam : {main, side}) {
        SCOPED_TRACE(beam == main ? "main" : "side");
        // The OnlyMain box stands in front of the Meteor box, so the link's target shows whether
        // the ray stopped at 3 or passed through to 6.
        GameObject* front = BlockOnRay(beam, 3, "OnlyMain");
        GameObject* back = BlockOnRay(beam, 6, "Meteor");
        MiningData* link = beam->MiningGetData.Get();
        beam->OnLaser();
        StepFrames(1);
        EXPECT_EQ(link->target(), beam == main ? front : back);

        // The beam stays on while the flag changes, so one frame has to be enough for it to pick
        // up the new layers, in both directions.
        BonusesController::Single()->Active = true;
        StepFrames(1);
        EXPECT_EQ(link->target(), front);
        BonusesController::Single()->Active = false;
        StepFrames(1);
        EXPECT_EQ(link->target(), beam == main ? front : back);

        // No frame is stepped before the next check: switching off has to clear the target within
        // the call itself.
        beam->OffLaser();
        EXPECT_EQ(link->target(), nullptr);
        Destroy(front);
        Destroy(back);
        StepFrames(1);
    }
}

TEST_F(BeamTest, StretchesToAHitWithinSeventeenUnits) {
    LuchController* beam = beamOf(kMainGunName);
    // At this texture height the body's y scale equals the hit distance in units, so the 5 below
    // can be compared directly.
    beam->HeightTexture = 100;
    MiningData* link = beam->MiningGetData.Get();

    GameObject* near = BlockOnRay(beam, 5, "Meteor");
    beam->OnLaser();
    StepFrames(1);
    EXPECT_EQ(link->target(), near);
    EXPECT_NEAR(beam->_luch->localScale().y, 5, 1e-3f);
    // The end cap sits at the hit point, measured from the beam's own object.
    EXPECT_NEAR(Vec2::Distance(beam->_upBase->position().xy(), beam->gameObject().position().xy()), 5, 1e-3f);
    EXPECT_EQ(beam->_upBase->localScale(), Vec3(1, 1, 1));
    Destroy(near);
    StepFrames(1);

    // Past the ray's reach: the idle length, the end cap hidden, the link stopped.
    GameObject* far = BlockOnRay(beam, 17.5f, "Meteor");
    StepFrames(1);
    EXPECT_EQ(link->target(), nullptr);
    EXPECT_FLOAT_EQ(beam->_luch->localScale().y, LuchController::kIdleLength);
    EXPECT_EQ(beam->_upBase->localScale(), Vec3(0, 0, 0));
    EXPECT_EQ(beam->_upBase->localPosition(), LuchController::kUpPosition);
    Destroy(far);
    // With the miss at 17.5, this hit at 16.5 brackets the reach without relying on the exact
    // boundary. The beam was never switched off, so it also has to find a new target after a miss.
    GameObject* edge = BlockOnRay(beam, 16.5f, "Meteor");
    StepFrames(1);
    EXPECT_EQ(link->target(), edge);
}

TEST_F(BeamTest, GrowsAndShrinksAndPicksUpWhereItWas) {
    LuchController* beam = beamOf(kRightGunName);
    EXPECT_FLOAT_EQ(bodyScaleX(beam), 0);  // a beam never switched on shows nothing
    beam->OnLaser();
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bodyScaleX(beam), 1);
    EXPECT_FLOAT_EQ(beam->_luch->localScale().y, LuchController::kIdleLength);

    beam->OffLaser();
    // Four frames stop the shrink partway, so the next switch-on starts from a width strictly
    // between 0 and 1.
    StepFrames(4);
    const float shrunk = bodyScaleX(beam);
    EXPECT_GT(shrunk, 0);
    EXPECT_LT(shrunk, 1);
    beam->OnLaser();
    StepFrames(1);
    // Growth has to continue from the width the shrink left, so the first frame already exceeds
    // it.
    EXPECT_GT(bodyScaleX(beam), shrunk);
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bodyScaleX(beam), 1);
    beam->OffLaser();
    StepSeconds(0.2f);
    EXPECT_FLOAT_EQ(bodyScaleX(beam), 0);
}

TEST_F(BeamTest, EndCapTouchesTheMeteorOnlyWhileTheBeamIsOn) {
    MeteorController* m = SpawnVisible(TypeMeteorit::midle, {0, 3, 0});
    LuchController* beam = beamOf(kMainGunName);
    EXPECT_FALSE(beam->Collider->enabled());
    beam->OnLaser();
    // Several frames leave time for the ray to find the meteor, the end cap to move onto it and
    // the contact to be counted.
    StepFrames(3);
    EXPECT_EQ(beam->MiningGetData->target(), &m->gameObject());
    EXPECT_EQ(m->CountMinings, 1);  // the meteor glows under the beam
    beam->OffLaser();
    StepFrames(2);
    EXPECT_EQ(m->CountMinings, 0);
}

TEST_F(BeamTest, SuperLaserWidensTintsAndSoundsEveryBeam) {
    LuchController* main = beamOf(kMainGunName);
    LuchController* side = beamOf(kLeftGunName);
    AudioSource* loop = SoundController::Single()->MainLaserSource.Get();
    // Taken before the bonus starts, as the colour the side beam must return to.
    const Color sideColour = side->LuchSprite->color();
    // Neither beam is switched on in this test; the width, tint and sound changes come from this
    // event alone.
    SafetyAction::SafeInvoke(BonusSuperLaser::Single()->SuperLaserStatus, true, 2.0f);
    // Long enough for the changes to finish, so the checks below see end values and not a blend.
    StepSeconds(1.3f);
    EXPECT_FLOAT_EQ(main->ToAnimLuch->localScale().x, 2.0f);
    EXPECT_FLOAT_EQ(side->ToAnimLuch->localScale().x, 1.35f);
    ExpectColor(side->LuchSprite->color(), side->ColorToLuch);
    EXPECT_EQ(main->scaleUp(), Vec3(1.1f, 1.1f, 1.1f));
    EXPECT_FLOAT_EQ(main->MainAminator->speed(), 1.4f);
    EXPECT_FLOAT_EQ(loop->volume(), 1.0f);

    SafetyAction::SafeInvoke(BonusSuperLaser::Single()->SuperLaserStatus, false, 2.0f);
    StepSeconds(1.4f);
    // The beams rest at different widths: the main one goes from 2.0 back to 1.45, the side one
    // from 1.35 back to 1.0.
    EXPECT_FLOAT_EQ(main->ToAnimLuch->localScale().x, 1.45f);
    EXPECT_FLOAT_EQ(side->ToAnimLuch->localScale().x, 1.0f);
    ExpectColor(side->LuchSprite->color(), sideColour);
    EXPECT_EQ(main->scaleUp(), Vec3(1, 1, 1));
    EXPECT_FLOAT_EQ(loop->volume(), 0.0f);
}

}  // namespace
}  // namespace rb::game::gun_test
