// The settings window's platform buttons: where the platform offers save files and asks before
// showing reminders (the browser), "Export save", "Import save" and "Allow reminders" sit under
// the switches, read their texts from the language file and call the platform when tapped; the
// reminders button shows only while the player has not answered. The desktop offers neither and
// its window stays as it was.
#include <gtest/gtest.h>

#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/services/launch_options.h"
#include "platform/services/notifications.h"
#include "platform/services/save_files.h"
#include "platform/services/services.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
#include "scene/settings_objects.h"
#include "shell/setting_window_controller.h"

namespace rb::game {
namespace {

// Fakes for save files and notifications let the scene run as on a platform that offers both.
// PlatformButtons installs them for its own lifetime, so a fixture that owns one has them in place
// before Build creates the scene, while the base fixture builds without them. Taps enter as
// pointer events at a button's screen position and must reach the fakes, which count the calls. A
// button test therefore builds, opens the window, then taps.
class CountingSaveFiles final : public SaveFiles {
public:
    bool available() const override { return true; }
    void Export() override { ++exports_; }
    void Import() override { ++imports_; }
};

// AskPermission only counts and leaves askable true, so the test itself decides when the player
// has answered.
class AskingNotifications final : public RecordingNotifications {
public:
    bool askable = true;
    int asked = 0;
    bool NeedsPermission() const override { return true; }
    bool PermissionAskable() const override { return askable; }
    void AskPermission() override { ++asked; }
};

// The constructor body runs once both fakes exist and the destructor body runs before they die, so
// the services never point at a dead object.
class PlatformButtons {
public:
    PlatformButtons() {
        oldFiles_ = SaveFiles::SetCurrent(&files);
        oldNotifications_ = Services::SetNotifications(&notifications);
    }
    ~PlatformButtons() {
        Services::SetNotifications(oldNotifications_);
        SaveFiles::SetCurrent(oldFiles_);
    }
    CountingSaveFiles files;
    AskingNotifications notifications;

private:
    SaveFiles* oldFiles_ = nullptr;
    NotificationService* oldNotifications_ = nullptr;
};

class SettingsButtonsTest : public frame_test::FrameTest {
protected:
    void Build() {
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(1);
    }
    // Press and release each get their own frame, so neither is lost in the other. A failed ASSERT
    // here ends only this helper; the calling test runs on.
    void Tap(const char* name) {
        GameObject* object = scene().Find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->activeInHierarchy()) << name;
        const Vec2 at = object->GetComponent<RectTransform>()->ScreenRect().center();
        Input::FeedPointerDown(4, at);
        StepFrames(1);
        Input::FeedPointerUp(4, at);
        StepFrames(1);
    }
    void Open() {
        // The 30 frames let the window settle before a test reads positions or taps inside it.
        Tap(kSettingsButtonName);
        StepFrames(30);
    }
    void Close() {
        Tap(kSettingsCloseName);
        StepFrames(30);
    }
    // Has no null check, so the name must belong to an object that Find returns.
    Rect ScreenRectOf(const char* name) { return scene().Find(name)->GetComponent<RectTransform>()->ScreenRect(); }
};

TEST_F(SettingsButtonsTest, TheDesktopWindowHasNoneOfThem) {
    Build();
    for (const char* name : {kSettingsExportName, kSettingsImportName, kSettingsRemindersName})
        EXPECT_EQ(scene().Find(name), nullptr) << name;
}

class SettingsButtonsOnAPageTest : public SettingsButtonsTest {
protected:
    PlatformButtons platform;
};

TEST_F(SettingsButtonsOnAPageTest, EachSitsInThePanelWithItsTextAndCallsThePlatform) {
    Build();
    Open();
    const Rect panel = ScreenRectOf("SettingsPanel");
    const Rect privacy = ScreenRectOf(kSettingsPrivacyName);
    const std::pair<const char*, const char*> buttons[] = {
        {kSettingsExportName, "Export save"}, {kSettingsImportName, "Import save"}, {kSettingsRemindersName, "Allow reminders"}};
    // Holds the lower edge of the previous row, as y grows upwards; the huge start lets the first
    // button pass. If one row spans 500 to 560, the next must end below 500.
    float lastTop = 1e9f;
    for (const auto& [name, label] : buttons) {
        const Rect r = ScreenRectOf(name);
        EXPECT_GE(r.x, panel.x) << name;
        EXPECT_LE(r.xMax(), panel.xMax()) << name;
        EXPECT_GT(r.y, privacy.yMax()) << name << " overlaps the privacy button";
        EXPECT_LT(r.yMax(), lastTop) << name << " overlaps the row above";
        lastTop = r.y;
        const Text* text = scene().Find(name)->GetComponentInChildren<Text>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->text(), label) << name;
    }

    Tap(kSettingsExportName);
    Tap(kSettingsImportName);
    // Import is tapped twice so that its count differs from that of export: swapped handlers would
    // give 2 and 1 instead of 1 and 2.
    Tap(kSettingsImportName);
    Tap(kSettingsRemindersName);
    EXPECT_EQ(platform.files.exports(), 1);
    EXPECT_EQ(platform.files.imports(), 2);
    EXPECT_EQ(platform.notifications.asked, 1);

    // Answered (allowed or refused): the question cannot be asked again, so the button goes.
    platform.notifications.askable = false;
    Close();
    Open();
    // Taken from the controller, because the button is expected to be hidden but still to exist.
    const GameObject* ask = SettingWindowController::Instance()->RemindersButton.Get();
    ASSERT_NE(ask, nullptr);
    // activeSelf reads the button's own flag, so a closed window could not make this pass; the
    // export check below shows that the window is open.
    EXPECT_FALSE(ask->activeSelf());
    EXPECT_TRUE(scene().Find(kSettingsExportName)->activeInHierarchy());
}

}  // namespace
}  // namespace rb::game
