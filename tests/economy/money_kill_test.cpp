// A game process killed at any moment keeps the money of its last save, with the real store on
// disk: the 3 s tick, the pause and the quit each flush; what was earned after that is lost.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "economy/mining_controller.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "platform/core/engine.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"
#include "scene/money_objects.h"

namespace rb::game {
namespace {

struct Action {
    enum Kind { Earn, Pause, Quit };
    double at;  // game seconds
    Kind kind;
    int64_t amount = 0;
};

struct Scenario {
    const char* name;
    std::vector<Action> actions;
    double killAt;
    const char* expected;  // "TotalMoney" read back after the kill
};

// Plays the scenario in a child process on `dir` and kills it. Only async-safe exits there.
int PlayAndKill(const std::filesystem::path& dir, const Scenario& s) {
    const pid_t pid = fork();
    if (pid == 0) {
        PrefsStore store;
        if (!store.Open(dir).ok()) _exit(2);
        Prefs::Install(&store);
        Engine engine;
        {
            Scene::Construction building(engine.scene());
            Links links;
            AddMoneyObjects(engine.scene(), links);
        }
        std::size_t next = 0;
        while (engine.time() < s.killAt) {
            engine.Step(1.0f / 60.0f);
            for (; next < s.actions.size() && s.actions[next].at <= engine.time(); ++next) {
                const Action& a = s.actions[next];
                if (a.kind == Action::Earn) MiningController::Single()->SetMoney(a.amount);
                if (a.kind == Action::Pause) engine.SetApplicationPaused(true);
                if (a.kind == Action::Quit) engine.Quit();
            }
        }
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
}

TEST(MoneyKill, KeepsExactlyTheLastSave) {
    const Scenario scenarios[] = {
        {"killed before the first tick after earning", {{0.5, Action::Earn, 1000}}, 2.9, "0"},
        {"killed after the tick", {{0.5, Action::Earn, 1000}}, 3.1, "1000"},
        {"second earning lost", {{0.5, Action::Earn, 1000}, {3.5, Action::Earn, 500}}, 5.9, "1000"},
        {"both kept past the next tick", {{0.5, Action::Earn, 1000}, {3.5, Action::Earn, 500}}, 6.1, "1500"},
        {"paused before the kill", {{0.5, Action::Earn, 1000}, {1.0, Action::Pause}}, 1.2, "1000"},
        {"quit before the kill", {{0.5, Action::Earn, 1000}, {1.0, Action::Quit}}, 1.2, "1000"},
        {"earned after the pause", {{1.0, Action::Pause}, {1.1, Action::Earn, 1000}}, 1.5, "0"},
    };
    for (const Scenario& s : scenarios) {
        frame_test::TempDir dir;
        const int status = PlayAndKill(dir.path() / "data", s);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << s.name << ": child status " << status;
        PrefsStore store;
        ASSERT_TRUE(store.Open(dir.path() / "data").ok()) << s.name;
        EXPECT_EQ(store.GetString(SaveKeys::TotalMoney), s.expected) << s.name;
    }
}

}  // namespace
}  // namespace rb::game
