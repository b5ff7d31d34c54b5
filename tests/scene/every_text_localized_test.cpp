// Every text the player can read comes from the language table: in every shipped language, each
// label of the scene (closed windows, the sponsor break and pooled labels included) is bound to
// a key of that language's file and shows that key's text, or is only a number (digits, the
// currency, the number format's marks). The desktop reminders come from the table too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "ads/no_connection_controller.h"
#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
#include "scene/settings_objects.h"
#include "frame/language_file.h"
#include "frame/local_text.h"
#include "shell/push_notification.h"
#include "shell/setting_window_controller.h"
#include "frame/ui_localization.h"

namespace rb::game {
namespace {

std::vector<std::string> ShippedLanguages() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(LocalizationFolder()))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Digits, spaces (the hair space of the number format among them), the currency, signs,
// separators, the "K" / "M" / "B" of a shortened amount right after a digit, and the marks that
// stand for themselves in every language (the close cross, the arrows).
bool OnlyNumberMarks(const std::string& s) {
    static const std::set<std::string> kMarks = {" ", "\xE2\x80\x8A", "\xC2\xA0", "$", "+", "-", ".", ",", ":", "%",
                                                 "\xE2\x9C\x95", "<", ">", "\n"};
    bool afterDigit = false;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        const std::string one = s.substr(i, n);
        i += n;
        if (n == 1 && c >= '0' && c <= '9') {
            afterDigit = true;
            continue;
        }
        if (afterDigit && (one == "K" || one == "M" || one == "B")) {
            afterDigit = false;
            continue;
        }
        afterDigit = false;
        if (!kMarks.contains(one)) return false;
    }
    return true;
}

// What is wrong with the labels of the scene, reachable or not, against the table of the
// language: one line per label.
std::vector<std::string> Problems(Scene& scene, const LocalText::Table& table) {
    auto pathOf = [](const GameObject& object) {
        std::string path = std::string(object.Name());
        for (const GameObject* p = object.parent(); p; p = p->parent()) path = std::string(p->Name()) + "/" + path;
        return path;
    };
    std::vector<std::string> problems;
    int bound = 0;
    for (Text* text : scene.FindObjectsOfTypeAll<Text>()) {
        const std::string path = pathOf(text->gameObject());
        const std::string& shown = text->text();
        UILocalization* binder = UILocalization::Of(*text);
        if (!binder) {
            if (!OnlyNumberMarks(shown)) problems.push_back(path + " shows \"" + shown + "\" without a key");
            continue;
        }
        ++bound;
        const auto it = table.find(binder->Key());
        if (it == table.end()) {
            problems.push_back(path + ": key \"" + binder->Key() + "\" is not in the file");
            continue;
        }
        std::string want;
        UILocalization::AppendFormatted(want, ReplaceLineBreaks(it->second), binder->Argument(), binder->SecondArgument());
        if (shown != want) problems.push_back(path + " shows \"" + shown + "\", its key \"" + want + "\"");
        for (const std::string* argument : {&binder->Argument(), &binder->SecondArgument()})
            if (!OnlyNumberMarks(*argument)) problems.push_back(path + ": argument \"" + *argument + "\"");
    }
    if (bound < 40) problems.push_back("only " + std::to_string(bound) + " labels are bound");
    return problems;
}

using EveryTextLocalizedTest = frame_test::FrameTest;

TEST_F(EveryTextLocalizedTest, EveryLabelInEveryLanguageIsBoundOrANumber) {
    const std::vector<std::string> languages = ShippedLanguages();
    ASSERT_GE(languages.size(), 3u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        Relaunch();
        services.device.language = language;
        BuildGameScene(*engine, LaunchOptions{});
        StepFrames(120);
        ASSERT_EQ(LocalText::Localization(), language);
        const LocalText::Table table = *LocalText::Single()->localizationLibrary;
        EXPECT_EQ(Problems(scene(), table), std::vector<std::string>{}) << "at start";

        // Every window open, and the sponsor break counting and then done.
        SettingWindowController::Single()->OpenWindow();
        NoConnectionController::Single()->OpenWindow();
        SponsorBreak& view = SponsorBreak::InScene(scene());
        view.Begin("Nobody");
        StepFrames(60);
        EXPECT_EQ(Problems(scene(), table), std::vector<std::string>{}) << "windows open, the break counting";
        StepFrames(6 * 60);
        ASSERT_TRUE(view.rewardEarned());
        EXPECT_EQ(Problems(scene(), table), std::vector<std::string>{}) << "the break done";
        view.Close();

        // The reminders a trip to the background leaves.
        engine->SetApplicationPaused(true);
        auto* recorder = dynamic_cast<RecordingNotifications*>(&Services::notifications());
        ASSERT_NE(recorder, nullptr);
        ASSERT_EQ(recorder->pending().size(), PushNotification::kReminders.size());
        for (std::size_t i = 0; i < PushNotification::kReminders.size(); ++i) {
            const auto& r = PushNotification::kReminders[i];
            ASSERT_TRUE(table.contains(r.titleKey) && table.contains(r.messageKey)) << r.titleKey;
            EXPECT_EQ(recorder->pending()[i].title, table.at(std::string(r.titleKey)));
            EXPECT_EQ(recorder->pending()[i].message, table.at(std::string(r.messageKey)));
        }
        engine->SetApplicationPaused(false);
        StepFrames(120);
        EXPECT_EQ(Problems(scene(), table), std::vector<std::string>{}) << "back from the background";

        // One new label with words and no key is caught, on a closed window too.
        GameObject* settings = scene().FindIncludingInactive(kSettingsWindowName);
        ASSERT_NE(settings, nullptr);
        GameObject* extra = scene().CreateObject("NewLine");
        extra->SetParent(settings);
        extra->AddComponent<Text>()->SetText("New words");
        extra->SetActive(false);
        const std::vector<std::string> caught = Problems(scene(), table);
        ASSERT_EQ(caught.size(), 1u);
        EXPECT_NE(caught[0].find("NewLine shows \"New words\" without a key"), std::string::npos) << caught[0];
    }
}

}  // namespace
}  // namespace rb::game
