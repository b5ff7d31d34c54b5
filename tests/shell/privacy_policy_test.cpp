// The privacy page's address: the shipped page beside the game's other files, as a file:// address
// a browser opens whatever the folder's name holds.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/services/game_files.h"
#include "shell/privacy_policy.h"

namespace rb::game {
namespace {

TEST(PrivacyPolicyTest, FileAddressesEscapeEverythingButPlainPathCharacters) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/share/rockbeam/privacy.html", "file:///usr/share/rockbeam/privacy.html"},
        {"/home/a b/x~y_z-1.html", "file:///home/a%20b/x~y_z-1.html"},
        {"/tmp/%#?&;'\"", "file:///tmp/%25%23%3F%26%3B%27%22"},
        {"/tmp/\xd0\x98\xd0\xb3\xd1\x80\xd0\xb0", "file:///tmp/%D0%98%D0%B3%D1%80%D0%B0"},
    };
    for (const auto& [path, address] : cases) EXPECT_EQ(FileAddress(path), address) << path;
}

TEST(PrivacyPolicyTest, TheDefaultAddressIsTheShippedPageWhenTheBuildSetsNone) {
    if (*kPrivacyPolicyAddress) GTEST_SKIP() << "this build sets its own address: " << kPrivacyPolicyAddress;
    const std::filesystem::path page = GameFiles::Folder() / "privacy.html";
    EXPECT_TRUE(std::filesystem::is_regular_file(page)) << page;
    EXPECT_EQ(DefaultPrivacyPolicyAddress(), FileAddress(page));
}

}  // namespace
}  // namespace rb::game
