// The time away is the time that passed, not the difference of two local clock readings: the
// real program, in a zone with summer time (TZ, as rules, so no zone files are needed), quits just before the change and comes back
// just after it, 11 minutes and 29 seconds later. That pays 629 counted seconds at 5 a minute,
// 52, both when the clocks go back (New York, autumn: the readings would say -48 minutes and pay
// nothing) and when they go forward (Berlin, spring: the readings would say 71 minutes).
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "run_binary.h"

namespace {

using rb::test::RunRockbeam;

TEST(AwayAcrossZoneChangeTest, ElevenMinutesAcrossASummerTimeChangePayElevenMinutes) {
    const struct {
        const char* zone;
        const char* leave;  // quit one game second after this
        const char* back;
    } cases[] = {
        // New York: 2026-11-01 02:00 EDT becomes 01:00 EST: 05:55:01Z to 06:06:30Z.
        {"EST5EDT,M3.2.0,M11.1.0", "2026-11-01T01:55:00-04:00", "2026-11-01T01:06:30-05:00"},
        // Berlin: 2027-03-28 02:00 CET becomes 03:00 CEST: 00:55:01Z to 01:06:30Z.
        {"CET-1CEST,M3.5.0,M10.5.0/3", "2027-03-28T01:55:00+01:00", "2027-03-28T03:06:30+02:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        rb::test::TempDir dir;
        const rb::test::EnvChanges env = {{"TZ", std::string(c.zone)}};
        auto first = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "data", "--clock", c.leave}, env);
        ASSERT_EQ(first.exitCode, 0) << first.err;
        auto back = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "data", "--clock", c.back}, env);
        ASSERT_EQ(back.exitCode, 0) << back.err;
        const auto summary = nlohmann::json::parse(back.out);
        EXPECT_EQ(summary["offline"]["offered"].get<int64_t>(), 52) << back.out;
    }
}

}  // namespace
