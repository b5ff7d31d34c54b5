// Reminders on the desktop: the game's four reminders, scheduled when it goes to the background,
// reach a real notification daemon (dunst, on a private session bus, on a virtual X display)
// when their time comes, with a faster clock for the test; coming back cancels the rest. Without
// a session bus the service says so once and keeps going. Skips, saying why, when Xvfb, dunst or
// dbus-daemon is missing (scripts/setup installs them).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "app/alloc_counter.h"
#include "frame/frame_fixture.h"
#include "platform/core/game_object.h"
#include "platform/services/notifications.h"
#include "platform/services/services.h"
#include "sdl/xvfb_session.h"
#include "shell/push_notification.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using sdl::test::Child;
using sdl::test::FindProgram;

// Sets an environment variable for the test (nullptr: unset) and puts the old value back.
class EnvScope {
public:
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~EnvScope() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }

private:
    std::string name_;
    std::optional<std::string> old_;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private session bus with dunst on it, drawing on its own Xvfb; dunst runs a script for
// every notification it shows, which appends "app|summary|body|icon" to log().
class NotificationDaemon {
public:
    // Empty when everything runs; else why not.
    std::string Start() {
        const std::string xvfb = FindProgram("Xvfb"), dunst = FindProgram("dunst"), bus = FindProgram("dbus-daemon");
        if (xvfb.empty() || dunst.empty() || bus.empty()) return "Xvfb, dunst or dbus-daemon is not installed";
        char tmpl[] = "/tmp/rockbeam-dunst-XXXXXX";
        folder_ = mkdtemp(tmpl);
        log_ = folder_ / "shown";
        const fs::path script = folder_ / "record.sh";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s|%s|%s\\n' \"$1\" \"$2\" \"$3\" \"$4\" >> '" << log_.string() << "'\n";
        chmod(script.c_str(), 0755);
        const fs::path config = folder_ / "dunstrc";
        std::ofstream(config) << "[global]\n    font = DejaVu Sans 10\n\n[record]\n    appname = \"*\"\n    script = "
                              << script.string() << "\n";
        if (!x_.Start(xvfb)) return "Xvfb did not start";

        int fds[2];
        if (pipe(fds) != 0) return "no pipe";
        const bool started = bus_.Start({bus, "--session", "--nofork", "--print-address=3"}, {}, {}, {}, fds[1]);
        close(fds[1]);
        std::string address;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (started && std::chrono::steady_clock::now() < deadline && address.find('\n') == std::string::npos) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 100) > 0) {
                char buf[256];
                const ssize_t n = read(fds[0], buf, sizeof buf);
                if (n <= 0) break;
                address.append(buf, static_cast<std::size_t>(n));
            }
        }
        close(fds[0]);
        if (address.find('\n') == std::string::npos) return "dbus-daemon gave no address";
        address_ = address.substr(0, address.find('\n'));

        if (!dunst_.Start({dunst, "-config", config.string()}, {{"DISPLAY", x_.display()}, {"DBUS_SESSION_BUS_ADDRESS", address_}},
                          {}, (folder_ / "dunst.err").string()))
            return "dunst did not start";
        // Ready once it answers on the bus.
        const std::string ctl = FindProgram("dunstctl");
        for (int i = 0; i < 100; ++i) {
            if (ctl.empty()) {
                std::this_thread::sleep_for(std::chrono::seconds(1));
                return {};
            }
            Child probe;
            probe.Start({ctl, "is-paused"}, {{"DBUS_SESSION_BUS_ADDRESS", address_}});
            if (probe.Wait(5) == 0) return {};
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "dunst did not come up on the bus: " + ReadAll(folder_ / "dunst.err");
    }
    ~NotificationDaemon() {
        dunst_.Kill();
        bus_.Kill();
        std::error_code ec;
        if (!folder_.empty()) fs::remove_all(folder_, ec);
    }
    const std::string& address() const { return address_; }
    std::string log() const { return ReadAll(log_); }

private:
    sdl::test::XvfbSession x_;
    Child bus_, dunst_;
    fs::path folder_, log_;
    std::string address_;
};

