// --clock: the ISO 8601 times it takes (zones, fractions, case) and refuses, the exit code of a
// wrong one, and the device clock it sets: starting there, following the game clock, moved on
// by an absence, forgotten by the next launch.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/clock_option.h"
#include "app/command_line.h"
#include "app/exit_codes.h"
#include "platform/core/engine.h"
#include "platform/services/device.h"
#include "platform/services/launch_options.h"

namespace rb::app {
namespace {

using namespace std::chrono;

// Builds an expected UTC time. The day and time of day are cast to the clock's own ticks before
// the extra is added, because whole seconds cannot hold a fraction: half a second is passed as
// 5'000'000 ticks of 100 ns.
BinaryDate::TimePoint At(sys_days day, seconds time = {}, BinaryDate::Ticks extra = {}) {
    return time_point_cast<BinaryDate::Ticks>(day + time) + extra;
}

// The zone offset is subtracted from the written time: 11:30 at +01:30 and 05:00 at -05 are both
// 10:00 UTC. The last two rows are the ends of the range that can be held.
TEST(ClockOptionTest, ReadsTheExtendedFormWithItsZone) {
    const sys_days christmas{year{2026} / December / 25};
    struct Case {
        const char* text;
        BinaryDate::TimePoint utc;
    } const cases[] = {
        {"2026-12-25T10:00:00Z", At(christmas, 10h)},
        {"2026-12-25t10:00:00z", At(christmas, 10h)},
        {"2026-12-25T11:30:00+01:30", At(christmas, 10h)},
        {"2026-12-25T11:30:00+0130", At(christmas, 10h)},
        {"2026-12-25T05:00:00-05", At(christmas, 10h)},
        {"2026-12-25T00:30:00+23:59", At(christmas - days(1), 31min)},  // 00:30 minus 23:59
        {"2026-12-25T10:00:00.5Z", At(christmas, 10h, BinaryDate::Ticks(5'000'000))},
        {"2026-12-25T10:00:00,1234567Z", At(christmas, 10h, BinaryDate::Ticks(1'234'567))},
        {"2026-12-25T10:00:00.123456789Z", At(christmas, 10h, BinaryDate::Ticks(1'234'567))},  // kept to 100 ns
        {"2028-02-29T00:00:00Z", At(sys_days{year{2028} / February / 29})},
        {"0001-01-01T00:00:00Z", BinaryDate::TimePoint(BinaryDate::Ticks(-BinaryDate::kUnixEpochTicks))},
        {"9999-12-31T23:59:59Z", At(sys_days{year{9999} / December / 31}, 86399s)},
    };
    // The ASSERT has to come before the dereference, since reading an empty optional is undefined.
    for (const Case& c : cases) {
        const auto parsed = ParseIsoTime(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.utc) << c.text;
    }
}

// Most rows break one detail of a form accepted above, such as ten fraction digits where nine
// pass. Two are well formed but leave the range once converted: 0001-01-01T00:00:00+01:00 is an
// hour before year 1, and 9999-12-31T23:59:59-01:00 falls in year 10000.
TEST(ClockOptionTest, RefusesWhatIsNotAZonedTime) {
    for (const char* bad : {
             "", "2026-12-25", "2026-12-25T10:00:00", "2026-12-25T10:00Z", "2026-12-25 10:00:00Z",
             "2026-13-01T00:00:00Z", "2026-02-29T00:00:00Z", "2026-12-32T00:00:00Z", "2026-12-25T24:00:00Z",
             "2026-12-25T10:60:00Z", "2026-12-25T10:00:60Z", "2026-12-25T10:00:00+24:00", "2026-12-25T10:00:00+01:60",
             "2026-12-25T10:00:00.Z", "2026-12-25T10:00:00.1234567890Z", "2026-12-25T10:00:00ZZ",
             "2026-12-25T10:00:00Z ", "+2026-12-25T10:00:00Z", "0000-01-01T00:00:00Z", "0001-01-01T00:00:00+01:00",
             "9999-12-31T23:59:59-01:00", "2026-1-25T10:00:00Z", "2026-12-25T10:00:00+1",
         })
        EXPECT_FALSE(ParseIsoTime(bad)) << bad;
}

TEST(ClockOptionTest, AWrongTimeIsACommandLineErrorAndAGoodOneIsKept) {
    // HOME must be answered here, because a command line with no data folder to fall back on gets
    // an exit code of its own and the good time below would fail too.
    const GetEnv env = [](const char* name) -> const char* { return std::string(name) == "HOME" ? "/tmp" : nullptr; };
    {
        const char* argv[] = {"rockbeam", "--clock", "2026-12-25T10:00:00"};
        std::ostringstream out, err;
        const ParsedCommandLine cl = ParseCommandLine(3, argv, env, out, err);
        EXPECT_EQ(cl.exitCode, kExitUsage);
        EXPECT_NE(err.str().find("--clock: '2026-12-25T10:00:00' is not a date and time with a zone"), std::string::npos)
            << err.str();
    }
    {
        const char* argv[] = {"rockbeam", "--clock", "2026-12-25T10:00:00Z"};
        std::ostringstream out, err;
        const ParsedCommandLine cl = ParseCommandLine(3, argv, env, out, err);
        EXPECT_FALSE(cl.exitCode) << err.str();
        // An empty optional never equals a value, so this also proves that the option was stored.
        EXPECT_EQ(cl.options.clock, At(sys_days{year{2026} / December / 25}, 10h));
    }
    {
        const char* argv[] = {"rockbeam"};
        std::ostringstream out, err;
        EXPECT_FALSE(ParseCommandLine(1, argv, env, out, err).options.clock);
    }
}

TEST(DeviceClockTest, ASetClockFollowsTheGameClockAndAbsencesLastOneLaunch) {
    const BinaryDate::TimePoint start = At(sys_days{year{2026} / December / 25}, 10h);
    LaunchOptions options;
    options.clock = start;
    LaunchOptions::Scope scope(options);
    // The device outlives both engines, so the reset seen at the end comes from the new engine and
    // not from a new device.
    DesktopDevice device;
    {
        Engine engine;
        EXPECT_EQ(device.Now(), start);
        // 90 * 60 steps of 1/60 s make 90 s. The float step is not exactly 1/60, so the check
        // below compares whole milliseconds and not ticks.
        for (int i = 0; i < 90 * 60; ++i) engine.Step(1.0f / 60.0f);
        EXPECT_EQ(duration_cast<milliseconds>(device.Now() - start).count(), 90'000);
        device.AdvanceClock(BinaryDate::Ticks(hours(3)));
        // The absence is added on top of the time played: 10800 s + 90 s.
        EXPECT_EQ(duration_cast<seconds>(device.Now() - start).count(), 3 * 3600 + 90);
        // Far past the end of time: it saturates instead of wrapping round to year 1.
        device.AdvanceClock(BinaryDate::Ticks::max());
        EXPECT_EQ(device.Now().time_since_epoch().count(), BinaryDate::Ticks::max().count());
    }
    // The first engine is already destroyed at the end of its block, so constructing this one
    // stands for the next launch.
    Engine next;
    EXPECT_EQ(device.Now(), start) << "a new launch starts from the set time again";
}

}  // namespace
}  // namespace rb::app
