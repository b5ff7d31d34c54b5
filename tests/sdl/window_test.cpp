// The real program in a real window on a virtual X display: start it on a fresh data folder,
// drag the mouse across the field with xdotool, let it save its last frame, and look at the
// picture (background, gun, meteors, balance label) and at the saved state it leaves.
//
// Where to look comes from the game scene itself, built in this process on the same reference
// screen: the gun's sprite and the balance label are found by what they are, not by pixel
// positions copied from today's layout. The test skips only when Xvfb or xdotool is missing.
#include <gtest/gtest.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/run_binary.h"
#include "frame/save_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/sdl/offscreen.h"
#include "platform/services/launch_options.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
#include "xvfb_session.h"

namespace rb::sdl::test {
namespace {

constexpr int kWindowW = 540, kWindowH = 960;  // half the reference: window = reference / 2

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
    // Pixels in [x0, x1) x [y0, y1) for which `keep(r, g, b)` holds.
    template <class F>
    int Count(int x0, int y0, int x1, int y1, F&& keep) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
                const uint8_t* p = At(x, y);
                n += keep(p[0], p[1], p[2]) ? 1 : 0;
            }
        return n;
    }
};

// Where the game puts things on the reference screen, from a scene built here.
struct Layout {
    bool hasGun = false, hasMeteors = false, hasBalance = false, hasBeam = false;
    Vec2 gun;          // window pixels, top-left origin
    Rect balance;      // window pixels, top-left origin
    Color beam;        // the main gun's beam colour
};

// Hue in degrees and saturation of a colour, to tell a beam's glow from anything else on screen.
void HueOf(float r, float g, float b, float& hue, float& saturation) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    saturation = hi > 0 ? d / hi : 0;
    if (d <= 0) { hue = 0; return; }
    if (hi == r) hue = 60 * std::fmod((g - b) / d + 6, 6.0f);
    else if (hi == g) hue = 60 * ((b - r) / d + 2);
    else hue = 60 * ((r - g) / d + 4);
}

Layout FindLayout() {
    Layout out;
    LaunchOptions options;
    options.headless = true;
    LaunchOptions::Scope scope(options);
    Engine engine;
    game::BuildGameScene(engine, options);
    engine.Step(1.0f / 60.0f);
    const Camera* camera = Camera::main();
    for (SpriteRenderer* s : engine.scene().FindObjectsOfTypeAll<SpriteRenderer>()) {
        if (!camera || Sprites::Name(s->sprite()) != "gun" || !s->gameObject().activeInHierarchy()) continue;
        const Vec3 screen = camera->WorldToScreenPoint(s->gameObject().position());
        // The main gun stands in the middle; side guns stand off it.
        if (!out.hasGun || std::fabs(screen.x - 540) < std::fabs(out.gun.x * 2 - 540)) {
            out.gun = {screen.x / 2, kWindowH - screen.y / 2};
            out.hasGun = true;
        }
    }
    // The main gun's beam: the beam picture standing closest above the main gun.
    float nearest = 1e9f;
    for (SpriteRenderer* s : engine.scene().FindObjectsOfTypeAll<SpriteRenderer>()) {
        if (!camera || !out.hasGun || Sprites::Name(s->sprite()) != "beam") continue;
        const Vec3 screen = camera->WorldToScreenPoint(s->gameObject().position());
        const float d = std::fabs(screen.x / 2 - out.gun.x) + std::fabs((kWindowH - screen.y / 2) - out.gun.y);
        if (d < nearest) {
            nearest = d;
            out.beam = s->color();
            out.hasBeam = true;
        }
    }
    out.hasMeteors = engine.scene().Find("Meteors") != nullptr;
    float biggest = 0;
    for (Text* t : engine.scene().FindObjectsOfTypeAll<Text>()) {
        if (t->text().rfind("$ ", 0) != 0 || static_cast<float>(t->fontSize()) <= biggest) continue;
        RectTransform* rt = t->rectTransform();
        if (!rt || !t->gameObject().activeInHierarchy()) continue;
        const Rect r = rt->ScreenRect();
        biggest = static_cast<float>(t->fontSize());
        out.balance = {r.x / 2, kWindowH - r.yMax() / 2, r.width / 2, r.height / 2};
        out.hasBalance = true;
    }
    return out;
}

