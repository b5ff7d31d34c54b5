// Started with stdin, stdout or stderr closed, the program never lets the summary or a log line
// land in a file it opens itself (the folder's lock, the store, the events).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

namespace fs = std::filesystem;
using rb::test::ReadWhole;
using rb::test::TempDir;

// Runs rockbeam with each of fds 0-2 either closed or (1 and 2) sent to a file of `io`.
int RunWithClosed(const std::vector<int>& closed, const std::vector<std::string>& args, const fs::path& io) {
    std::vector<std::string> store{ROCKBEAM_BINARY};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : store) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = io / "stdout", err = io / "stderr";
    for (int fd = 0; fd <= 2; ++fd) {
        if (std::find(closed.begin(), closed.end(), fd) != closed.end()) posix_spawn_file_actions_addclose(&actions, fd);
        else if (fd == 0) posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        else posix_spawn_file_actions_addopen(&actions, fd, (fd == 1 ? out : err).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StandardStreams, MissingOnesAreOpenedOnDevNullFirst) {
    const std::vector<std::vector<int>> cases = {{1}, {2}, {0, 1, 2}, {0}};
    for (const auto& closed : cases) {
        std::string name;
        for (int fd : closed) name += std::to_string(fd) + " ";
        SCOPED_TRACE("closed: " + name);
        TempDir dir;
        const fs::path data = dir / "data";
        fs::create_directories(data);
        // A store of garbage makes the start log a line on stderr (and move the file aside).
        std::ofstream(data / "prefs.sqlite") << std::string(4096, 'g');
        const int code = RunWithClosed(closed, {"--headless", "--seconds", "2", "--data-dir", data.string()}, dir.path());
        EXPECT_EQ(code, 0);
        // The lock holds its pid and nothing else; the events file holds only events.
        const std::string lock = ReadWhole(data / "prefs.lock");
        EXPECT_EQ(lock.find('{'), std::string::npos) << lock;
        EXPECT_EQ(lock.find("rockbeam"), std::string::npos) << lock;
        std::ifstream events(data / "events.jsonl");
        for (std::string line; std::getline(events, line);) {
            const auto j = nlohmann::json::parse(line, nullptr, false);
            EXPECT_TRUE(j.is_object() && j.contains("title")) << line;
        }
        if (std::find(closed.begin(), closed.end(), 1) == closed.end()) {
            EXPECT_TRUE(nlohmann::json::parse(ReadWhole(dir / "stdout")).is_object());
        }
        if (std::find(closed.begin(), closed.end(), 2) == closed.end()) {
            EXPECT_NE(ReadWhole(dir / "stderr").find("not readable"), std::string::npos);
        }
        // The store still opens and holds the run's balance.
        auto again = rb::test::RunRockbeam({"--headless", "--seconds", "1", "--data-dir", data});
        EXPECT_EQ(again.exitCode, 0) << again.err;
    }
}

}  // namespace
