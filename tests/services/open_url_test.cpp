// The desktop's browser opener: started directly with the address as its one argument, so
// nothing in the address is read by a shell; the game does not wait for it; addresses that
// could be read as an option, or cut short, start nothing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/services/device.h"

namespace rb {
namespace {

namespace fs = std::filesystem;

// A folder with a stand-in "xdg-open" first on PATH: it writes its argument count and each
// argument, one per line, to a file named by OPENER_LOG, and can be told to linger.
class OpenerScope {
public:
    explicit OpenerScope(bool linger = false) {
        char tmpl[] = "/tmp/rockbeam-opener-XXXXXX";
        folder_ = mkdtemp(tmpl);
        log_ = folder_ / "log";
        const fs::path script = folder_ / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$OPENER_LOG.tmp\"\nmv \"$OPENER_LOG.tmp\" \"$OPENER_LOG\"\n"
                              << (linger ? "sleep 3\n" : "");
        chmod(script.c_str(), 0755);
        if (const char* path = getenv("PATH")) oldPath_ = path;
        setenv("PATH", (folder_.string() + ":" + oldPath_).c_str(), 1);
        setenv("OPENER_LOG", log_.c_str(), 1);
    }
    ~OpenerScope() {
        setenv("PATH", oldPath_.c_str(), 1);
        unsetenv("OPENER_LOG");
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    // The lines the opener wrote, waiting up to two seconds for them.
    std::string Log() const {
        for (int i = 0; i < 200 && !fs::exists(log_); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(log_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_, log_;
    std::string oldPath_;
};

TEST(OpenUrlTest, TheAddressIsOneArgumentThatNoShellReads) {
    OpenerScope opener;
    const fs::path marker = opener.folder() / "ran";
    const std::string address = "file:///tmp/a b;touch " + marker.string() + " $(touch " + marker.string() + ")'\"&";
    DesktopDevice device;
    ASSERT_TRUE(device.OpenUrl(address));
    EXPECT_EQ(opener.Log(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(marker));
}

TEST(OpenUrlTest, TheGameDoesNotWaitForAnOpenerThatLingers) {
    OpenerScope opener(/*linger=*/true);
    DesktopDevice device;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(device.OpenUrl("file:///tmp/privacy.html"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(device.pendingOpeners(), 1u);
    EXPECT_EQ(opener.Log(), "1\nfile:///tmp/privacy.html\n");
}

TEST(OpenUrlTest, AddressesThatAreNotOneWholeArgumentStartNothing) {
    OpenerScope opener;
    DesktopDevice device;
    for (std::string_view address : {std::string_view(""), std::string_view("--help"), std::string_view("-x"),
                                     std::string_view("file:///a\0b", 11)}) {
        SCOPED_TRACE(std::string(address));
        EXPECT_FALSE(device.OpenUrl(address));
    }
    EXPECT_EQ(device.pendingOpeners(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(opener.folder() / "log"));
}

TEST(OpenUrlTest, WithoutAnOpenerItSaysSo) {
    const char* old = getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", "/nonexistent", 1);
    DesktopDevice device;
    EXPECT_FALSE(device.OpenUrl("file:///tmp/privacy.html"));
    setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace rb