std::string Slurp(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(SdlWindowTest, PlaysInAWindowTakesTheMouseAndLeavesAScreenshotAndItsSavedState) {
    const std::string xvfb = FindProgram("Xvfb"), xdotool = FindProgram("xdotool");
    if (xvfb.empty() || xdotool.empty())
        GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/setup installs both); the window test needs them";
    XvfbSession x;
    ASSERT_TRUE(x.Start(xvfb)) << "Xvfb did not start";

    rb::test::TempDir dir;
    const std::string data = dir / "data", shot = dir / "shot.png", err = dir / "stderr";
    const std::map<std::string, std::string> env = {
        {"DISPLAY", x.display()},
        {"SDL_AUDIODRIVER", "dummy"},       // no sound card here: a silent device
        {"SDL_RENDER_DRIVER", "software"},  // SDL's own rasteriser, the same on every machine
        // The system's X and message-bus libraries keep a few start-up allocations to the end;
        // leak checking is for our code, which the in-process tests cover.
        {"ASAN_OPTIONS", "detect_leaks=0"},
    };
    Child game;
    ASSERT_TRUE(game.Start({ROCKBEAM_BINARY, "--data-dir", data, "--seconds", "6", "--screenshot", shot}, env, {}, err));

    // Wait for the window and its first frame (the game says so on stderr), then drag across the
    // field: down left of the middle, sideways and up, held to the end so the main gun's beam is
    // out in the last frame.
    Child find;
    const std::string ids = dir / "window";
    ASSERT_TRUE(find.Start({xdotool, "search", "--sync", "--onlyvisible", "--name", "Rockbeam"}, {{"DISPLAY", x.display()}}, ids));
    ASSERT_EQ(find.Wait(60), 0) << "no Rockbeam window appeared";
    for (int i = 0; i < 600 && Slurp(err).find("first frame drawn") == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(Slurp(err).find("first frame drawn"), std::string::npos) << Slurp(err);
    std::string window = Slurp(ids);
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty());
    std::vector<std::string> drag = {xdotool, "mousemove", "--window", window, "120", "640", "mousedown", "1"};
    for (int i = 1; i <= 12; ++i) {
        for (const std::string& a : {std::string("sleep"), std::string("0.08"), std::string("mousemove"), std::string("--window"), window,
                                     std::to_string(120 + 25 * i), std::to_string(640 - 22 * i)})
            drag.push_back(a);
    }
    Child mouse;
    ASSERT_TRUE(mouse.Start(drag, {{"DISPLAY", x.display()}}));
    EXPECT_EQ(mouse.Wait(30), 0);

    const auto code = game.Wait(120);
    const std::string log = Slurp(err);
    ASSERT_TRUE(code.has_value()) << "the game did not end by itself\n" << log;
    ASSERT_EQ(*code, 0) << log;

    // The figures line the window prints at the end.
    const auto at = log.find("rockbeam: window ");
    ASSERT_NE(at, std::string::npos) << log;
    const auto figures = nlohmann::json::parse(log.substr(at + 17, log.find('\n', at) - at - 17));
    EXPECT_GT(figures.at("first_frame_ms").get<double>(), 0.0);
    EXPECT_GT(figures.at("frames").get<int>(), 30);
    RecordProperty("window_figures", figures.dump());

    Picture pic;
    ASSERT_TRUE(Offscreen::LoadPng(shot, pic.width, pic.height, pic.rgba)) << "no screenshot at " << shot;
    ASSERT_EQ(pic.width, kWindowW);
    ASSERT_EQ(pic.height, kWindowH);

    // Not blank: many colours, and the field is deep space, dark and bluish, with stars in it.
    const int all = pic.width * pic.height;
    const int black = pic.Count(0, 0, kWindowW, kWindowH, [](int r, int g, int b) { return r + g + b < 6; });
    EXPECT_LT(black, all / 2);
    const int space = pic.Count(0, 300, kWindowW, 600, [](int r, int g, int b) { return r + g + b < 150 && b >= r; });
    EXPECT_GT(space, 540 * 300 / 2);
    const int stars = pic.Count(0, 0, kWindowW, 700, [](int r, int g, int b) { return r > 170 && g > 170 && b > 170; });
    EXPECT_GT(stars, 20);

    const Layout layout = FindLayout();
    if (layout.hasGun) {
        // The gun is light grey metal around its place.
        const int gx = static_cast<int>(layout.gun.x), gy = static_cast<int>(layout.gun.y);
        const int metal = pic.Count(gx - 30, gy - 40, gx + 30, gy + 20, [](int r, int g, int b) {
            return r > 120 && std::abs(r - g) < 40 && std::abs(g - b) < 50;
        });
        EXPECT_GT(metal, 60) << "no gun at " << gx << "," << gy;
    } else {
        std::printf("[ NOTE ] the scene has no gun yet; not looked for\n");
    }
    if (layout.hasBeam) {
        // The drag aimed the main gun: its beam's colour shows just above it, below where meteors
        // fly (without the drag only a stray ring of the same colour could show there).
        float beamHue = 0, beamSat = 0;
        HueOf(layout.beam.r, layout.beam.g, layout.beam.b, beamHue, beamSat);
        const int gx = static_cast<int>(layout.gun.x), gy = static_cast<int>(layout.gun.y);
        const int glow = pic.Count(gx - 220, gy - 190, gx + 220, gy - 30, [&](int r, int g, int b) {
            float hue = 0, sat = 0;
            HueOf(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), hue, sat);
            const float dh = std::fabs(hue - beamHue);
            return std::max({r, g, b}) > 140 && sat > 0.35f && std::min(dh, 360 - dh) < 20;
        });
        EXPECT_GT(glow, 100) << "the main gun's beam is not out after the drag (gun at " << gx << "," << gy << ")";
    }
    if (layout.hasMeteors) {
        // Meteor rings are saturated colours from the palette; the field has some.
        const int rings = pic.Count(0, 150, kWindowW, 650, [](int r, int g, int b) {
            const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
            return hi > 150 && hi - lo > 110;
        });
        EXPECT_GT(rings, 150);
    } else {
        std::printf("[ NOTE ] the scene has no meteors yet; not looked for\n");
    }
    if (layout.hasBalance) {
        const Rect& b = layout.balance;
        const int ink = pic.Count(static_cast<int>(b.x), static_cast<int>(b.y), static_cast<int>(b.xMax()),
                                  static_cast<int>(b.yMax()), [](int r, int g, int b2) { return r > 200 && g > 200 && b2 > 200; });
        EXPECT_GT(ink, 150) << "no balance label in " << b.x << "," << b.y << " " << b.width << "x" << b.height;
    } else {
        std::printf("[ NOTE ] the scene has no balance label yet; not looked for\n");
    }

    // The saved state: a readable store with the first-run keys.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data) / "prefs.sqlite"));
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos) << entry.path();
    PrefsStore store;
    ASSERT_TRUE(store.Open(data).ok());
    for (std::string_view key : {game::SaveKeys::StartSetting, game::SaveKeys::SaveOk})
        EXPECT_EQ(store.GetInt(key), 1) << key;
}