class DesktopNotificationsTest : public frame_test::FrameTest {
protected:
    // Polls the service (as the window loop does while the game waits) for `seconds`.
    static void PollFor(DesktopNotifications& service, double seconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            service.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

TEST_F(DesktopNotificationsTest, TheHoursReminderReachesTheDesktopWhileAwayAndReturningCancelsTheRest) {
    NotificationDaemon daemon;
    if (const std::string why = daemon.Start(); !why.empty()) GTEST_SKIP() << why;
    EnvScope bus("DBUS_SESSION_BUS_ADDRESS", daemon.address().c_str());

    DesktopNotifications desktop;
    ASSERT_TRUE(desktop.hasSessionBus());
    // An hour in half a second: the day's reminder would come after 12 s, far after the test.
    desktop.SetTimeScale(7200);
    NotificationService* previous = Services::SetNotifications(&desktop);
    scene().CreateObject(game::PushNotification::kName)->AddComponent<game::PushNotification>();
    StepFrames(1);

    engine->SetApplicationPaused(true);
    EXPECT_EQ(desktop.pendingCount(), 4u);
    PollFor(desktop, 0.2);
    EXPECT_EQ(desktop.shownCount(), 0);  // not yet its time
    PollFor(desktop, 0.8);
    EXPECT_EQ(desktop.shownCount(), 1);
    EXPECT_EQ(desktop.pendingCount(), 3u);
    std::string shown;
    for (int i = 0; i < 100 && shown.empty(); ++i, std::this_thread::sleep_for(std::chrono::milliseconds(50))) shown = daemon.log();
    EXPECT_EQ(shown, "Rockbeam|Emergency readiness!|We are entering a huge crystal belt and need your assistance!|rockbeam\n");

    engine->SetApplicationPaused(false);
    EXPECT_EQ(desktop.pendingCount(), 0u);
    PollFor(desktop, 0.3);
    EXPECT_EQ(desktop.shownCount(), 1);

    // A second trip with three days in a second: a fresh set, three of them due in that time,
    // in order, the typographic apostrophe intact.
    desktop.SetTimeScale(259200);
    engine->SetApplicationPaused(true);
    PollFor(desktop, 1.5);
    EXPECT_EQ(desktop.shownCount(), 4);
    EXPECT_EQ(desktop.pendingCount(), 1u);
    const std::string third = "Rockbeam|A huge crystal field is detected!|Let\xE2\x80\x99s blast it off and get our money!|rockbeam\n";
    for (int i = 0; i < 100 && daemon.log().find(third) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string all = daemon.log();
    const std::size_t day = all.find("|The storage is full!|"), days = all.find(third);
    EXPECT_NE(day, std::string::npos) << all;
    EXPECT_NE(days, std::string::npos) << all;
    EXPECT_LT(day, days);
    Services::SetNotifications(previous);
}

TEST_F(DesktopNotificationsTest, WithoutASessionBusItLogsOnceAndKeepsGoing) {
    EnvScope bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    EnvScope runtime("XDG_RUNTIME_DIR", "/nonexistent");
    frame_test::LogCapture log;
    DesktopNotifications desktop;
    EXPECT_FALSE(desktop.hasSessionBus());
    desktop.SetTimeScale(1e6);
    NotificationService* previous = Services::SetNotifications(&desktop);
    scene().CreateObject(game::PushNotification::kName)->AddComponent<game::PushNotification>();
    StepFrames(1);
    engine->SetApplicationPaused(true);
    PollFor(desktop, 0.1);
    EXPECT_EQ(desktop.shownCount(), 0);
    engine->SetApplicationPaused(false);
    EXPECT_EQ(desktop.pendingCount(), 0u);
    EXPECT_EQ(log.lines.size(), 1u);
    Services::SetNotifications(previous);
}

TEST_F(DesktopNotificationsTest, TripsAwayAfterTheFirstKeepTheirRemindersInRoomMadeBefore) {
    EnvScope bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    EnvScope runtime("XDG_RUNTIME_DIR", "/nonexistent");
    frame_test::LogCapture log;
    DesktopNotifications desktop;
    NotificationService* previous = Services::SetNotifications(&desktop);
    scene().CreateObject(game::PushNotification::kName)->AddComponent<game::PushNotification>();
    StepFrames(1);
    // Every trip schedules the four reminders; in a second at this pace the first three are due
    // and leave the list, the last one waits until the return cancels it.
    desktop.SetTimeScale(259200);
    for (int trip = 0; trip < 3; ++trip) {
        SCOPED_TRACE(trip);
        const uint64_t before = alloc::Count();
        engine->SetApplicationPaused(true);
        const std::size_t scheduled = desktop.pendingCount();
        PollFor(desktop, 1.2);
        const std::size_t left = desktop.pendingCount();
        engine->SetApplicationPaused(false);
        if (trip > 0) {
            EXPECT_EQ(alloc::Count() - before, 0u);
        }
        EXPECT_EQ(scheduled, 4u);
        EXPECT_EQ(left, 1u);
        EXPECT_EQ(desktop.pendingCount(), 0u);
    }
    EXPECT_EQ(desktop.scheduledCount(), 12);
    Services::SetNotifications(previous);
}

}  // namespace
}  // namespace rb
