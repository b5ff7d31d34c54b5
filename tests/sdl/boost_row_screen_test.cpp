// The boost panels and the sponsor break in the real program's window, on a virtual X display,
// in Russian and in German: a click on the row's right arrow brings the boost panels into view,
// a click on a boost's button (once a video is ready) starts the sponsor break, and the last
// frame, with the break counting down over the row, says it all in the player's language (read
// from the texts the program says it drew; the pictures stay in the build folder to look at).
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
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/launch_options.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scene/ads_objects.h"
#include "scene/game_scene.h"
#include "scene/progress_objects.h"
#include "scene/scroll_arrow_objects.h"
#include "xvfb_session.h"

namespace rb::sdl::test {
namespace {

constexpr int kWindowH = 960;  // half the reference

std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Where the right arrow is, and where a boost panel's button is once the row is at its right end,
// in window pixels (top-left origin), from a scene built here.
bool Targets(Vec2& arrow, Vec2& watch) {
    LaunchOptions options;
    options.headless = true;
    LaunchOptions::Scope scope(options);
    Engine engine;
    game::BuildGameScene(engine, options);
    engine.Step(1.0f / 60.0f);
    auto windowPoint = [](const RectTransform& rt) {
        const Rect r = rt.ScreenRect();
        return Vec2{r.center().x / 2, kWindowH - r.center().y / 2};
    };
    GameObject* right = engine.scene().FindIncludingInactive(game::kArrowRightName);
    GameObject* row = engine.scene().FindIncludingInactive(game::kUpgradeScrollName);
    GameObject* panel = engine.scene().FindIncludingInactive(game::kDoubleXPPanelName);
    if (!right || !row || !panel) return false;
    arrow = windowPoint(*right->GetComponent<RectTransform>());
    row->GetComponent<ScrollRect>()->SetHorizontalNormalizedPosition(1);
    for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
    GameObject* button = panel->FindChild(std::string("BoxAvailable/") + game::kBoostWatchName);
    if (!button) return false;
    watch = windowPoint(*button->GetComponent<RectTransform>());
    return true;
}

struct Language {
    const char* name;
    const char* file;
    std::vector<std::string> words;       // whole lines of the screen's texts
    std::vector<std::string> beginnings;  // lines that start so (a number follows)
};

TEST(BoostRowScreenTest, TheBoostPanelsAndTheSponsorBreakSpeakRussianAndGerman) {
    const std::string xvfb = FindProgram("Xvfb"), xdotool = FindProgram("xdotool");
    if (xvfb.empty() || xdotool.empty()) GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both)";
    Vec2 arrow, watch;
    ASSERT_TRUE(Targets(arrow, watch));
    XvfbSession x;
    ASSERT_TRUE(x.Start(xvfb)) << "Xvfb did not start";
    const Language languages[] = {
        {"Russian", "ru", {"Двойной опыт", "Двойные деньги", "РЕКЛАМНАЯ ПАУЗА", "Пропустить  X"}, {"Награда через "}},
        {"German", "de", {"Doppelte EP", "Doppeltes Geld", "SPONSORENPAUSE", "Überspringen  X"}, {"Belohnung in "}},
    };
    for (const Language& language : languages) {
        SCOPED_TRACE(language.name);
        rb::test::TempDir dir;
        const std::string data = dir / "data", err = dir / "stderr", said = dir / "texts.txt";
        const std::filesystem::path shot =
            std::filesystem::path(ROCKBEAM_BUILD_DIR) / (std::string("boost_row_") + language.file + ".png");
        const std::map<std::string, std::string> env = {
            {"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"},
            {"ASAN_OPTIONS", "detect_leaks=0"}};
        Child game;
        ASSERT_TRUE(game.Start({ROCKBEAM_BINARY, "--data-dir", data, "--seconds", "7", "--language", language.name,
                                "--screenshot", shot.string(), "--screen-texts", said},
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
        // The arrow at once; the boost's button once a video has loaded (two game seconds).
        Child click;
        ASSERT_TRUE(click.Start({xdotool, "mousemove", "--window", window, std::to_string(static_cast<int>(arrow.x)),
                                 std::to_string(static_cast<int>(arrow.y)), "sleep", "0.3", "click", "1", "sleep", "2.7",
                                 "mousemove", "--window", window, std::to_string(static_cast<int>(watch.x)),
                                 std::to_string(static_cast<int>(watch.y)), "sleep", "0.3", "click", "1"},
                                {{"DISPLAY", x.display()}}));
        EXPECT_EQ(click.Wait(30), 0);
        const auto code = game.Wait(120);
        ASSERT_TRUE(code.has_value() && *code == 0) << Slurp(err);

        std::vector<std::string> lines;
        std::stringstream texts(Slurp(said));
        for (std::string line; std::getline(texts, line);) lines.push_back(line);
        for (const std::string& word : language.words)
            EXPECT_NE(std::find(lines.begin(), lines.end(), word), lines.end()) << word << " is not on the screen:\n" << Slurp(said);
        for (const std::string& start : language.beginnings)
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(start); }))
                << start << "... is not on the screen:\n" << Slurp(said);
        for (const char* english : {"Double XP", "Double Money", "SPONSOR BREAK", "Watch", "No video"})
            EXPECT_EQ(std::find(lines.begin(), lines.end(), english), lines.end()) << english;
    }
}

}  // namespace
}  // namespace rb::sdl::test