TEST(SdlWindowTest, OnAVirtualScreenItDrawsWithOurRasteriserNotASoftwareOpenGl) {
    // Xvfb has no GPU behind it; whatever OpenGL it offers is a software one, which would cost
    // several times the processor time and memory of our own rasteriser.
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    XvfbSession x;
    ASSERT_TRUE(x.Start(xvfb)) << "Xvfb did not start";
    rb::test::TempDir dir;
    const std::string err = dir / "stderr";
    Child game;
    ASSERT_TRUE(game.Start({ROCKBEAM_BINARY, "--data-dir", dir / "data", "--seconds", "1"},
                           {{"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", ""},
                            {"ASAN_OPTIONS", "detect_leaks=0"}},
                           {}, err));
    const auto code = game.Wait(120);
    const std::string log = Slurp(err);
    ASSERT_TRUE(code.has_value() && *code == 0) << log;
    const auto at = log.find("rockbeam: window ");
    ASSERT_NE(at, std::string::npos) << log;
    const auto figures = nlohmann::json::parse(log.substr(at + 17, log.find('\n', at) - at - 17));
    EXPECT_EQ(figures.at("renderer").get<std::string>(), "cpu") << log;
}

// SIGTERM and SIGHUP (a session that ends) close the window as its close button does: the quit
// handlers and the last save run, the window's figures are printed, and the exit code is 0.
TEST(SdlWindowTest, TermAndHangUpEndTheGameLikeClosingTheWindow) {
    const std::string xvfb = FindProgram("Xvfb");
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
    XvfbSession x;
    ASSERT_TRUE(x.Start(xvfb)) << "Xvfb did not start";
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGHUP");
        rb::test::TempDir dir;
        const std::string err = dir / "stderr";
        Child game;
        ASSERT_TRUE(game.Start({ROCKBEAM_BINARY, "--data-dir", dir / "data", "--autoplay", "--seconds", "120"},
                               {{"DISPLAY", x.display()}, {"SDL_AUDIODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"},
                                {"ASAN_OPTIONS", "detect_leaks=0"}},
                               {}, err));
        for (int i = 0; i < 600 && Slurp(err).find("first frame drawn") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_NE(Slurp(err).find("first frame drawn"), std::string::npos) << Slurp(err);
        std::this_thread::sleep_for(std::chrono::seconds(4));  // long enough to have mined some money
        game.Signal(signal);
        const auto code = game.Wait(60);
        const std::string log = Slurp(err);
        ASSERT_TRUE(code.has_value()) << "killed by the signal, or hung: " << log;
        EXPECT_EQ(*code, 0) << log;
        EXPECT_NE(log.find("rockbeam: window "), std::string::npos) << log;
        // The quit's money save reached the store.
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir / "data").ok());
        EXPECT_EQ(store.GetInt("StartSetting_1.0_b4"), 1);
        EXPECT_FALSE(store.GetString("TotalMoney").empty());
        EXPECT_EQ(store.GetInt("MiningOn"), 1) << "the quit's away stamp is missing";
    }
}

}  // namespace
}  // namespace rb::sdl::test
