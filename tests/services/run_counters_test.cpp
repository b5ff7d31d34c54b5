// The trace's columns and the CSV they make: names checked at the door, a column added again
// keeps its place, the table starts empty with every Engine, and a row costs no allocation.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../frame/frame_fixture.h"
#include "app/alloc_counter.h"
#include "platform/core/engine.h"
#include "platform/services/run_counters.h"
#include "platform/services/run_trace.h"

namespace rb {
namespace {

using frame_test::LogCapture;
using frame_test::TempDir;

// Checks the RunCounters table of named getters and the RunTrace that turns it into CSV rows. A
// column is a name with a lambda giving a whole or a real number; Open settles which columns a
// file has, and each WriteRow asks their getters for the values of that moment. The table is
// static and shared by the tests, so the fixture empties it around each one. Refused columns show
// up in the captured log, file failures in an error string.
std::vector<std::string> Lines(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RunCountersTest : public ::testing::Test {
protected:
    void SetUp() override { RunCounters::Clear(); }
    // Some getters hold references to a test's locals, so they must not stay in the table after
    // its body returns.
    void TearDown() override { RunCounters::Clear(); }
};

TEST_F(RunCountersTest, BadNamesAndEmptyGettersAreRefusedWithAnError) {
    LogCapture log;
    // One character over the limit; a name of exactly kMaxNameLength is accepted further down.
    const std::string tooLong(RunCounters::kMaxNameLength + 1, 'a');
    for (const std::string& name : {std::string(), std::string("Money"), std::string("money,earned"),
                                    std::string("a b"), std::string("\"x\""), std::string("x\n"), tooLong}) {
        SCOPED_TRACE(name);
        // Emptied for each name, so the count below belongs to that one refusal.
        log.lines.clear();
        RunCounters::Add(name, [] { return int64_t{1}; });
        EXPECT_EQ(RunCounters::Count(), 0u);
        ASSERT_EQ(log.lines.size(), 1u);
    }
    // The name is valid here, so only the empty getter can be the reason for the refusal.
    RunCounters::Add("fine", RunCounters::Whole{});
    RunCounters::AddReal("fine", RunCounters::Real{});
    EXPECT_EQ(RunCounters::Count(), 0u);

    RunCounters::Add(std::string(RunCounters::kMaxNameLength, 'z'), [] { return int64_t{1}; });
    RunCounters::Add("bonus_2_fire", [] { return int64_t{1}; });
    EXPECT_EQ(RunCounters::Count(), 2u);
}

TEST_F(RunCountersTest, AddingANameAgainReplacesItsGetterInPlace) {
    LogCapture log;
    RunCounters::Add("a", [] { return int64_t{1}; });
    RunCounters::Add("b", [] { return int64_t{2}; });
    // The second Add changes the kind of the column as well as its getter, but not its index.
    RunCounters::AddReal("a", [] { return 0.5; });  // now a real column, still first
    ASSERT_EQ(RunCounters::Count(), 2u);
    EXPECT_EQ(RunCounters::Name(0), "a");
    EXPECT_EQ(RunCounters::Name(1), "b");
    const auto a = RunCounters::Read(0);
    // The real flag tells which field holds the answer: value when set, whole when not.
    EXPECT_TRUE(a.real);
    EXPECT_EQ(a.value, 0.5);
    const auto b = RunCounters::Read(1);
    EXPECT_FALSE(b.real);
    EXPECT_EQ(b.whole, 2);
    EXPECT_EQ(log.lines.size(), 1u);  // the warning about "a"
}

TEST_F(RunCountersTest, AFullTableRefusesTheNextColumn) {
    LogCapture log;
    // Each lambda copies its own i, so column n returns n and the last one can be recognised after
    // the refusal.
    for (std::size_t i = 0; i < RunCounters::kCapacity; ++i)
        RunCounters::Add(std::string("c").append(std::to_string(i)), [i] { return static_cast<int64_t>(i); });
    EXPECT_TRUE(log.lines.empty());
    RunCounters::Add("one_more", [] { return int64_t{0}; });
    EXPECT_EQ(RunCounters::Count(), RunCounters::kCapacity);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(RunCounters::Read(RunCounters::kCapacity - 1).whole, static_cast<int64_t>(RunCounters::kCapacity - 1));
}

TEST_F(RunCountersTest, ANewEngineStartsWithNoColumns) {
    {
        Engine engine;
        RunCounters::Add("left_over", [] { return int64_t{7}; });
        EXPECT_EQ(RunCounters::Count(), 1u);
    }
    Engine next;
    // Checked once the second engine exists, so it does not matter whether the old one's end or
    // the new one's start empties the table.
    EXPECT_EQ(RunCounters::Count(), 0u);
}

TEST_F(RunCountersTest, TraceWritesTheHeaderAndExactValuesAndARowAllocatesNothing) {
    TempDir dir;
    int64_t whole = 0;
    double real = 0;
    // Captured by reference: the loop below changes the variables, and each row must show the new
    // values.
    RunCounters::Add("money", [&whole] { return whole; });
    RunCounters::AddReal("rate", [&real] { return real; });

    RunTrace trace;
    std::string error;
    ASSERT_TRUE(trace.Open(dir.path() / "t.csv", error)) << error;
    // Counters added after Open are not columns of this file.
    RunCounters::Add("late", [] { return int64_t{5}; });

    // The INT64 limits would lose their last digits if whole columns passed through a double,
    // which is exact only up to 2^53. Reals use the shortest text that reads back as the same
    // number, so 0.1 stays "0.1".
    const struct {
        double seconds;
        int64_t whole;
        double real;
        const char* row;
    } rows[] = {
        {60, 0, 0, "60,0,0"},
        {120, INT64_MAX, 0.1, "120,9223372036854775807,0.1"},
        {180, INT64_MIN, -1e300, "180,-9223372036854775808,-1e+300"},
        {90.5, 42, 1.0 / 3.0, "90.5,42,0.3333333333333333"},
    };
    // Taken after Open and the late Add, which are free to allocate; only the rows are measured.
    const uint64_t before = alloc::Count();
    for (const auto& r : rows) {
        whole = r.whole;
        real = r.real;
        trace.WriteRow(r.seconds);
    }
    EXPECT_EQ(alloc::Count() - before, 0u);
    ASSERT_TRUE(trace.Close(error)) << error;

    const auto lines = Lines(dir.path() / "t.csv");
    ASSERT_EQ(lines.size(), 5u);
    // "late" is missing because it was added after Open.
    EXPECT_EQ(lines[0], "seconds,money,rate");
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i + 1], rows[i].row);
}

TEST_F(RunCountersTest, TraceThatCannotBeWrittenSaysSo) {
    RunCounters::Add("money", [] { return int64_t{1}; });
    std::string error;
    {
        RunTrace trace;
        EXPECT_FALSE(trace.Open("/nonexistent-folder/t.csv", error));
        EXPECT_NE(error.find("/nonexistent-folder/t.csv"), std::string::npos) << error;
        EXPECT_FALSE(trace.isOpen());
    }
    // A device that is always full: the rows sit in the stream's buffer, so the failure shows
    // at the latest when the trace is closed, and it is reported then, not lost.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this machine";
    RunTrace trace;
    // Cleared so that the text checked at the end can only come from this trace.
    error.clear();
    // Either Open or Close may be the call that fails, but one of them must, with the path in its
    // message.
    if (trace.Open("/dev/full", error)) {
        // About 69 KB of rows, enough to overrun a usual stream buffer, so a write can fail midway
        // and Close must still report it.
        for (int i = 0; i < 10000; ++i) trace.WriteRow(i);
        EXPECT_FALSE(trace.Close(error));
    }
    EXPECT_NE(error.find("/dev/full"), std::string::npos) << error;
}

}  // namespace
}  // namespace rb
