// The desktop event log: one JSON object per line, valid whatever the texts, and a folder that
// cannot be written costs one warning and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../frame/frame_fixture.h"
#include "frame/statistic_controller.h"
#include "platform/services/jsonl_analytics_sink.h"

namespace rb {
namespace {

namespace fs = std::filesystem;
using frame_test::LogCapture;
using frame_test::TempDir;

// Runs a JsonlAnalyticsSink, either directly through ReportEvent or behind StatisticController
// once Services::SetAnalytics has installed it, then reads back the events.jsonl it leaves and
// parses the lines. Tests that compare exact times hand the sink FixedClock; tests of a refused
// file look at the captured log and at writable() instead. Services is given the plain address of
// a local sink, so the fixture's services.analytics has to be put back before that sink is
// destroyed.
std::vector<std::string> ReadLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The one-digit month, day, minute and second and the 42 ms all need zero padding, so the expected
// stamp 2026-01-01T13:05:09.042Z also checks the field widths.
std::chrono::system_clock::time_point FixedClock() {
    using namespace std::chrono;
    return sys_days{year{2026} / January / 1} + hours{13} + minutes{5} + seconds{9} + milliseconds{42};
}

class JsonlSinkTest : public frame_test::FrameTest {
protected:
    // As a fixture member it outlives the sinks, which are locals of the test bodies, so the
    // folder is still there when they close.
    TempDir dir;
};

TEST_F(JsonlSinkTest, GameEventsLandAsOneJsonObjectPerLine) {
    {
        JsonlAnalyticsSink sink(dir.path() / "nested", &FixedClock);  // the folder is created
        Services::SetAnalytics(&sink);
        using game::ListCategoryStat;
        game::StatisticController::SendEvent(ListCategoryStat::PlayerLevel, "2", "1500");
        game::StatisticController::SendEvent(ListCategoryStat::Meteorits, "Big Meteor", "Spawn");
        game::StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Crystal", "Reward");
        game::StatisticController::SendEvent(ListCategoryStat::Upgrades, "XP", "Level: 4");
        game::StatisticController::SendEvent(ListCategoryStat::AdsBonus, "Auto Mining", "Completed");
        game::StatisticController::SendEvent(ListCategoryStat::OtherBonus, "Auto Mining (Toggle)", "OFF");
        game::StatisticController::SendEvent(ListCategoryStat::AdsCollect, "New Level", "Touch");
        // Flushed per event: readable before the sink closes.
        EXPECT_EQ(ReadLines(dir.path() / "nested" / "events.jsonl").size(), 7u);
        // Must come before the closing brace: the sink dies there, and Services would be left
        // holding its address.
        Services::SetAnalytics(&services.analytics);
    }
    const auto lines = ReadLines(dir.path() / "nested" / "events.jsonl");
    // An ASSERT because the loop below indexes expected by line number, and an eighth line would
    // read past the array.
    ASSERT_EQ(lines.size(), 7u);
    // nlohmann turns a braced list made up of pairs that start with a string into an object, so
    // {{"2", "1500"}} stands for {"2":"1500"}, not for an array.
    const std::pair<const char*, nlohmann::json> expected[] = {
        {"1. Player Level", {{"2", "1500"}}},
        {"2. Meteorits", {{"Big Meteor", "Spawn"}}},
        {"3. Level Bonus", {{"Crystal", "Reward"}}},
        {"4. Upgrades", {{"XP", "Level: 4"}}},
        {"5. Ads Bonus", {{"Auto Mining", "Completed"}}},
        {"6. Other Bonus", {{"Auto Mining (Toggle)", "OFF"}}},
        {"7. Ads Collect", {{"New Level", "Touch"}}},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto j = nlohmann::json::parse(lines[i]);
        // Three keys are looked up below, so a size of 3 shows there is no fourth.
        EXPECT_EQ(j.size(), 3u);
        EXPECT_EQ(j.at("t"), "2026-01-01T13:05:09.042Z");
        EXPECT_EQ(j.at("title"), expected[i].first);
        EXPECT_EQ(j.at("params"), expected[i].second);
    }
}

TEST_F(JsonlSinkTest, RealClockStampsUtcIsoTimes) {
    JsonlAnalyticsSink sink(dir.path());
    AnalyticsParams p;
    sink.ReportEvent("x", p);
    const auto lines = ReadLines(sink.path());
    ASSERT_EQ(lines.size(), 1u);
    const std::string t = nlohmann::json::parse(lines[0]).at("t");
    // The time is not known here, so only its shape is checked. regex_match has to cover the whole
    // string, which rules out extra digits or a zone offset.
    EXPECT_TRUE(std::regex_match(t, std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)"))) << t;
    // An event without parameters still carries an empty object, not null, so a reader can treat
    // every line alike.
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("params"), nlohmann::json::object());
}

TEST_F(JsonlSinkTest, AnyTextGivesValidJson) {
    // The string with the zero byte is given its length of 5, because building it from the bare
    // literal would stop at "nul".
    const std::string valid[] = {"plain", "quote \" and backslash \\", "tab\tnew\nline\r", std::string("nul\0x", 5),
                                 "\x01\x1f\x7f", "Русский ✓ 🚀", "</script>"};
    JsonlAnalyticsSink sink(dir.path(), &FixedClock);
    AnalyticsParams p;
    for (const auto& s : valid) {
        p.Clear();
        // The text serves as key, value and title at once, so escaping is checked in all three
        // places.
        p.Set(s, s);
        sink.ReportEvent(s, p);
    }
    // Broken UTF-8: a lone continuation byte, a cut sequence, an overlong form, a surrogate.
    const std::string broken[] = {"a\x80z", "cut \xE2\x82", "\xC0\xAF", "\xED\xA0\x80"};
    for (const auto& s : broken) {
        p.Clear();
        p.Set("k", s);
        sink.ReportEvent("broken", p);
    }
    const auto lines = ReadLines(sink.path());
    // Seven valid and four broken texts make 11 lines. A newline written raw from
    // "tab\tnew\nline\r" would split its record and raise the count.
    ASSERT_EQ(lines.size(), std::size(valid) + std::size(broken));
    for (std::size_t i = 0; i < std::size(valid); ++i) {
        const auto j = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(j.at("title"), valid[i]);
        EXPECT_EQ(j.at("params").at(valid[i]), valid[i]);
    }
    for (std::size_t i = 0; i < std::size(broken); ++i) {
        const std::string v = nlohmann::json::parse(lines[std::size(valid) + i]).at("params").at("k");
        // EF BF BD is U+FFFD, the replacement character. The bad bytes are replaced and the event
        // is kept; how many replacements appear is left open.
        EXPECT_NE(v.find("\xEF\xBF\xBD"), std::string::npos) << lines[std::size(valid) + i];
    }
}

TEST_F(JsonlSinkTest, EarlierEventsAreKept) {
    { std::ofstream(dir.path() / "events.jsonl") << "{\"earlier\":1}\n"; }
    JsonlAnalyticsSink sink(dir.path());
    AnalyticsParams p;
    sink.ReportEvent("x", p);
    const auto lines = ReadLines(sink.path());
    ASSERT_EQ(lines.size(), 2u);
    // The sink appends to a file it finds. Opening it with truncation would lose the events of
    // earlier runs.
    EXPECT_EQ(lines[0], "{\"earlier\":1}");
}

TEST_F(JsonlSinkTest, UnwritableFolderWarnsOnceAndTheGameGoesOn) {
    // As root a read-only mode is no obstacle, so the folder's parent is a plain file instead.
    { std::ofstream(dir.path() / "file") << "x"; }
    LogCapture log;
    // A folder cannot be created below a plain file, whoever runs the test.
    JsonlAnalyticsSink sink(dir.path() / "file" / "data");
    Services::SetAnalytics(&sink);
    for (int i = 0; i < 10; ++i) game::StatisticController::SendEvent(game::ListCategoryStat::Meteorits, "Mini Meteor", "Spawn");
    Services::SetAnalytics(&services.analytics);
    EXPECT_FALSE(sink.writable());
    EXPECT_EQ(sink.eventsWritten(), 0u);
    // The controller counts what it sends even when the sink drops it, so this is 10 while
    // eventsWritten() stays 0.
    EXPECT_EQ(game::StatisticController::eventsSent(), 10);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("events.jsonl"), std::string::npos) << log.lines[0];
}

TEST_F(JsonlSinkTest, ReadOnlyFolderWarnsOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    // Without the write bit no file can be created in the folder; the execute bit keeps it
    // searchable.
    fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
    LogCapture log;
    JsonlAnalyticsSink sink(dir.path());
    AnalyticsParams p;
    sink.ReportEvent("x", p);
    sink.ReportEvent("y", p);
    EXPECT_FALSE(sink.writable());
    EXPECT_EQ(log.lines.size(), 1u);
}

// A device (or a FIFO) there is refused before it is opened: one warning, nothing written.
TEST_F(JsonlSinkTest, FileThatIsNotRegularIsRefusedWithOneWarning) {
    fs::create_symlink("/dev/full", dir.path() / "events.jsonl");
    LogCapture log;
    JsonlAnalyticsSink sink(dir.path());
    // Asked before the first event: the refusal is already settled by the constructor.
    EXPECT_FALSE(sink.writable());
    AnalyticsParams p;
    p.Set("Big Meteor", "Killed");
    for (int i = 0; i < 5; ++i) sink.ReportEvent("2. Meteorits", p);
    EXPECT_EQ(sink.eventsWritten(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    // The path is itself a symbolic link, yet the message must name the kind of file it leads to.
    // A link to a regular file is reported as a link, as the next test shows.
    EXPECT_NE(log.lines[0].find("is a character device"), std::string::npos) << log.lines[0];
}

// A link to another file, or another name of one (a hard link): the events would be appended to
// that file. Refused with one warning, and the file is left as it was.
TEST_F(JsonlSinkTest, ALinkToAnotherFileIsNeverWrittenThrough) {
    for (const bool hard : {false, true}) {
        SCOPED_TRACE(hard ? "hard link" : "symbolic link");
        // Both passes share one folder, so each uses names of its own and cannot meet the other's
        // files.
        const fs::path precious = dir.path() / (hard ? "hard-precious" : "precious");
        const fs::path data = dir.path() / (hard ? "hard-data" : "data");
        fs::create_directories(data);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the link and the sink are made.
        std::ofstream(precious) << "keep me";
        // A hard link passes for an ordinary regular file when only its type is looked at, which
        // is why it gets a pass of its own. Both calls take the existing file first and the new
        // name second.
        if (hard) fs::create_hard_link(precious, data / "events.jsonl");
        else fs::create_symlink(precious, data / "events.jsonl");
        LogCapture log;
        JsonlAnalyticsSink sink(data);
        AnalyticsParams p;
        sink.ReportEvent("x", p);
        EXPECT_FALSE(sink.writable());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(hard ? "hard link" : "symbolic link"), std::string::npos) << log.lines[0];
        std::ifstream in(precious);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "keep me");
    }
}

// A crash or a full disk in an earlier run can leave half a line at the end: the next event
// must start on a line of its own, or both lines are lost to a reader.
TEST_F(JsonlSinkTest, TornLastLineIsNeverContinued) {
    const fs::path file = dir.path() / "events.jsonl";
    {
        std::ofstream out(file, std::ios::binary);
        // One whole record with its newline, then a second cut off in its date with no newline
        // after it.
        out << "{\"t\":\"2026-01-01T00:00:00.000Z\",\"title\":\"a\",\"params\":{}}\n{\"t\":\"2026-01-";
    }
    {
        JsonlAnalyticsSink sink(dir.path());
        AnalyticsParams p;
        sink.ReportEvent("2. Meteorits", p);
        sink.ReportEvent("2. Meteorits", p);
    }
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // The whole record, the torn one and the two new events. Had the first event continued the
    // torn line, there would be three.
    ASSERT_EQ(lines.size(), 4u);
    // The torn piece stays as it was, neither repaired nor removed.
    EXPECT_EQ(lines[1], "{\"t\":\"2026-01-");
    // With exceptions turned off, parse returns a discarded value for bad JSON. Index 1 is left
    // out because the torn line cannot parse.
    for (size_t i : {size_t{0}, size_t{2}, size_t{3}}) EXPECT_FALSE(nlohmann::json::parse(lines[i], nullptr, false).is_discarded()) << lines[i];
}

TEST(IsoTimeTest, FormatsUtcToTheMillisecond) {
    using namespace std::chrono;
    struct Case {
        system_clock::time_point t;
        const char* text;
    };
    // 999999 microseconds must be cut to .999, since rounding up would carry into the year 2000.
    // The 1969 time is -3599.5 s from the epoch: rounding down gives -3600 s plus 500 ms, while
    // division towards zero would leave a negative millisecond part.
    const Case cases[] = {
        {sys_days{year{2026} / January / 1}, "2026-01-01T00:00:00.000Z"},
        {sys_days{year{1999} / December / 31} + hours{23} + minutes{59} + seconds{59} + microseconds{999999},
         "1999-12-31T23:59:59.999Z"},
        {sys_days{year{2024} / February / 29} + hours{12}, "2024-02-29T12:00:00.000Z"},
        {sys_days{year{1969} / December / 31} + hours{23} + milliseconds{500}, "1969-12-31T23:00:00.500Z"},
    };
    for (const Case& c : cases) {
        // AppendIsoTime adds to the string it is given, so each case needs an empty one.
        std::string out;
        JsonlAnalyticsSink::AppendIsoTime(out, c.t);
        EXPECT_EQ(out, c.text);
    }
}

}  // namespace
}  // namespace rb
