// The real program: what one short headless run leaves in a data folder.
#include <gtest/gtest.h>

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
    EXPECT_EQ(nlohmann::json::parse(r.out).at("events_sent"), 0) << r.out;

    PrefsStore store;
    ASSERT_TRUE(store.Open(data).ok());
    for (std::string_view key : {SaveKeys::StartSetting, SaveKeys::SaveOk, SaveKeys::SoundOn, SaveKeys::HapticOn})
        EXPECT_EQ(store.GetInt(key), 1) << key;
    EXPECT_TRUE(std::filesystem::exists(data / "events.jsonl"));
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
        EXPECT_FALSE(store.HasKey(SaveKeys::TotalMoney));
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
