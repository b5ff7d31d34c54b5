// --trace: a header, a row per game minute and a last row that says what the summary says,
// without costing the run an allocation per frame.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/exit_codes.h"
#include "platform/services/run_trace.h"
#include "run_binary.h"

namespace {

using rb::test::RunRockbeam;

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream s(line);
    for (std::string cell; std::getline(s, cell, ',');) cells.push_back(cell);
    return cells;
}

struct Csv {
    std::vector<std::string> header;
    std::vector<std::map<std::string, std::string>> rows;
};

Csv ReadCsv(const std::string& path) {
    Csv csv;
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line)) return csv;
    csv.header = Split(line);
    while (std::getline(in, line)) {
        const auto cells = Split(line);
        EXPECT_EQ(cells.size(), csv.header.size()) << line;
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < cells.size() && i < csv.header.size(); ++i) row[csv.header[i]] = cells[i];
        csv.rows.push_back(row);
    }
    return csv;
}

TEST(TraceTest, ARowPerGameMinuteAndTheLastRowAgreesWithTheSummary) {
    rb::test::TempDir dir;
    // 150 s: rows at one and two minutes, and the last one at the end of the run.
    const std::vector<std::string> run = {"--headless", "--autoplay", "--seconds", "150", "--seed", "5"};
    auto withTrace = run, without = run;
    withTrace.insert(withTrace.end(), {"--data-dir", dir / "data", "--trace", dir / "run.csv"});
    without.insert(without.end(), {"--data-dir", dir / "plain"});
    auto r = RunRockbeam(withTrace);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto plain = RunRockbeam(without);
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    auto summary = nlohmann::json::parse(r.out);
    auto plainSummary = nlohmann::json::parse(plain.out);
    // Tracing changes nothing in the game and allocates nothing in its frames: the same
    // summary, the steady-state allocations included, as the same run without it.
    summary.erase("wall_seconds");
    plainSummary.erase("wall_seconds");
    EXPECT_EQ(summary, plainSummary);

    const Csv csv = ReadCsv(dir / "run.csv");
    const std::vector<std::string> core = {"seconds", "money", "money_earned", "money_spent", "level", "xp",
                                           "upgrade_gun_main", "upgrade_xp", "upgrade_speed", "upgrade_offline",
                                           "meteors_destroyed"};
    ASSERT_GE(csv.header.size(), core.size());
    EXPECT_EQ(std::vector<std::string>(csv.header.begin(), csv.header.begin() + core.size()), core);
    ASSERT_EQ(csv.rows.size(), 4u);
    EXPECT_EQ(csv.rows[0].at("seconds"), "0");
    EXPECT_EQ(csv.rows[1].at("seconds"), "60");
    EXPECT_EQ(csv.rows[2].at("seconds"), "120");
    EXPECT_EQ(csv.rows[3].at("seconds"), "150");
    // The first row is the fresh game before any frame.
    for (const char* column : {"money", "money_earned", "money_spent", "meteors_destroyed"})
        EXPECT_EQ(csv.rows[0].at(column), "0") << column;
    EXPECT_EQ(csv.rows[0].at("level"), "1");

    // Earned and destroyed only grow; after two and a half minutes of autoplay something was.
    for (const char* column : {"money_earned", "money_spent", "meteors_destroyed"}) {
        SCOPED_TRACE(column);
        for (std::size_t i = 1; i < csv.rows.size(); ++i)
            EXPECT_LE(std::stoll(csv.rows[i - 1].at(column)), std::stoll(csv.rows[i].at(column)));
    }
    EXPECT_GT(std::stoll(csv.rows[3].at("money_earned")), 0);

    const auto& last = csv.rows.back();
    for (const char* key : {"money", "money_earned", "money_spent", "level", "xp", "meteors_destroyed"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(std::stoll(last.at(key)), summary[key].get<int64_t>());
    }
    const std::map<std::string, std::string> upgrades = {
        {"upgrade_gun_main", "GunMain"}, {"upgrade_xp", "XP"}, {"upgrade_speed", "Speed"}, {"upgrade_offline", "Offline"}};
    for (const auto& [column, key] : upgrades) EXPECT_EQ(std::stoll(last.at(column)), summary["upgrades"][key].get<int64_t>()) << key;
    // The earnings by source add up to all earnings, at every row; mining earned something.
    for (const auto& row : csv.rows) {
        int64_t sum = 0;
        for (const auto& [name, value] : row)
            if (name.rfind("earned_", 0) == 0) sum += std::stoll(value);
        EXPECT_EQ(sum, std::stoll(row.at("money_earned"))) << row.at("seconds");
    }
    EXPECT_GT(std::stoll(last.at("earned_mining_main_gun")) + std::stoll(last.at("earned_mining_side_guns")), 0);
    // The summary's "earned" is the last row's earned_* columns under their short names.
    const std::map<std::string, std::string> earned = {
        {"main_gun", "earned_mining_main_gun"}, {"side_guns", "earned_mining_side_guns"},
        {"level_up_clear", "earned_level_up_clear"}, {"fire", "earned_fire_bonus"}, {"crystal", "earned_crystal"},
        {"offline", "earned_offline"}, {"level_reward", "earned_level_reward"}, {"chest", "earned_chest"},
        {"other", "earned_other"}};
    ASSERT_TRUE(summary.contains("earned")) << r.out;
    EXPECT_EQ(summary["earned"].size(), earned.size());
    for (const auto& [key, column] : earned) EXPECT_EQ(summary["earned"][key].get<int64_t>(), std::stoll(last.at(column))) << key;

    // Every column the game added is in the last row; the summary names most of them too.
    for (const auto& name : csv.header) {
        if (name != "seconds" && summary.contains(name) && summary[name].is_number_integer()) {
            EXPECT_EQ(std::stoll(last.at(name)), summary[name].get<int64_t>()) << name;
        }
    }
}

TEST(TraceTest, AShortRunHasItsFirstAndLastRowAndAWholeMinuteHasNoDoubleRow) {
    rb::test::TempDir dir;
    const std::pair<const char*, std::vector<std::string>> runs[] = {
        {"30", {"0", "30"}},
        {"120", {"0", "60", "120"}},
    };
    for (const auto& [seconds, expected] : runs) {
        SCOPED_TRACE(seconds);
        const std::string file = dir / (std::string(seconds) + ".csv");
        auto r = RunRockbeam({"--headless", "--seconds", seconds, "--data-dir", dir / seconds, "--trace", file});
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const Csv csv = ReadCsv(file);
        std::vector<std::string> times;
        for (const auto& row : csv.rows) times.push_back(row.at("seconds"));
        EXPECT_EQ(times, expected);
    }
}

TEST(TraceTest, ATraceThatCannotBeWrittenFailsTheRun) {
    rb::test::TempDir dir;
    // Links, so that this holds for root too: one into a folder that does not exist (the file
    // cannot be made: the run fails), one to a device (not a regular file: the command line is
    // refused before anything runs).
    std::filesystem::create_symlink(dir / "missing/t.csv", dir / "nowhere.csv");
    const bool full = std::filesystem::exists("/dev/full");
    if (full) std::filesystem::create_symlink("/dev/full", dir / "full.csv");
    for (const char* name : {"nowhere.csv", "full.csv"}) {
        if (std::string(name) == "full.csv" && !full) continue;
        SCOPED_TRACE(name);
        auto r = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "data", "--trace", dir / name});
        EXPECT_EQ(r.exitCode, std::string(name) == "full.csv" ? rb::app::kExitUsage : rb::app::kExitFailure);
        EXPECT_NE(r.err.find(dir / name), std::string::npos) << r.err;
    }
}

// Past the command line's check too (a FIFO put there after it): the trace never blocks on one.
TEST(TraceTest, ATraceIsNeverOpenedOnAFifo) {
    rb::test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "late.csv").c_str(), 0600), 0);
    rb::RunTrace trace;
    std::string error;
    EXPECT_FALSE(trace.Open(dir / "late.csv", error));
    // Without a reader the open itself fails at once (ENXIO); with one it would be refused as
    // not a regular file.
    EXPECT_NE(error.find("cannot write the trace " + (dir / "late.csv")), std::string::npos) << error;
    EXPECT_FALSE(trace.isOpen());
}

}  // namespace
