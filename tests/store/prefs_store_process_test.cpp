// The store across processes: a killed process keeps exactly its last flush, and one data folder
// serves one program at a time.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "store_test_util.h"

namespace rb::store_test {
namespace {

// Runs `child` in a forked process, which must end by _exit or a signal (never by returning into
// the test runner). Returns the raw wait status.
template <class F>
int RunChild(F&& child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        _exit(0);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

TEST_F(StoreTest, KilledProcessKeepsExactlyItsLastFlush) {
    const int status = RunChild([&] {
        PrefsStore s;
        if (!s.Open(dir_).ok()) _exit(2);
        s.SetInt("flushed", 1);
        s.SetString("TotalMoney", "500");
        s.SetInt("doomed", 1);
        if (!s.Save().ok()) _exit(3);
        s.SetInt("flushed", 2);
        s.SetString("TotalMoney", "999");
        s.SetInt("unflushed", 1);
        s.DeleteKey("doomed");
        s.DeleteAll();
        raise(SIGKILL);
        _exit(4);
    });
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    PrefsStore s = OpenStore();
    EXPECT_EQ(s.GetInt("flushed"), 1);
    EXPECT_EQ(s.GetString("TotalMoney"), "500");
    EXPECT_EQ(s.GetInt("doomed"), 1);
    EXPECT_FALSE(s.HasKey("unflushed"));
    EXPECT_TRUE(errors_.empty());
}

// Kills a process that flushes as fast as it can, at varying moments, so that some kills land in
// the middle of a commit. Every flush writes the same counter under two keys: after the kill
// they must agree, the file must open without being moved aside, and nothing flushed is lost.
TEST_F(StoreTest, KillDuringFlushesNeverTearsAFlush) {
    int previous = 0;
    for (int round = 0; round < 8; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            close(ready[0]);
            PrefsStore s;
            if (!s.Open(dir_).ok()) _exit(2);
            const int start = s.GetInt("a");
            for (int n = start + 1;; ++n) {
                s.SetInt("a", n);
                s.SetString("padding", std::string(static_cast<size_t>(n % 5000), 'p'));
                s.SetInt("b", n);
                if (!s.Save().ok()) _exit(3);
                if (n == start + 1) (void)!write(ready[1], "r", 1);
            }
        }
        close(ready[1]);
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 1500 * round));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;

        PrefsStore s = OpenStore();
        const int a = s.GetInt("a");
        EXPECT_EQ(a, s.GetInt("b")) << "round " << round;
        EXPECT_EQ(s.GetString("padding").size(), static_cast<size_t>(a % 5000));
        EXPECT_GT(a, previous) << "round " << round;
        previous = a;
    }
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.sqlite.broken").empty());
}

TEST_F(StoreTest, SecondOpenInTheSameProcessIsRefused) {
    PrefsStore first = OpenStore();
    first.SetInt("a", 1);
    ASSERT_TRUE(first.Save().ok());

    PrefsStore second;
    const StoreStatus st = second.Open(dir_);
    EXPECT_EQ(st.error(), StoreError::AlreadyRunning);
    EXPECT_NE(st.message().find("another Rockbeam is already running on " + dir_.string()), std::string::npos)
        << st.message();
    EXPECT_FALSE(second.IsOpen());

    // The refused store did not disturb the first.
    first.SetInt("a", 2);
    ASSERT_TRUE(first.Save().ok());
    first.Close();
    PrefsStore third = OpenStore();
    EXPECT_EQ(third.GetInt("a"), 2);
}

TEST_F(StoreTest, SecondProcessIsRefusedWhileTheFirstRuns) {
    PrefsStore first = OpenStore();
    first.SetInt("a", 1);
    ASSERT_TRUE(first.Save().ok());

    int msg[2];
    ASSERT_EQ(pipe(msg), 0);
    const int status = RunChild([&] {
        close(msg[0]);
        PrefsStore s;
        const StoreStatus st = s.Open(dir_);
        (void)!write(msg[1], st.message().data(), st.message().size());
        _exit(st.error() == StoreError::AlreadyRunning ? 0 : 1);
    });
    close(msg[1]);
    char buf[512] = {};
    const ssize_t got = read(msg[0], buf, sizeof buf - 1);
    close(msg[0]);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << std::string(buf, got > 0 ? got : 0);
    const std::string message(buf, got > 0 ? static_cast<size_t>(got) : 0);
    EXPECT_NE(message.find("another Rockbeam is already running on " + dir_.string()), std::string::npos) << message;
    EXPECT_NE(message.find("process " + std::to_string(getpid())), std::string::npos) << message;

    EXPECT_EQ(first.GetInt("a"), 1);
    first.SetInt("a", 2);
    EXPECT_TRUE(first.Save().ok());
}

// The lock dies with its holder: a crashed game never locks the player out.
TEST_F(StoreTest, LockOfAKilledProcessIsReleased) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        close(ready[0]);
        PrefsStore s;
        if (!s.Open(dir_).ok()) _exit(2);
        (void)!write(ready[1], "r", 1);
        for (;;) pause();
    }
    close(ready[1]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    close(ready[0]);
    {
        PrefsStore s;
        EXPECT_EQ(s.Open(dir_).error(), StoreError::AlreadyRunning);
    }
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    PrefsStore s;
    const StoreStatus st = s.Open(dir_);
    EXPECT_TRUE(st.ok()) << st.message();
}

}  // namespace
}  // namespace rb::store_test
