// The headless runner: its JSON summary, its repeatability, the steady-state allocation count,
// and the data-folder errors of the program.
#include <gtest/gtest.h>

#include <regex>

#include <nlohmann/json.hpp>

#include "app/exit_codes.h"
#include "app/headless_main.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/services/launch_options.h"
#include "platform/services/run_summary.h"
#include "platform/store/prefs_store.h"
#include "run_binary.h"
#include "scene/game_scene.h"

namespace {

using rb::test::RunRockbeam;

// The summary line with the wall-clock value blanked: what must match byte for byte.
std::string WithoutWallSeconds(const std::string& line) {
    // The match runs from the key to the next comma or closing brace, so it works wherever the key
    // stands in the object: "wall_seconds":0.5,"seed":9 becomes "wall_seconds":_,"seed":9. Being
    // static, the pattern is compiled once.
    static const std::regex wall(R"("wall_seconds":[^,}]*)");
    return std::regex_replace(line, wall, "\"wall_seconds\":_");
}

TEST(HeadlessTest, PrintsOneJsonLineWithTheBaseKeysFirst) {
    rb::test::TempDir dir;
    // The temporary folder exists but its "data" subfolder does not, so this run also has to make
    // its own data folder.
    auto r = RunRockbeam({"--headless", "--seconds", "5", "--seed", "42", "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_FALSE(r.out.empty());
    // The first newline must also be the last character. The check for empty output has to come
    // first: with an empty string, find gives npos and size() - 1 wraps round to the same value,
    // so this line would pass.
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "exactly one line: " << r.out;

    // ordered_json keeps the keys as they stand in the text. Plain json would sort them by name
    // and the order could not be checked.
    const auto summary = nlohmann::ordered_json::parse(r.out);
    ASSERT_TRUE(summary.is_object());
    const std::vector<std::string> base = {"seconds", "frames", "wall_seconds", "seed", "allocations_per_frame"};
    std::vector<std::string> keys;
    for (auto it = summary.begin(); it != summary.end(); ++it) keys.push_back(it.key());
    // Stops the test here when keys are missing, because the next line would otherwise step past
    // the end of the vector.
    ASSERT_GE(keys.size(), base.size()) << r.out;
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 5), base) << r.out;

    EXPECT_EQ(summary["seconds"].get<double>(), 5.0);
    // The frame step is a sixtieth of a second: 5 seconds times 60 gives 300.
    EXPECT_EQ(summary["frames"].get<int64_t>(), 300);
    EXPECT_EQ(summary["seed"].get<uint64_t>(), 42u);
    EXPECT_TRUE(summary["wall_seconds"].is_number());
    EXPECT_GE(summary["wall_seconds"].get<double>(), 0.0);
    EXPECT_TRUE(summary["allocations_per_frame"].is_number());
}

TEST(HeadlessTest, DefaultRunIsSixtySecondsOfFrames) {
    rb::test::TempDir dir;
    auto r = RunRockbeam({"--headless", "--data-dir", dir / "data"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = nlohmann::json::parse(r.out);
    EXPECT_EQ(summary["frames"].get<int64_t>(), 3600);
    EXPECT_EQ(summary["seconds"].get<double>(), 60.0);
    EXPECT_EQ(summary["seed"].get<uint64_t>(), 1u);
}

TEST(HeadlessTest, SameSeedAndOptionsGiveTheSameBytesApartFromWallSeconds) {
    // Each run gets a fresh data folder: saved state carried from the first run into the second
    // would make them differ for a reason that is not a fault.
    rb::test::TempDir dirA, dirB;
    const std::vector<std::string> common = {"--headless", "--seconds", "20", "--seed", "987654321", "--autoplay"};
    auto args = [&](const rb::test::TempDir& d) {
        auto a = common;
        a.insert(a.end(), {"--data-dir", d / "data"});
        return a;
    };
    auto first = RunRockbeam(args(dirA));
    auto second = RunRockbeam(args(dirB));
    ASSERT_EQ(first.exitCode, 0) << first.err;
    ASSERT_EQ(second.exitCode, 0) << second.err;
    // When the key is absent the blanking leaves a line as it is, so this makes sure there was
    // something to blank.
    ASSERT_NE(first.out.find("\"wall_seconds\":"), std::string::npos);
    EXPECT_EQ(WithoutWallSeconds(first.out), WithoutWallSeconds(second.out));
}

// Without a window the program loads none of the window's, the sound's or the reminders'
// libraries: the loader's own record of every file it opens (the SQLite line shows it is read).
TEST(HeadlessTest, LoadsNoneOfTheWindowsLibraries) {
    rb::test::TempDir dir;
    auto r = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "data"}, {{"LD_DEBUG", "files"}});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_NE(r.err.find("file=libsqlite3"), std::string::npos) << r.err.substr(0, 2000);
    for (const char* library : {"libSDL2", "libnotify", "libmodplug", "libX11", "libfreetype"})
        EXPECT_EQ(r.err.find(std::string("file=") + library), std::string::npos) << library;
}

TEST(HeadlessTest, DataFolderThatCannotBeUsedExitsThree) {
    rb::test::TempDir dir;
    {
        // The braces close the stream, so the file is written out before the program is started on
        // it.
        std::ofstream file(dir / "plain-file");
        file << "not a folder";
    }
    auto r = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "plain-file"});
    EXPECT_EQ(r.exitCode, rb::app::kExitDataFolder);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("plain-file"), std::string::npos) << r.err;
}

