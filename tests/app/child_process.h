#pragma once
// The real rockbeam program as a child that a test can signal, wait for with a deadline, and
// measure (peak resident memory). For plain runs RunRockbeam (run_binary.h) is enough.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include "run_binary.h"

namespace rb::test {

struct ChildResult : ProgramResult {
    bool timedOut = false;
    int signal = 0;          // the signal that ended it, if one did
    long maxRssKb = 0;
};

class Child {
public:
    Child(const std::vector<std::string>& args, const EnvChanges& env = {})
        : pid_(SpawnProgram(ROCKBEAM_BINARY, args, env, io_ / "stdout", io_ / "stderr")) {}
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    std::string Stdout() const { return ReadWhole(io_.path() / "stdout"); }
    void Signal(int sig) const {
        if (pid_ > 0) ::kill(pid_, sig);
    }

    // Waits at most `seconds`; a child still running then is killed and reported as timed out.
    ChildResult Wait(double seconds) {
        ChildResult r;
        if (pid_ <= 0) {
            r.err = "posix_spawn failed";
            return r;
        }
        int status = 0;
        rusage usage{};
        const timespec step{0, 20'000'000};
        for (double waited = 0;; waited += 0.02) {
            const pid_t got = ::wait4(pid_, &status, WNOHANG, &usage);
            if (got == pid_) break;
            if (waited >= seconds) {
                r.timedOut = true;
                ::kill(pid_, SIGKILL);
                ::wait4(pid_, &status, 0, &usage);
                break;
            }
            nanosleep(&step, nullptr);
        }
        pid_ = -1;
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
        r.maxRssKb = usage.ru_maxrss;
        r.out = ReadWhole(io_.path() / "stdout");
        r.err = ReadWhole(io_.path() / "stderr");
        return r;
    }

private:
    TempDir io_;  // before pid_: the child's output files live in it
    pid_t pid_ = -1;
};

}  // namespace rb::test
