// The installable game: `cmake --install` into a prefix of our own, the installed program run
// headless from there (also after the prefix was moved), reading its files from the prefix;
// and the Debian package with its dependencies.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

namespace fs = std::filesystem;
using rb::test::ProgramResult;
using rb::test::RunProgram;
using rb::test::TempDir;

ProgramResult Install(const fs::path& prefix) {
    return RunProgram(ROCKBEAM_CMAKE, {"--install", ROCKBEAM_BUILD_DIR, "--prefix", prefix.string()});
}

TEST(InstallTest, TheInstalledGameRunsFromItsPrefixAndReadsItsOwnFiles) {
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    const auto installed = Install(prefix);
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

    for (const char* file : {"bin/rockbeam", "share/rockbeam/Localization/English", "share/rockbeam/Localization/Russian",
                             "share/rockbeam/privacy.html",
                             "share/applications/rockbeam.desktop", "share/icons/hicolor/scalable/apps/rockbeam.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string desktop = rb::test::ReadWhole(prefix / "share/applications/rockbeam.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=rockbeam\n", "\nIcon=rockbeam\n",
                             "\nCategories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;

    // Moved as a whole, the game still finds its files beside itself.
    const fs::path moved = dir.path() / "elsewhere";
    fs::rename(prefix, moved);
    const std::string program = (moved / "bin/rockbeam").string();
    auto run = RunProgram(program, {"--headless", "--seconds", "2", "--language", "Russian", "--data-dir", dir / "data"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["language"], "Russian") << "the Russian file was not found";
    EXPECT_EQ(run.err.find("not found"), std::string::npos) << run.err;

    // Without the prefix's files the game says so: it read them from there, not from the
    // source or build folder.
    fs::remove_all(moved / "share/rockbeam/Localization");
    run = RunProgram(program, {"--headless", "--seconds", "1", "--language", "Russian", "--data-dir", dir / "data2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["language"], "English");
    if (!fs::exists(ROCKBEAM_INSTALLED_DATA_DIR "/Localization")) {  // a real install would serve as the last resort
        EXPECT_NE(run.err.find("Localization/English not found"), std::string::npos) << run.err;
    }
}

TEST(InstallTest, TheDebianPackageDependsOnTheLibrariesTheGameLinks) {
    if (!fs::exists("/usr/bin/dpkg-deb") || !fs::exists("/usr/bin/dpkg-shlibdeps"))
        GTEST_SKIP() << "dpkg-deb or dpkg-shlibdeps missing (scripts/setup installs dpkg-dev)";
    TempDir dir;
    auto made = RunProgram(ROCKBEAM_CPACK, {"-G", "DEB", "--config", std::string(ROCKBEAM_BUILD_DIR) + "/CPackConfig.cmake",
                                            "-B", dir.path().string()});
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(dir.path()))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << made.out;

    const auto depends = RunProgram("/usr/bin/dpkg-deb", {"--field", deb.string(), "Depends"});
    ASSERT_EQ(depends.exitCode, 0) << depends.err;
    for (const char* package : {"libsdl2-2.0-0", "libsdl2-ttf-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-image-2.0-0",
                                "libbox2d", "libsqlite3-0", "fonts-dejavu-core"})
        EXPECT_NE(depends.out.find(package), std::string::npos) << package << " in: " << depends.out;

    const auto contents = RunProgram("/usr/bin/dpkg-deb", {"--contents", deb.string()});
    ASSERT_EQ(contents.exitCode, 0) << contents.err;
    for (const char* file : {"./usr/bin/rockbeam", "./usr/share/rockbeam/Localization/English",
                             "./usr/share/applications/rockbeam.desktop",
                             "./usr/share/icons/hicolor/scalable/apps/rockbeam.svg"})
        EXPECT_NE(contents.out.find(file), std::string::npos) << file;
}

}  // namespace
