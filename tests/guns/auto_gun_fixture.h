#pragma once
// Shared by the automatic-gun tests: the whole game scene with the field emptied (MeteorTest),
// meteors held still, and handles on the three guns, their beams and the auto-mining switch.
#include <gtest/gtest.h>

#include <cmath>

#include "guns/auto_laser_controller.h"
#include "guns/auto_laser_toggle.h"
#include "guns/luch_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "guns/touch_controller.h"
#include "meteors/meteor_fixture.h"
#include "platform/core/game_object.h"
#include "platform/ui/toggle.h"
#include "scene/gun_objects.h"

namespace rb::game::auto_gun_test {

// Angles compared on the circle, in degrees.
inline float AngleGap(float a, float b) { return std::fabs(DeltaAngle(a, b)); }

// The rotation about z that points an object's up axis from `from` at `to`, turned by `correct`.
inline float AimRotation(Vec3 from, Vec3 to, float correct) {
    const Vec3 d = to - from;
    return std::atan2(d.y, d.x) * kRad2Deg + correct - 90.0f;
}

class AutoGunTest : public meteor_test::MeteorTest {
protected:
    void SetUp() override {
        MeteorTest::SetUp();
        SpeedOff();
        left = Gun(kLeftGunName);
        right = Gun(kRightGunName);
        mainAuto = MainAutoLaserController::Instance();
        mainLaser = MainLaser::Instance();
        toggle = AutoLaserToggle::Instance();
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        ASSERT_EQ(&mainAuto->gameObject(), &mainLaser->gameObject());
    }

    AutoLaserController* Gun(const char* name) {
        GameObject* g = scene().FindIncludingInactive(name);
        return g ? g->GetComponent<AutoLaserController>() : nullptr;
    }
    static LuchController* Beam(const AutoLaserController* gun) { return gun->Luch.Get(); }
    static MiningData* Link(const AutoLaserController* gun) { return gun->MiningGetData.Get(); }
    static Vec3 Where(const MeteorController* m) { return m->gameObject().position(); }

    // The player flips the switch (the toggle's value change, as a click would).
    void FlipSwitch(bool on) { toggle->ToggleLaser->SetIsOn(on); }

    AutoLaserController* left = nullptr;
    AutoLaserController* right = nullptr;
    MainAutoLaserController* mainAuto = nullptr;
    MainLaser* mainLaser = nullptr;
    AutoLaserToggle* toggle = nullptr;
};

}  // namespace rb::game::auto_gun_test
