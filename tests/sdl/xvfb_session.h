#pragma once
// A virtual X display for the window tests, and child processes run on it: Xvfb started on a
// display number it picks itself (-displayfd, so parallel tests never collide), programs spawned
// with extra environment, waited for with a deadline and killed if they overrun.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace rb::sdl::test {

// The full path of a program found on PATH, or empty.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::string full = dir + "/" + name;
        if (::access(full.c_str(), X_OK) == 0) return full;
    }
    return {};
}

class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { Kill(); }

    // Starts `args` with `env` added to this process's environment; stdout and stderr go to the
    // files given (empty: /dev/null). fdToChild, when set, becomes the child's descriptor 3.
    bool Start(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
               const std::string& outFile = {}, const std::string& errFile = {}, int fdToChild = -1) {
        std::vector<std::string> argStore = args;
        std::vector<char*> argv;
        for (auto& a : argStore) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envStore;
        for (char** e = environ; *e; ++e) {
            const std::string entry(*e);
            if (!env.count(entry.substr(0, entry.find('=')))) envStore.push_back(entry);
        }
        for (const auto& [k, v] : env) envStore.push_back(k + "=" + v);
        std::vector<char*> envp;
        for (auto& e : envStore) envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 1, outFile.empty() ? "/dev/null" : outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&fa, 2, errFile.empty() ? "/dev/null" : errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fdToChild >= 0) posix_spawn_file_actions_adddup2(&fa, fdToChild, 3);
        const int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) pid_ = -1;
        return pid_ > 0;
    }
    // Waits up to `seconds`; the exit code, or nullopt when it had to be killed (or was not run).
    std::optional<int> Wait(double seconds) {
        if (pid_ <= 0) return std::nullopt;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            int status = 0;
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                pid_ = -1;
                if (WIFEXITED(status)) return WEXITSTATUS(status);
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        Kill();
        return std::nullopt;
    }
    void Signal(int signal) {
        if (pid_ > 0) ::kill(pid_, signal);
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Xvfb on a free display; the display is gone with the object.
class XvfbSession {
public:
    bool Start(const std::string& xvfb) {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        const bool started = server_.Start({xvfb, "-displayfd", "3", "-screen", "0", "1280x1280x24", "-nolisten", "tcp"}, {},
                                           {}, {}, fds[1]);
        ::close(fds[1]);
        if (!started) {
            ::close(fds[0]);
            return false;
        }
        // Xvfb writes the display number and a newline once it accepts clients.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
            if (::poll(&p, 1, 200) > 0) {
                char buf[16];
                const ssize_t n = ::read(fds[0], buf, sizeof buf);
                if (n <= 0) break;
                number.append(buf, static_cast<std::size_t>(n));
            }
        }
        ::close(fds[0]);
        if (number.empty() || number.find('\n') == std::string::npos) return false;
        // Appended rather than `":" + ...`: GCC 12 warns falsely (-Wrestrict) on a literal
        // inserted in front of a temporary string.
        display_ = ":";
        display_.append(number, 0, number.find('\n'));
        return true;
    }
    const std::string& display() const { return display_; }

private:
    Child server_;
    std::string display_;
};

}  // namespace rb::sdl::test
