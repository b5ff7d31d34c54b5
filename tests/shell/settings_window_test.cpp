// The settings window in the game scene, driven by taps through rb::Input as a finger would:
// opening by the settings button, the two switches (saved, applied at once, the click heard only
// when the sound comes on, no vibration of their own), the close button, leaving the game with the
// window open, the first start, and the privacy page.
#include <gtest/gtest.h>

#include "app/alloc_counter.h"
#include "frame/constant.h"
#include "frame/frame_fixture.h"
#include "frame/haptic_controller.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "guns/touch_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/audio/audio_backend.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"
#include "scene/settings_objects.h"
#include "shell/privacy_policy.h"
#include "shell/setting_window_controller.h"

namespace rb::game {
namespace {

// Builds the whole game scene, then feeds pointer presses and steps frames so that taps reach the
// window through the normal input path. Results are read from several places: the window's open
// flag, its fade group, saved preferences, the live sound and vibration state, and the recorded
// sounds, vibrations and opened address. The open flag can change before the fade has finished, so
// checks on visibility first step enough frames. A relaunch builds a new scene and fetches the
// window again.
class SettingsWindowTest : public frame_test::FrameTest {
protected:
    static constexpr int64_t kFinger = 3;

    void Build() {
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(1);
        window = SettingWindowController::Instance();
        ASSERT_NE(window, nullptr);
    }
    // Hides the base version so that a relaunch also rebuilds the scene and replaces the window
    // pointer. Preferences outlive it, so a test can save a value first and see it applied at
    // load.
    void Relaunch() {
        FrameTest::Relaunch();
        Build();
    }
    void SetUp() override { Build(); }

    // Presses and releases at the centre of the object's rectangle, with a frame after each so
    // that the two are handled apart. The object needs a RectTransform and must be active. A
    // failed ASSERT here leaves only this helper, and the calling test goes on.
    void TapOn(GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->Name();
        const Vec2 at = object->GetComponent<RectTransform>()->ScreenRect().center();
        Input::FeedPointerDown(kFinger, at);
        StepFrames(1);
        Input::FeedPointerUp(kFinger, at);
        StepFrames(1);
    }
    void TapSettingsButton() { TapOn(scene().Find(kSettingsButtonName)); }
    void OpenByTap() {
        TapSettingsButton();
        StepFrames(30);  // past the 0.2 s fade
    }
    GameObject* WindowObject() const { return &window->FadeWindow->gameObject(); }
    bool Shown() const { return WindowObject()->activeSelf(); }
    uint64_t Clicks() const { return services.audio.oneShotCount(); }
    // Index 0 is the most recent sound. The count is checked first because before any sound has
    // played there is no entry to read.
    bool LastWasButtonClick() const {
        return Clicks() > 0 && AudioClips::Name(services.audio.RecentOneShot(0).clip) == "Button";
    }
    SpriteId PictureOf(const Ref<Image>& image) const { return image->sprite(); }
    // Both switches draw from this one pair of pictures: index 1 is on, index 0 is off.
    SpriteId On() const { return window->CheckSoundTexture[1]; }
    SpriteId Off() const { return window->CheckSoundTexture[0]; }

    SettingWindowController* window = nullptr;
};

TEST_F(SettingsWindowTest, FirstStartHidesTheWindowAndShowsBothSwitchesOn) {
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(HapticController::Enable);  // set by the window being enabled at load
    OpenByTap();
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(window->_isOpen);
    EXPECT_EQ(PictureOf(window->SoundCheck), On());
    EXPECT_EQ(PictureOf(window->HapticCheck), On());
    const CanvasGroup* group = window->FadeWindow.Get();
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_TRUE(group->interactable());
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_TRUE(Constant::EventSystem()->activeSelf());  // interface input back on after the fade
}

TEST_F(SettingsWindowTest, SavedVibrationOffIsAppliedAtLoadWithoutOpeningTheWindow) {
    // Saved before the relaunch because the value is applied while the scene loads, with no tap on
    // the window.
    Prefs::SetInt(SaveKeys::HapticOn, 0);
    Relaunch();
    EXPECT_FALSE(HapticController::Enable);
    EXPECT_FALSE(Shown());
}

TEST_F(SettingsWindowTest, SoundSwitchSavesAppliesAndClicksOnlyWhenTurnedOn) {
    OpenByTap();
    GameObject* sound = &window->SoundCheck->gameObject();

    // Clicks are compared with a count taken here, since opening the window by its button may
    // already have added some.
    const uint64_t before = Clicks();
    TapOn(sound);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SoundOn), 0);
    EXPECT_EQ(SoundController::Single()->soundOn, 0);
    EXPECT_EQ(PictureOf(window->SoundCheck), Off());
    EXPECT_EQ(Clicks(), before);  // turning sound off makes no click

    TapOn(sound);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SoundOn), 1);
    EXPECT_EQ(SoundController::Single()->soundOn, 1);
    EXPECT_EQ(PictureOf(window->SoundCheck), On());
    EXPECT_EQ(Clicks(), before + 1);  // turning it on does
    EXPECT_TRUE(LastWasButtonClick());
}

