// The settings window in the real program's window, on a virtual X display, with the device set
// to Russian and then to German: a click on the settings button opens it, and the last frame shows
// the window over the game, with its switches, and its words in that language (read from the
// texts the program says it drew; the pictures are kept in the test's output folder for a person
// to look at).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/run_binary.h"
#include "frame/save_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/sdl/offscreen.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/rect_transform.h"
#include "scene/game_scene.h"
#include "scene/settings_objects.h"
#include "xvfb_session.h"

namespace rb::sdl::test {
namespace {

constexpr int kWindowW = 540, kWindowH = 960;  // half the reference

std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A rectangle of the scene in window pixels (top-left origin), from a scene built here.
bool WindowRectOf(const char* name, Rect& out) {
    LaunchOptions options;
    options.headless = true;
    LaunchOptions::Scope scope(options);
    Engine engine;
    game::BuildGameScene(engine, options);
    engine.Step(1.0f / 60.0f);
    GameObject* go = engine.scene().FindIncludingInactive(name);
    auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    const bool wasActive = go->activeSelf();
    go->SetActive(true);
    const Rect r = rt->ScreenRect();
    go->SetActive(wasActive);
    out = {r.x / 2, kWindowH - r.yMax() / 2, r.width / 2, r.height / 2};
    return true;
}

struct Language {
    const char* name;
    const char* file;
    std::vector<std::string> words;  // each a whole line of the screen's texts
};

TEST(SettingsWindowScreenTest, AClickOpensTheSettingsWindowInRussianAndInGerman) {
    const std::string xvfb = FindProgram("Xvfb"), xdotool = FindProgram("xdotool");
    if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both)";
    Rect button, panel;
    ASSERT_TRUE(WindowRectOf(game::kSettingsButtonName, button));
    ASSERT_TRUE(WindowRectOf("SettingsPanel", panel));
    XvfbSession x;
    ASSERT_TRUE(x.Start(xvfb)) << "Xvfb did not start";
    const Language languages[] = {
        {"Russian", "ru", {"Настройки", "Звук", "Вибрация", "Конфиденциальность"}},
        {"German", "de", {"Einstellungen", "Ton", "Vibration", "Datenschutz"}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);

        rb::test::TempDir dir;
        const std::string data = dir / (std::string("data_") + language.file), err = dir / "stderr", said = dir / "texts.txt";
        const std::filesystem::path shot =
            std::filesystem::path(ROCKBEAM_BUILD_DIR) / (std::string("settings_window_") + language.file + ".png");
        const std::map<std::string, std::string> env = {
            {"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
        Child game;
        ASSERT_TRUE(game.Start({ROCKBEAM_BINARY, "--data-dir", data, "--seconds", "5", "--language", language.name, "--screenshot",
                                shot.string(), "--screen-texts", said},
                               env, {}, err));
        Child find;
        const std::string ids = dir / "window";
        ASSERT_TRUE(find.Start({xdotool, "search", "--sync", "--onlyvisible", "--name", "Rockbeam"}, {{"DISPLAY", x.display()}}, ids));
        ASSERT_EQ(find.Wait(60), 0) << "no Rockbeam window appeared";
        for (int i = 0; i < 600 && Slurp(err).find("first frame drawn") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_NE(Slurp(err).find("first frame drawn"), std::string::npos) << Slurp(err);
        std::string window = Slurp(ids);
        window = window.substr(0, window.find('\n'));
        const Vec2 at = button.center();
        Child click;
        ASSERT_TRUE(click.Start({xdotool, "mousemove", "--window", window, std::to_string(static_cast<int>(at.x)),
                                 std::to_string(static_cast<int>(at.y)), "sleep", "0.3", "click", "1"},
                                {{"DISPLAY", x.display()}}));
        EXPECT_EQ(click.Wait(30), 0);
        const auto code = game.Wait(120);
        ASSERT_TRUE(code.has_value() && *code == 0) << Slurp(err);

        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(Offscreen::LoadPng(shot, w, h, rgba)) << "no screenshot at " << shot;
        ASSERT_EQ(w, kWindowW);
        auto count = [&](Rect r, auto&& keep) {
            int n = 0;
            for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(h, static_cast<int>(r.yMax())); ++y)
                for (int x0 = std::max(0, static_cast<int>(r.x)); x0 < std::min(w, static_cast<int>(r.xMax())); ++x0) {
                    const uint8_t* p = &rgba[static_cast<std::size_t>((y * w + x0) * 4)];
                    n += keep(p[0], p[1], p[2]) ? 1 : 0;
                }
            return n;
        };
        // The panel is up: mostly its dark slate, with white text and the switches' check marks.
        const int area = static_cast<int>(panel.width * panel.height);
        const int slate = count(panel, [](int r, int g, int b) { return r < 60 && g < 70 && b > 30 && b < 90 && b > r; });
        EXPECT_GT(slate, area / 2) << "the settings panel is not on the last frame";
        const Rect title{panel.x, panel.y, panel.width, panel.height * 0.2f};
        EXPECT_GT(count(title, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 150) << "no title";
        // Outside the panel the game is dimmed: no bright stars left over the field's top.
        const Rect field{0, 200, static_cast<float>(kWindowW), panel.y - 210};
        EXPECT_LT(count(field, [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; }), 40);

        // The words on the screen, in the language, and none of the English ones.
        std::vector<std::string> lines;
        std::stringstream texts(Slurp(said));
        for (std::string line; std::getline(texts, line);) lines.push_back(line);
        for (const std::string& word : language.words)
            EXPECT_NE(std::find(lines.begin(), lines.end(), word), lines.end()) << word << " is not on the screen:\n" << Slurp(said);
        for (const char* english : {"Settings", "Sound", "Privacy Policy"})
            EXPECT_EQ(std::find(lines.begin(), lines.end(), english), lines.end()) << english;

        PrefsStore store;
        ASSERT_TRUE(store.Open(data).ok());
        EXPECT_EQ(store.GetString(game::SaveKeys::Localization), language.name);
    }
}

}  // namespace
}  // namespace rb::sdl::test
