// Where the game's files are looked for: beside an installed program, beside a built one, then
// under the prefix it was built for.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/services/game_files.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

class GameFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/rockbeam-files-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Make(const fs::path& folder) { fs::create_directories(root / folder / "Localization"); }
    fs::path Find() { return GameFiles::FindFolder(root / "prefix/bin", "../share/rockbeam", root / "usr/share/rockbeam"); }
    fs::path root;
};

TEST_F(GameFilesTest, TheFirstFolderThatHoldsTheFilesWins) {
    fs::create_directories(root / "prefix/bin");
    // Nothing anywhere: the installed layout, so that the game's messages name where it looked.
    EXPECT_EQ(Find(), root / "prefix/share/rockbeam");
    Make("usr/share/rockbeam");
    EXPECT_EQ(Find(), root / "usr/share/rockbeam");
    Make("prefix/bin");
    EXPECT_EQ(Find(), root / "prefix/bin");
    Make("prefix/share/rockbeam");
    EXPECT_EQ(Find(), root / "prefix/share/rockbeam");
    // A file named Localization is not the folder.
    fs::remove_all(root / "prefix/share/rockbeam/Localization");
    { std::ofstream(root / "prefix/share/rockbeam/Localization") << "x"; }
    EXPECT_EQ(Find(), root / "prefix/bin");
}

TEST_F(GameFilesTest, AnUnknownProgramFolderFallsBackToThePrefix) {
    EXPECT_EQ(GameFiles::FindFolder({}, "../share/rockbeam", root / "usr/share/rockbeam"), root / "usr/share/rockbeam");
}

TEST(GameFilesProcessTest, ThisProgramFindsTheCopyInItsBuildFolder) {
    EXPECT_EQ(GameFiles::Folder(), GameFiles::ProgramFolder());
    EXPECT_TRUE(fs::is_regular_file(GameFiles::Folder() / "Localization/English"));
}

}  // namespace
}  // namespace rb