TEST_F(SettingsWindowTest, VibrationSwitchSetsTheGateAndNeverVibratesByItself) {
    OpenByTap();
    GameObject* haptic = &window->HapticCheck->gameObject();
    TapOn(haptic);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::HapticOn), 0);
    EXPECT_FALSE(HapticController::Enable);
    EXPECT_EQ(PictureOf(window->HapticCheck), Off());
    EXPECT_TRUE(LastWasButtonClick());
    TapOn(haptic);
    EXPECT_EQ(Prefs::GetInt(SaveKeys::HapticOn), 1);
    EXPECT_TRUE(HapticController::Enable);
    EXPECT_EQ(PictureOf(window->HapticCheck), On());
    // Still zero after opening the window and switching vibration off and on, so turning it on
    // gives no buzz as confirmation.
    EXPECT_EQ(services.device.vibrations, 0);
    // The gate really is open again: the strongest feedback vibrates.
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    EXPECT_EQ(services.device.vibrations, 1);
}

TEST_F(SettingsWindowTest, CloseButtonClicksFadesOutAndLetsTheGunAimAgain) {
    OpenByTap();
    EXPECT_FALSE(TouchController::Single()->Raycaster->enabled());  // no aim starts under the window
    const uint64_t before = Clicks();
    TapOn(scene().FindIncludingInactive(kSettingsCloseName));
    // TapOn steps two frames, so the flag, the click and the raycaster are checked soon after the
    // tap, while the hidden state is checked only after 30 more frames.
    EXPECT_FALSE(window->_isOpen);
    EXPECT_EQ(Clicks(), before + 1);
    EXPECT_TRUE(TouchController::Single()->Raycaster->enabled());
    StepFrames(30);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(window->FadeWindow->interactable());
    EXPECT_TRUE(Constant::EventSystem()->activeSelf());
}

TEST_F(SettingsWindowTest, LeavingWithTheWindowOpenClosesItSilentlyOnReturn) {
    OpenByTap();
    const uint64_t before = Clicks();
    engine->SetApplicationPaused(true);
    EXPECT_TRUE(window->_isOpen);  // going away leaves it as it is
    engine->SetApplicationPaused(false);
    // The window closes on the return, not on the way out, and the flag is already down before
    // another frame runs.
    EXPECT_FALSE(window->_isOpen);
    StepFrames(30);
    EXPECT_FALSE(Shown());
    // Closing by a tap adds one click; this way of closing must add none.
    EXPECT_EQ(Clicks(), before);
    EXPECT_TRUE(Constant::EventSystem()->activeSelf());
    // It opens again as before.
    OpenByTap();
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(window->FadeWindow->alpha(), 1);
}

TEST_F(SettingsWindowTest, AWindowReopenedWhileFadingOutStaysOpen) {
    OpenByTap();
    window->CloseWindow(true);
    // Three frames leave the closing fade partly done, so the reopening has to take over from it.
    StepFrames(3);
    window->OpenWindow();
    // Long enough for the abandoned fade to have ended: if its last step still ran, it would hide
    // the window or switch off its input by now.
    StepFrames(40);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(window->FadeWindow->alpha(), 1);
    EXPECT_TRUE(window->FadeWindow->interactable());
}

TEST_F(SettingsWindowTest, PrivacyButtonOpensTheBuildsPageExceptOnAnIPhone) {
    OpenByTap();
    TapOn(scene().FindIncludingInactive(kSettingsPrivacyName));
    EXPECT_EQ(services.device.lastUrl, DefaultPrivacyPolicyAddress());
    // Without this, an empty default address would equal an untouched lastUrl and the check above
    // would pass with nothing opened.
    EXPECT_NE(DefaultPrivacyPolicyAddress().find("privacy.html"), std::string::npos);
    EXPECT_TRUE(LastWasButtonClick());
    EXPECT_FLOAT_EQ(services.audio.RecentOneShot(0).volume, SoundVolume(Sounds::Button, 0.4f));

    // The address from the first tap would otherwise still be here and hide whether the next call
    // opened anything.
    services.device.lastUrl.clear();
    services.device.platformValue = DevicePlatform::IPhone;
    window->OpenPP();
    EXPECT_TRUE(services.device.lastUrl.empty());
}

TEST_F(SettingsWindowTest, AVisitOnceWarmAllocatesNothing) {
    // The sound switch is tapped twice so that a visit ends with the setting it began with, and
    // the second visit repeats the same work as the first.
    auto visit = [this] {
        OpenByTap();
        TapOn(&window->SoundCheck->gameObject());
        TapOn(&window->SoundCheck->gameObject());
        TapOn(scene().FindIncludingInactive(kSettingsCloseName));
        StepFrames(30);
    };
    // Nothing else in the game may allocate meanwhile: meteor spawns report analytics events.
    SpawnMeteorPoint::Single()->StartSpawn(false);
    // The first visit is not counted: it lets storage that is filled once and then reused reach
    // its size.
    visit();
    const uint64_t before = alloc::Count();
    visit();
    // The count spans all of the second visit, test helpers included, so an allocation added to
    // TapOn would fail this too.
    EXPECT_EQ(alloc::Count() - before, 0u);
}

}  // namespace
}  // namespace rb::game
