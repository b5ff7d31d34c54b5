// A switch reads as a switch: its knob slides to the end of the face its owner shows, and its
// track is coloured when on and grey when off, in the settings window and on the auto-mining
// panel alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "frame/frame_fixture.h"
#include "guns/auto_laser_toggle.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "scene/auto_gun_objects.h"
#include "scene/game_scene.h"
#include "scene/ui_parts.h"
#include "shell/setting_window_controller.h"
#include "shell/switch_look.h"

namespace rb::game {
namespace {

using SwitchLookTest = frame_test::FrameTest;

// Each switch is flipped through its owner, and the look is then sampled twice: after one frame,
// when the knob must be on its way, and after twelve more, when it must have arrived.
TEST_F(SwitchLookTest, TheKnobSlidesToTheFaceShownAndTheTrackTakesItsColour) {
    BuildGameScene(*engine, LaunchOptions{});
    StepFrames(30);
    SettingWindowController* settings = SettingWindowController::Single();
    settings->OpenWindow();
    StepFrames(30);
    GameObject* autoPanel = scene().FindIncludingInactive(kAutoSwitchPanelName);
    ASSERT_NE(autoPanel, nullptr);
    AutoLaserToggle* autoToggle = autoPanel->GetComponent<AutoLaserToggle>();
    ASSERT_NE(autoToggle, nullptr);
    struct Case {
        const char* what;
        Image* track;
        // The lambdas capture the local pointers by reference, so the cases must not outlive this
        // test body.
        std::function<void()> flip;
    };
    const Case cases[] = {
        {"sound", settings->SoundCheck.Get(), [&] { settings->ChangeSoundSetting(true); }},
        {"auto mining", autoToggle->ToggleImage.Get(), [&] { autoToggle->ToggleLaser->SetIsOn(!autoToggle->ToggleLaser->isOn()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.track, nullptr);
        auto* look = c.track->gameObject().GetComponent<SwitchLook>();
        ASSERT_NE(look, nullptr);
        // Two flips cover both directions, whatever state the switch starts in.
        for (int flip = 0; flip < 2; ++flip) {
            const bool wasOn = look->shownOn();
            c.flip();
            StepFrames(1);
            EXPECT_NE(look->shownOn(), wasOn);
            // On is the positive end and off the negative. With a Travel of 20, switching on goes
            // from -20 to 20, and the first frame may show neither 20 nor exactly 0.
            const float end = look->shownOn() ? look->Travel : -look->Travel;
            EXPECT_NE(look->knobX(), end) << "it slides, it does not jump";
            EXPECT_GT(std::fabs(look->knobX()), 0.0f);
            StepFrames(12);  // 0.2 s
            EXPECT_FLOAT_EQ(look->knobX(), end);
            // Checks that the knob's transform really moved, not just the number the look keeps.
            EXPECT_FLOAT_EQ(look->Knob->anchoredPosition().x, end);
            const Color want = look->shownOn() ? look->OnColor : look->OffColor;
            EXPECT_FLOAT_EQ(c.track->color().r, want.r);
            EXPECT_FLOAT_EQ(c.track->color().g, want.g);
            EXPECT_FLOAT_EQ(c.track->color().b, want.b);
        }
    }
    // Off is grey: no colour stands out in it.
    const Color off = SwitchLook::kOffColor;
    // The spread between the strongest and weakest channel: 0.40, 0.45, 0.50 gives 0.10 and passes
    // as grey.
    EXPECT_LT(std::max({off.r, off.g, off.b}) - std::min({off.r, off.g, off.b}), 0.15f);
    const Color on = SwitchLook::kOnColor;
    // Green must beat the stronger of the other two: 0.2, 0.8, 0.3 gives 0.5.
    EXPECT_GT(on.g - std::max(on.r, on.b), 0.3f) << "on is green";
}

}  // namespace
}  // namespace rb::game
