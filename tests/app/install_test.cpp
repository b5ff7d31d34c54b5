// The installable game: `cmake --install` into a prefix of our own, the installed program run
// headless from there (also after the prefix was moved), reading its files from the prefix;
// and the Debian package with its dependencies.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

namespace fs = std::filesystem;
using rb::test::ProgramResult;
using rb::test::RunProgram;
using rb::test::TempDir;

// Where the build installs the program and its files under a prefix (games/ and share/games/ by
// default, as Debian puts games).
const std::string kProgram = ROCKBEAM_INSTALL_BINDIR "/rockbeam";
const std::string kData = ROCKBEAM_INSTALL_DATA_SUBDIR;

ProgramResult Install(const fs::path& prefix) {
    return RunProgram(ROCKBEAM_CMAKE, {"--install", ROCKBEAM_BUILD_DIR, "--prefix", prefix.string()});
}

TEST(InstallTest, TheInstalledGameRunsFromItsPrefixAndReadsItsOwnFiles) {
    TempDir dir;
    const fs::path prefix = dir.path() / "prefix";
    const auto installed = Install(prefix);
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

    for (const std::string& file : {kProgram, kData + "/Localization/English", kData + "/Localization/Russian",
                                   kData + "/privacy.html", std::string("share/applications/rockbeam.desktop"),
                                   std::string("share/icons/hicolor/scalable/apps/rockbeam.svg"),
                                   std::string("share/doc/rockbeam/copyright"), std::string("share/doc/rockbeam/changelog.gz")})
        EXPECT_TRUE(fs::is_regular_file(prefix / file)) << file;
    const std::string desktop = rb::test::ReadWhole(prefix / "share/applications/rockbeam.desktop");
    for (const char* line : {"[Desktop Entry]\n", "\nType=Application\n", "\nExec=rockbeam\n", "\nIcon=rockbeam\n",
                             "\nCategories=Game;"})
        EXPECT_NE(desktop.find(line), std::string::npos) << line;

    // Moved as a whole, the game still finds its files beside itself.
    const fs::path moved = dir.path() / "elsewhere";
    fs::rename(prefix, moved);
    const std::string program = (moved / kProgram).string();
    auto run = RunProgram(program, {"--headless", "--seconds", "2", "--language", "Russian", "--data-dir", dir / "data"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["language"], "Russian") << "the Russian file was not found";
    EXPECT_EQ(run.err.find("not found"), std::string::npos) << run.err;

    // Without the prefix's files the game says so: it read them from there, not from the
    // source or build folder.
    fs::remove_all(moved / kData / "Localization");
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
    for (const std::string& file : {"./usr/" + kProgram, "./usr/" + kData + "/Localization/English",
                                   std::string("./usr/share/applications/rockbeam.desktop"),
                                   std::string("./usr/share/icons/hicolor/scalable/apps/rockbeam.svg"),
                                   std::string("./usr/share/doc/rockbeam/copyright"),
                                   std::string("./usr/share/doc/rockbeam/changelog.gz")})
        EXPECT_NE(contents.out.find(file), std::string::npos) << file;

    // Debian's own check of the package finds nothing it calls an error (the copyright, the
    // changelog, a stripped program, the maintainer, the description, where a game goes).
    if (fs::exists("/usr/bin/lintian")) {
        const auto lint = RunProgram("/usr/bin/lintian", {"--tag-display-limit", "0", deb.string()});
        std::string errors;
        std::istringstream lines(lint.out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind("E: ", 0) == 0) errors += line + "\n";
        EXPECT_EQ(errors, "") << lint.out << lint.err;
    }
}

}  // namespace
