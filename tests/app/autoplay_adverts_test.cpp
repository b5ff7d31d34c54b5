// The simulated player with rewarded videos: ten minutes online show breaks, grant both boosts
// and send the "5. Ads Bonus" events; the same ten minutes in a network namespace of their own
// (no network) show none and meet the no-connection window instead.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/network_reachability.h"
#include "run_binary.h"

namespace {

using rb::test::ProgramResult;
using rb::test::ReadWhole;
using rb::test::TempDir;

// Both runs use the same length and seed, so the network is the difference between them. Each gets
// its own folder under the temporary directory, which keeps their event files apart.
std::vector<std::string> Args(const TempDir& dir, const char* name) {
    return {"--headless", "--autoplay", "--seconds", "600", "--seed", "5", "--data-dir", dir / name};
}

// The program under `unshare -n` (a new, empty network namespace; root only).
ProgramResult RunWithoutNetwork(const std::vector<std::string>& args) {
    // The "--" ends the options of unshare itself; what follows is the program to run and its
    // arguments, passed on untouched.
    std::vector<std::string> all{"-n", "--", ROCKBEAM_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // The first of the two usual places that holds an executable file is used. If neither does,
    // nothing is run, and the reason goes into err for the skip message.
    for (const char* unshare : {"/usr/bin/unshare", "/bin/unshare"})
        if (access(unshare, X_OK) == 0) return rb::test::RunProgram(unshare, all);
    ProgramResult none;
    none.err = "no unshare program";
    return none;
}

// "title|name|value" of every event in events.jsonl.
std::vector<std::string> Events(const TempDir& dir, const char* name) {
    std::vector<std::string> out;
    const std::string text = ReadWhole(dir / name + "/events.jsonl");
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        // The last argument turns exceptions off, so a line that is not valid JSON comes back as
        // discarded and is skipped instead of ending the test.
        const auto line = nlohmann::json::parse(text.substr(at, end - at), nullptr, false);
        if (!line.is_discarded())
            for (const auto& [k, v] : line["params"].items()) out.push_back(line["title"].get<std::string>() + "|" + k + "|" + v.get<std::string>());
        // A last line without a line break is still read: substr stops at the end of the text, and
        // the loop ends here.
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return out;
}

int Count(const std::vector<std::string>& events, const std::string& e) {
    int n = 0;
    // The comparison is of the whole "title|name|value" string, and its bool adds 0 or 1.
    for (const auto& x : events) n += x == e;
    return n;
}

TEST(AutoplayAdvertsTest, TenMinutesOnlineWatchBreaksAndGrantBothBoosts) {
    if (!rb::ReadNetworkReachable()) GTEST_SKIP() << "this machine has no network, so no video is offered";
    TempDir dir;
    const ProgramResult on = rb::test::RunRockbeam(Args(dir, "online"));
    ASSERT_EQ(on.exitCode, 0) << on.err;
    const auto summary = nlohmann::json::parse(on.out);
    const auto& adverts = summary["adverts"];
    const int64_t shown = adverts["shown"].get<int64_t>(), rewarded = adverts["rewarded"].get<int64_t>();
    EXPECT_GT(rewarded, 0) << on.out;
    // A video ends in at most one of these two ways, and one may also end in neither, so the sum
    // can stay below the number shown.
    EXPECT_LE(rewarded + adverts["closed_early"].get<int64_t>(), shown) << on.out;
    EXPECT_EQ(adverts["no_connection"].get<int64_t>(), 0) << on.out;
    EXPECT_GT(summary["boosts"]["DoubleXP"].get<int64_t>(), 0) << on.out;
    EXPECT_GT(summary["boosts"]["DoubleMoney"].get<int64_t>(), 0) << on.out;
    // Other windows may ask for videos too; the boosts' own share shows in their events.
    const auto events = Events(dir, "online");
    const int touched = Count(events, "5. Ads Bonus|Double XP|Touch") + Count(events, "5. Ads Bonus|Double Money|Touch");
    const int completed =
        Count(events, "5. Ads Bonus|Double XP|Completed") + Count(events, "5. Ads Bonus|Double Money|Completed");
    EXPECT_GT(touched, 0);
    // Touch belongs to an accepted press, so each one has a shown video behind it.
    EXPECT_LE(touched, shown);
    EXPECT_EQ(completed, summary["boosts"]["DoubleXP"].get<int64_t>() + summary["boosts"]["DoubleMoney"].get<int64_t>());
}

TEST(AutoplayAdvertsTest, TenMinutesWithoutANetworkShowNoBreakAndMeetTheWindow) {
    TempDir dir;
    const ProgramResult off = RunWithoutNetwork(Args(dir, "offline"));
    // A failure with no output means that unshare could not start the program, so the test is
    // skipped. A failure after some output goes on to the assertion below and is reported.
    if (off.exitCode != 0 && off.out.empty())
        GTEST_SKIP() << "cannot run without a network here (unshare -n needs root): " << off.err;
    ASSERT_EQ(off.exitCode, 0) << off.err;
    const auto summary = nlohmann::json::parse(off.out);
    EXPECT_EQ(summary["adverts"]["shown"].get<int64_t>(), 0) << off.out;
    EXPECT_EQ(summary["adverts"]["rewarded"].get<int64_t>(), 0) << off.out;
    // This gives the zeros above their meaning: the player did ask for videos and was turned away,
    // rather than never having asked.
    EXPECT_GT(summary["adverts"]["no_connection"].get<int64_t>(), 0) << off.out;
    EXPECT_EQ(summary["boosts"]["DoubleXP"].get<int64_t>() + summary["boosts"]["DoubleMoney"].get<int64_t>(), 0);
    const auto events = Events(dir, "offline");
    EXPECT_EQ(Count(events, "5. Ads Bonus|Double XP|Touch") + Count(events, "5. Ads Bonus|Double Money|Touch"), 0);
}

}  // namespace
