// The machine's network reachability, and the same machine seen from a network namespace of its
// own, which has only a loopback that is down and no routes.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/services/device.h"
#include "platform/services/network_reachability.h"

namespace rb {
namespace {

// Runs the reading in a child process moved into a new network namespace. Returns 0 or 1, or -1
// with `why` when the namespace could not be made (not root, or no namespaces here).
int ReadInEmptyNamespace(std::string& why) {
    int fds[2];
    if (pipe(fds) != 0) return why = "no pipe", -1;
    const pid_t pid = fork();
    if (pid < 0) return why = "no fork", -1;
    if (pid == 0) {
        close(fds[0]);
        char answer = 'e';
        if (unshare(CLONE_NEWNET) == 0) answer = ReadNetworkReachable() ? '1' : '0';
        else answer = errno == EPERM ? 'p' : 'e';
        (void)!write(fds[1], &answer, 1);
        _exit(0);
    }
    close(fds[1]);
    char answer = 'e';
    if (read(fds[0], &answer, 1) != 1) answer = 'e';
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (answer == '0' || answer == '1') return answer - '0';
    why = answer == 'p' ? "unshare(CLONE_NEWNET) is not permitted (run as root)" : "unshare(CLONE_NEWNET) failed";
    return -1;
}

TEST(NetworkReachabilityTest, AnEmptyNetworkNamespaceIsOffline) {
    std::string why;
    const int reachable = ReadInEmptyNamespace(why);
    if (reachable < 0) GTEST_SKIP() << "cannot make a network namespace: " << why;
    EXPECT_EQ(reachable, 0);
}

TEST(NetworkReachabilityTest, TheDesktopDeviceReadsTheMachineItself) {
    // Without a reader of its own the device reads the machine: its first answer is a fresh
    // reading's.
    DesktopDevice device;
    EXPECT_EQ(device.IsNetworkReachable(), ReadNetworkReachable());
}

// A machine whose connection comes and goes with every reading.
int g_flips = 0;
bool FlippingRead() { return ++g_flips % 2 == 1; }

TEST(NetworkReachabilityTest, TheWindowsDeviceKeepsAnAnswerForASecondThenAsksAgain) {
    DesktopDevice device;  // the window's device: its answers age on the wall clock
    device.SetReachabilityReader(&FlippingRead);
    g_flips = 0;
    EXPECT_TRUE(device.IsNetworkReachable());
    EXPECT_EQ(g_flips, 1);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(device.IsNetworkReachable()) << "within the second: the kept answer";
    EXPECT_EQ(g_flips, 1) << "asked once";
    std::this_thread::sleep_for(std::chrono::duration<double>(DesktopDevice::kReachabilityMaxAgeSeconds + 0.05));
    EXPECT_FALSE(device.IsNetworkReachable()) << "a second later: the machine's new answer";
    EXPECT_EQ(g_flips, 2);
}

}  // namespace
}  // namespace rb