TEST(HeadlessTest, DataFolderInUseByAnotherRockbeamExitsThree) {
    rb::test::TempDir dir;
    rb::PrefsStore holder;  // stands for a Rockbeam already running on the folder
    // The holder lives in the test's process and the program in a child, so the folder is
    // contested between two processes, as with two running games.
    ASSERT_TRUE(holder.Open(dir / "data").ok());
    auto r = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "data"});
    EXPECT_EQ(r.exitCode, rb::app::kExitDataFolder);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;

    // The same command succeeds once the holder lets go, which shows that the refusal came from
    // the holder and not from the folder or the arguments.
    holder.Close();
    r = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "data"});
    EXPECT_EQ(r.exitCode, 0) << r.err;
}

// --- in process ---

TEST(HeadlessTest, FrameCountsAndSteadyStateStart) {
    // Part frames round up and a run has at least one frame: 0.02 seconds is 1.2 frames and gives
    // 2, 0.001 is 0.06 and gives 1. Whole results stay whole, as 1.3 seconds gives 78.
    const std::vector<std::pair<double, int64_t>> frames = {
        {60, 3600}, {1.3, 78}, {0.5, 30}, {1.0 / 60.0, 1}, {0.001, 1}, {0.02, 2}, {86400, 5184000}};
    for (auto [seconds, n] : frames) EXPECT_EQ(rb::app::FramesFor(seconds), n) << seconds;

    // The first 10%, at least 120 frames, at most half the run.
    const std::vector<std::pair<int64_t, int64_t>> starts = {
        {3600, 360}, {1200, 120}, {600, 120}, {240, 120}, {100, 50}, {1, 0}};
    for (auto [n, start] : starts) EXPECT_EQ(rb::app::SteadyStateStart(n), start) << n;
}

TEST(HeadlessTest, EmptySceneAndGameSceneAllocateNothingPerFrame) {
    {
        rb::Engine engine;
        const auto stats = rb::app::StepHeadless(engine, 600);
        EXPECT_EQ(stats.frames, 600);
        // Counting starts at frame 120, which leaves 600 - 120 = 480 frames.
        EXPECT_EQ(stats.steadyFrames, 480);
        EXPECT_EQ(stats.steadyAllocations, 0u);
        EXPECT_EQ(rb::app::HeadlessSummary(stats, 1)["allocations_per_frame"].get<double>(), 0.0);
    }
    {
        rb::LaunchOptions options;
        options.headless = true;
        // Declared before the engine, so it is destroyed after it: the options stay in force for
        // the engine's whole life.
        rb::LaunchOptions::Scope scope(options);
        rb::Engine engine;
        rb::game::BuildGameScene(engine, options);
        const auto stats = rb::app::StepHeadless(engine, 1200);
        EXPECT_EQ(stats.steadyFrames, 1080);
        EXPECT_EQ(stats.steadyAllocations, 0u);
    }
}

TEST(HeadlessTest, GameSceneHasTheMainCamera) {
    rb::Engine engine;
    rb::game::BuildGameScene(engine, rb::LaunchOptions{});
    rb::Camera* camera = rb::Camera::main();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->gameObject().Name(), rb::game::kMainCameraName);
    EXPECT_TRUE(camera->gameObject().CompareTag("MainCamera"));
}

// Allocates on every frame: the count must show it, or the zero above proves nothing.
class Allocator : public rb::Component {
public:
    // One heap allocation per frame, and the pointer is kept so that nothing is freed during the
    // run.
    void Update() override { kept.push_back(std::make_unique<int>(1)); }
    std::vector<std::unique_ptr<int>> kept;
};

TEST(HeadlessTest, AllocationsPerFrameCountsWhatTheFramesAllocate) {
    rb::Engine engine;
    // Room for 1000 pointers covers the 600 frames, so the vector does not grow while frames are
    // counted and its own allocations cannot stand in for those of Update.
    engine.scene().CreateObject("leaky")->AddComponent<Allocator>()->kept.reserve(1000);
    const auto stats = rb::app::StepHeadless(engine, 600);
    // A lower bound, not an equality: each steady frame adds at least one allocation, so 480
    // frames give 480 or more and the average below is at least 1.0.
    EXPECT_GE(stats.steadyAllocations, stats.steadyFrames);
    EXPECT_GE(rb::app::HeadlessSummary(stats, 1)["allocations_per_frame"].get<double>(), 1.0);
}

class QuitsAtFrame : public rb::Component {
public:
    void Update() override {
        // The count goes up before the comparison, so the request comes during the tenth update,
        // and the equality makes it only once.
        if (++frames == 10) rb::Engine::Current().Quit();
    }
    int frames = 0;
};

TEST(HeadlessTest, StopsWhenTheGameQuits) {
    rb::Engine engine;
    engine.scene().CreateObject("quitter")->AddComponent<QuitsAtFrame>();
    const auto stats = rb::app::StepHeadless(engine, 600);
    // The frame that asks to quit is still counted, so the result is 10 and not 9, and the other
    // 590 frames are not run.
    EXPECT_EQ(stats.frames, 10);
    EXPECT_EQ(rb::app::HeadlessSummary(stats, 1)["frames"].get<int64_t>(), 10);
}

}  // namespace
