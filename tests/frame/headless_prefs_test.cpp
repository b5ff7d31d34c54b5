// The real program: what one short headless run leaves in a data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/run_binary.h"
#include "frame/save_keys.h"
#include "platform/store/prefs_store.h"

namespace rb::game {
namespace {

TEST(HeadlessPrefsTest, OneSecondRunOnAFreshFolderLeavesTheFirstRunKeys) {
    rb::test::TempDir dir;
    const auto data = dir.path() / "data";
    auto r = rb::test::RunRockbeam({"--headless", "--seconds", "1", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;

    PrefsStore store;
    ASSERT_TRUE(store.Open(data).ok());
    for (std::string_view key : {SaveKeys::StartSetting, SaveKeys::SaveOk, SaveKeys::SoundOn, SaveKeys::HapticOn})
        EXPECT_EQ(store.GetInt(key), 1) << key;

    // Every event the run counted is a line of valid JSON in the data folder's log.
    std::ifstream log(data / "events.jsonl");
    ASSERT_TRUE(log.is_open());
    int64_t lines = 0;
    for (std::string line; std::getline(log, line); ++lines) EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    EXPECT_EQ(nlohmann::json::parse(r.out).at("events_sent").get<int64_t>(), lines) << r.out;
}

TEST(HeadlessPrefsTest, RunWipesAStoreWrittenByAnotherBuildAndKeepsItsOwn) {
    rb::test::TempDir dir;
    const auto data = dir.path() / "data";
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(data).ok());
        store.SetString(SaveKeys::TotalMoney, "5000");
        store.SetInt(SaveKeys::CurrentLvl, 3);
        ASSERT_TRUE(store.Save().ok());
    }
    auto r = rb::test::RunRockbeam({"--headless", "--seconds", "1", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    {
        PrefsStore store;
        ASSERT_TRUE(store.Open(data).ok());
        // The old balance went with the wipe; the money manager saved the fresh one.
        EXPECT_EQ(store.GetString(SaveKeys::TotalMoney), "0");
        EXPECT_FALSE(store.HasKey(SaveKeys::CurrentLvl));
        EXPECT_EQ(store.GetInt(SaveKeys::StartSetting), 1);
        // The player turns sound off; the next launch keeps it.
        store.SetInt(SaveKeys::SoundOn, 0);
        ASSERT_TRUE(store.Save().ok());
    }
    r = rb::test::RunRockbeam({"--headless", "--seconds", "1", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    PrefsStore store;
    ASSERT_TRUE(store.Open(data).ok());
    EXPECT_EQ(store.GetInt(SaveKeys::SoundOn), 0);
    EXPECT_EQ(store.GetInt(SaveKeys::SaveOk), 1);
}

}  // namespace
}  // namespace rb::game
