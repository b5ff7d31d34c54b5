// The machine's network reachability, and the same machine seen from a network namespace of its
// own, which has only a loopback that is down and no routes.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    // Whatever this machine's network is, the device says the same as a fresh reading, and asks
    // again each time (no cached answer).
    DesktopDevice device;
    EXPECT_EQ(device.IsNetworkReachable(), ReadNetworkReachable());
    EXPECT_EQ(device.IsNetworkReachable(), device.IsNetworkReachable());
}

}  // namespace
}  // namespace rb
