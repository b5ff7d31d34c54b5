// The saved state against a hostile or unlucky machine, through the real program on a real
// folder: a store that cannot be written, bad rows and impossible values, files that are not
// files, a lock that is a link, a torn analytics line, stop signals, a store full of unknown
// keys and a data folder path too long to use.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "child_process.h"
#include "platform/store/store_tools.h"
#include "run_binary.h"

namespace rb::test {
namespace {
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

std::vector<std::string> Headless(const fs::path& dir, const char* seconds, bool autoplay = true) {
    std::vector<std::string> a{"--headless", "--seconds", seconds, "--seed", "3", "--data-dir", dir.string()};
    if (autoplay) a.push_back("--autoplay");
    return a;
}

store_tools::Rows Sql(const fs::path& file, const std::string& sql) {
    store_tools::Rows rows;
    const StoreStatus st = store_tools::RunSql(file, sql, &rows);
    EXPECT_TRUE(st.ok()) << st.message();
    return rows;
}

// A store the way a player of level 23 leaves it.
void PlantPlayer(const fs::path& dir) {
    fs::create_directories(dir);
    Sql(dir / "prefs.sqlite",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('StartSetting_1.0_b4', 'int', 1), ('SaveOk', 'int', 1), "
        "('CurrentLvl', 'int', 22), ('CurrentLayers', 'int', 22), ('CurrentXP', 'int', 40), "
        "('TotalMoney', 'string', '5000'), ('UpgrGunMain', 'int', 3);");
}

std::string StoredValue(const fs::path& dir, const std::string& key) {
    const auto rows = Sql(dir / "prefs.sqlite", "SELECT value FROM prefs WHERE key = '" + key + "'");
    return rows.empty() ? "(absent)" : rows[0][0];
}

nlohmann::json Summary(const std::string& out) {
    const auto lines = Lines(out);
    if (lines.size() != 1) return {};
    return nlohmann::json::parse(lines[0], nullptr, false);
}

bool Chattr(const char* flag, const fs::path& p) {
    const std::string cmd = std::string("chattr ") + flag + " '" + p.string() + "' 2>/dev/null";
    return std::system(cmd.c_str()) == 0;
}

// A tmpfs of `kb` kilobytes at `at`, unmounted with the object; mounted() is false where the
// test may not mount (not root, no namespace rights).
class SmallDisk {
public:
    SmallDisk(const fs::path& at, int kb) : at_(at) {
        fs::create_directories(at);
        const std::string opts = "size=" + std::to_string(kb) + "k";
        mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, opts.c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Takes every free byte.
    void Fill() const {
        std::ofstream out(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
        }
    }

private:
    fs::path at_;
    bool mounted_ = false;
};

// --- a store that cannot be written ---

struct UnwritableCase {
    const char* name;
    // Makes the store unwritable; returns why the case cannot run here, or "".
    std::string (*make)(const fs::path& dir, std::unique_ptr<SmallDisk>& disk);
    const char* says;
};

void PrintTo(const UnwritableCase& c, std::ostream* os) { *os << c.name; }

const UnwritableCase kUnwritable[] = {
    {"Immutable",
     [](const fs::path& dir, std::unique_ptr<SmallDisk>&) -> std::string {
         PlantPlayer(dir);
         if (!Chattr("+i", dir / "prefs.sqlite")) return "chattr +i is not possible here (needs root on ext2/3/4, xfs, btrfs)";
         return "";
     },
     "read-only or immutable"},
    {"ReadOnly",
     [](const fs::path& dir, std::unique_ptr<SmallDisk>&) -> std::string {
         if (::geteuid() == 0) return "root writes a read-only file anyway";
         PlantPlayer(dir);
         fs::permissions(dir / "prefs.sqlite", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         return "";
     },
     "read-only or immutable"},
    {"DiskFull",
     [](const fs::path& dir, std::unique_ptr<SmallDisk>& disk) -> std::string {
         disk = std::make_unique<SmallDisk>(dir, 512);
         if (!disk->mounted()) return "cannot mount a small tmpfs here (needs root)";
         PlantPlayer(dir);
         disk->Fill();
         return "";
     },
     "full"},
};

class UnwritableStore : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableStore, StopsTheStartWithOneLineAndExitThree) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    std::unique_ptr<SmallDisk> disk;
    if (const std::string why = GetParam().make(dir, disk); !why.empty()) GTEST_SKIP() << why;
    const ProgramResult r = RunRockbeam(Headless(dir, "5"));
    Chattr("-i", dir / "prefs.sqlite");
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_TRUE(r.out.empty()) << r.out;
    const auto err = Lines(r.err);
    ASSERT_EQ(err.size(), 1u) << Joined(err);
    EXPECT_NE(err[0].find(GetParam().says), std::string::npos) << err[0];
    disk.reset();
    if (GetParam().make != kUnwritable[2].make) {
        EXPECT_EQ(StoredValue(dir, "TotalMoney"), "5000");
    }
}

INSTANTIATE_TEST_SUITE_P(App, UnwritableStore, ::testing::ValuesIn(kUnwritable),
                         [](const auto& info) { return std::string(info.param.name); });

// --- saves that fail during play ---

// The store's log refuses writes for a while (a disk that fills and is emptied again) or for
// good; a headless run is deterministic, so the same write count lands at the same moment.
struct FailingSaveCase {
    const char* name;
    const char* count;  // writes refused; "" for all from then on
    int exitCode;
    bool saved;
};

void PrintTo(const FailingSaveCase& c, std::ostream* os) { *os << c.name; }

const FailingSaveCase kFailingSaves[] = {
    {"FailsThenWorksAgain", "12", 0, true},
    {"FailsUpToTheQuit", "", 3, false},
};

class FailingSave : public ::testing::TestWithParam<FailingSaveCase> {};

TEST_P(FailingSave, LogsOnceKeepsTheStateAndSaysWhatWasLost) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    std::string asan = "verify_asan_link_order=0";
    if (const char* old = std::getenv("ASAN_OPTIONS")) asan = std::string(old) + ":" + asan;
    EnvChanges env{{"LD_PRELOAD", ROCKBEAM_FAIL_WAL_WRITES},
                   {"ASAN_OPTIONS", asan},
                   {"ROCKBEAM_TEST_WAL_FAIL_FROM", "30"}};
    if (*GetParam().count) env["ROCKBEAM_TEST_WAL_FAIL_COUNT"] = GetParam().count;
    const ProgramResult r = RunRockbeam(Headless(dir, "90"), env);
    EXPECT_EQ(r.exitCode, GetParam().exitCode) << r.err;
    const nlohmann::json summary = Summary(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary.value("saved", !GetParam().saved), GetParam().saved);

    const auto err = Lines(r.err);
    if (GetParam().saved) {
        ASSERT_EQ(err.size(), 2u) << Joined(err);
        EXPECT_NE(err[0].find("could not be written"), std::string::npos) << err[0];
        EXPECT_NE(err[1].find("written again"), std::string::npos) << err[1];
        // What the game held in memory reached the disk in the end.
        EXPECT_EQ(StoredValue(dir, "TotalMoney"), std::to_string(summary["money"].get<int64_t>()));
        EXPECT_EQ(StoredValue(dir, "CurrentXP"), std::to_string(summary["xp"].get<int64_t>()));
    } else {
        ASSERT_EQ(err.size(), 2u) << Joined(err);
        EXPECT_NE(err[0].find("could not be written"), std::string::npos) << err[0];
        EXPECT_NE(err[1].find("could not be saved at quit; lost since the last good save: "), std::string::npos) << err[1];
        EXPECT_NE(err[1].find("TotalMoney = \"" + std::to_string(summary["money"].get<int64_t>()) + "\""),
                  std::string::npos)
            << err[1];
        // The store keeps the last good save, which is older than the run's end.
        EXPECT_NE(StoredValue(dir, "TotalMoney"), std::to_string(summary["money"].get<int64_t>()));
    }
}

INSTANTIATE_TEST_SUITE_P(App, FailingSave, ::testing::ValuesIn(kFailingSaves),
                         [](const auto& info) { return std::string(info.param.name); });

// --- rows and values that the game could not have written ---

struct BadRowCase {
    const char* name;
    const char* row;
    const char* named;  // what the one log line names
};

void PrintTo(const BadRowCase& c, std::ostream* os) { *os << c.name; }

const BadRowCase kBadRows[] = {
    {"IntKeyHoldingText", "('UpgrXP', 'int', '12')", "UpgrXP"},
    {"IntKeyHoldingBlob", "('UpgrXP', 'int', x'0c')", "UpgrXP"},
    {"KindInCapitals", "('UpgrXP', 'INT', 12)", "UpgrXP"},
    {"NullKey", "(NULL, 'int', 12)", "without a key"},
};

class BadRowInPlay : public ::testing::TestWithParam<BadRowCase> {};

TEST_P(BadRowInPlay, CostsOnlyThatRowAndTheLevelSurvives) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    PlantPlayer(dir);
    Sql(dir / "prefs.sqlite", std::string("INSERT INTO prefs VALUES") + GetParam().row);
    const ProgramResult r = RunRockbeam(Headless(dir, "1", false));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json summary = Summary(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary["level"], 23);
    EXPECT_EQ(summary["upgrades"]["GunMain"], 3);
    EXPECT_EQ(summary["upgrades"]["XP"], 0);
    const auto err = Lines(r.err);
    ASSERT_EQ(err.size(), 1u) << Joined(err);
    EXPECT_NE(err[0].find(GetParam().named), std::string::npos) << err[0];
    bool copy = false;
    for (const auto& e : fs::directory_iterator(dir))
        copy |= e.path().filename().string().rfind("prefs.sqlite.broken-", 0) == 0;
    EXPECT_TRUE(copy) << "the file as it was is not kept";
}

INSTANTIATE_TEST_SUITE_P(App, BadRowInPlay, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The store marker damaged in place: only that row is mended and the progress stays. A marker of
// 0, or none, is a store this build never set up, and is wiped as before.
TEST(StoreMarker, ADamagedMarkerIsThatRowAlone) {
    struct Case {
        const char* sql;
        int level;        // the level the run shows
        const char* log;  // a fragment of the one log line, or nullptr for none
    };
    const Case cases[] = {
        {"UPDATE prefs SET kind = 'INT' WHERE key = 'StartSetting_1.0_b4'", 23, "store marker"},
        {"UPDATE prefs SET kind = 'string', value = '1' WHERE key = 'StartSetting_1.0_b4'", 23, "store marker"},
        {"UPDATE prefs SET kind = 'float', value = 1.0 WHERE key = 'StartSetting_1.0_b4'", 23, "store marker"},
        {"UPDATE prefs SET kind = 'string', value = 1 WHERE key = 'StartSetting_1.0_b4'", 23, "store marker"},
        {"UPDATE prefs SET value = 0 WHERE key = 'StartSetting_1.0_b4'", 1, nullptr},
        {"DELETE FROM prefs WHERE key = 'StartSetting_1.0_b4'", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        TempDir root;
        const fs::path dir = root.path() / "data";
        PlantPlayer(dir);
        Sql(dir / "prefs.sqlite", c.sql);
        const ProgramResult r = RunRockbeam(Headless(dir, "1", false));
        EXPECT_EQ(r.exitCode, 0) << r.err;
        const nlohmann::json summary = Summary(r.out);
        ASSERT_TRUE(summary.is_object()) << r.out;
        EXPECT_EQ(summary["level"], c.level);
        EXPECT_EQ(StoredValue(dir, "StartSetting_1.0_b4"), "1");
        if (c.log) EXPECT_NE(r.err.find(c.log), std::string::npos) << r.err;
        else EXPECT_EQ(r.err, "");
    }
}

struct ImpossibleCase {
    const char* key;
    const char* planted;  // SQL value
    const char* reads;    // the value stored after the run
};

void PrintTo(const ImpossibleCase& c, std::ostream* os) { *os << c.key << " " << c.planted; }

// Run under the sanitizers, a level of INT_MIN is also the check that no arithmetic on it is
// undefined (the level-up used to negate it).
const ImpossibleCase kImpossible[] = {
    {"UpgrGunMain", "-5", "0"},  {"UpgrXP", "-1", "0"},
    {"UpgrSpeed", "-2147483648", "0"}, {"UpgrOffline", "-3", "0"},
    {"CurrentLayers", "-7", "0"},      {"CurrentLvl", "-2147483648", "0"},
    {"CurrentXP", "-40", "0"},         {"TotalMoney", "'-100'", "0"},
    {"SoundOn", "7", "1"},
};

class ImpossibleValue : public ::testing::TestWithParam<ImpossibleCase> {};

TEST_P(ImpossibleValue, ReadsAsTheNearestValueTheGameCanProduce) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    PlantPlayer(dir);
    Sql(dir / "prefs.sqlite", std::string("UPDATE prefs SET value = ") + GetParam().planted + " WHERE key = '" +
                                  GetParam().key + "'; INSERT OR IGNORE INTO prefs VALUES('" + GetParam().key +
                                  "', 'int', " + GetParam().planted + ");");
    const ProgramResult r = RunRockbeam(Headless(dir, "20"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const auto err = Lines(r.err);
    ASSERT_EQ(err.size(), 1u) << Joined(err);
    EXPECT_NE(err[0].find(std::string(GetParam().key) + " = "), std::string::npos) << err[0];
    // 20 s of play may have moved the value on from where the check put it, but never back below.
    const std::string stored = StoredValue(dir, GetParam().key);
    EXPECT_GE(std::stoll(stored), std::stoll(GetParam().reads)) << stored;
    const nlohmann::json summary = Summary(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_GE(summary["level"].get<int64_t>(), 1);
    EXPECT_GE(summary["money"].get<int64_t>(), 0);
    EXPECT_GE(summary["xp"].get<int64_t>(), 0);
}

INSTANTIATE_TEST_SUITE_P(App, ImpossibleValue, ::testing::ValuesIn(kImpossible), [](const auto& info) {
    return std::string(info.param.key) + "_" + std::to_string(info.index);
});

// --- files that are not files ---

struct NotAFileCase {
    const char* name;
    const char* file;
    int (*make)(const fs::path& p);
    const char* says;
};

void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

const NotAFileCase kNotFiles[] = {
    {"StoreIsAFifo", "prefs.sqlite", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644); }, "is a FIFO"},
    {"StoreLogIsAFifo", "prefs.sqlite-wal", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644); }, "is a FIFO"},
    {"EventsIsAFifo", "events.jsonl", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644); }, "is a FIFO"},
    {"LockIsAFifo", "prefs.lock", [](const fs::path& p) { return ::mkfifo(p.c_str(), 0644); }, "is a FIFO"},
    {"LockIsALink",
     "prefs.lock",
     [](const fs::path& p) {
         std::ofstream(p.parent_path().parent_path() / "precious") << "keep me";
         return ::symlink("../precious", p.c_str());
     },
     "symbolic link"},
    // Another name of some other file: writing the pid there would change that file.
    {"LockIsAHardLink",
     "prefs.lock",
     [](const fs::path& p) {
         std::ofstream(p.parent_path().parent_path() / "precious") << "keep me";
         return ::link((p.parent_path().parent_path() / "precious").c_str(), p.c_str());
     },
     "hard links"},
};

class NotAFile : public ::testing::TestWithParam<NotAFileCase> {};

TEST_P(NotAFile, IsRefusedAtOnceWithExitThree) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    fs::create_directories(dir);
    ASSERT_EQ(GetParam().make(dir / GetParam().file), 0);
    Child child(Headless(dir, "5"));
    const ChildResult r = child.Wait(60);
    EXPECT_FALSE(r.timedOut) << "start-up hung on " << GetParam().file;
    EXPECT_EQ(r.exitCode, 3);
    const auto err = Lines(r.err);
    ASSERT_EQ(err.size(), 1u) << Joined(err);
    EXPECT_NE(err[0].find(GetParam().file), std::string::npos) << err[0];
    EXPECT_NE(err[0].find(GetParam().says), std::string::npos) << err[0];
    if (fs::exists(root.path() / "precious")) {
        EXPECT_EQ(ReadWhole(root.path() / "precious"), "keep me");
    }
}

INSTANTIATE_TEST_SUITE_P(App, NotAFile, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the analytics file ---

TEST(EventsFile, TornLastLineIsNeverContinued) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    fs::create_directories(dir);
    const std::string torn = "{\"t\":\"2026-01-01T00:00:00.000Z\",\"title\":\"2. Meteor";
    std::ofstream(dir / "events.jsonl", std::ios::binary) << torn;
    const ProgramResult r = RunRockbeam(Headless(dir, "30"));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto lines = Lines(ReadWhole(dir / "events.jsonl"));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0], torn);
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_FALSE(nlohmann::json::parse(lines[i], nullptr, false).is_discarded()) << "line " << i << ": " << lines[i];
}

// The disk fills while events are written: one warning, and the file ends with a whole line.
TEST(EventsFile, FullDiskLogsOnceAndLeavesNoTornLine) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    SmallDisk disk(dir, 1024);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    // The store needs its room first; the events then fill the rest during play.
    {
        const ProgramResult first = RunRockbeam(Headless(dir, "1", false));
        ASSERT_EQ(first.exitCode, 0) << first.err;
    }
    std::ofstream(dir / "filler", std::ios::binary) << std::string(1024 * 1024 - 160 * 1024, 'f');
    const ProgramResult r = RunRockbeam(Headless(dir, "900"));
    const auto err = Lines(r.err);
    size_t sinkLines = 0;
    for (const auto& l : err) sinkLines += l.find("analytics events are not saved") != std::string::npos;
    EXPECT_EQ(sinkLines, 1u) << Joined(err);
    const std::string events = ReadWhole(dir / "events.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), '\n');
    for (const auto& line : Lines(events))
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
}

// A nearly full disk (a 3 MB file system) through half a game hour of play (about 600 saves: a
// log of SQLite's default 1000 pages would have outgrown what is left long before): the store's
// log is folded into the file and cut back often enough to fit, a save that meets the full disk
// is tried again after folding the log in, and the quit keeps everything the run reached.
TEST(NearlyFullDisk, HalfAGameHourKeepsEverySave) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    SmallDisk disk(dir, 3072);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    ASSERT_EQ(RunRockbeam(Headless(dir, "1", false)).exitCode, 0);
    // The half hour's analytics events take about 280 KB of what is left: by the end there is
    // less room than the log may take before its checkpoint (384 KiB).
    constexpr uintmax_t kLeft = 480 * 1024;
    const uintmax_t free = fs::space(dir).available;
    ASSERT_GT(free, kLeft);
    std::ofstream(dir / "filler", std::ios::binary) << std::string(free - kLeft, 'f');

    const ProgramResult r = RunRockbeam(Headless(dir, "1800"));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json summary = Summary(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_EQ(summary["saved"], true);
    EXPECT_GT(summary["level"].get<int64_t>(), 20);
    EXPECT_EQ(std::stoll(StoredValue(dir, "CurrentLvl")) + 1, summary["level"].get<int64_t>());
    EXPECT_EQ(StoredValue(dir, "TotalMoney"), std::to_string(summary["money"].get<int64_t>()));
    // Not one save failed for good (the analytics events may fill the disk up in the end).
    EXPECT_EQ(r.err.find("the saved state could not be written"), std::string::npos) << r.err;
}

// --- stop signals ---

class StopSignal : public ::testing::TestWithParam<int> {};

TEST_P(StopSignal, EndsTheRunLikeItsTimeWereUp) {
    TempDir root;
    const fs::path dir = root.path() / "data";
    Child child(Headless(dir, "86400"));
    ASSERT_TRUE(child.started());
    // Once the store exists the run is stepping frames.
    for (int i = 0; i < 500 && !fs::exists(dir / "events.jsonl"); ++i) ::usleep(20'000);
    ::usleep(1'500'000);
    child.Signal(GetParam());
    const ChildResult r = child.Wait(60);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json summary = Summary(r.out);
    ASSERT_TRUE(summary.is_object()) << r.out;
    EXPECT_LT(summary["seconds"].get<double>(), 86400.0);
    EXPECT_EQ(summary["saved"], true);
    // The quit handlers and the last save ran: the balance on disk is the one the run ended with.
    EXPECT_EQ(StoredValue(dir, "TotalMoney"), std::to_string(summary["money"].get<int64_t>()));
}

INSTANTIATE_TEST_SUITE_P(App, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP), [](const auto& info) {
    return std::string(info.param == SIGTERM ? "SIGTERM" : info.param == SIGINT ? "SIGINT" : "SIGHUP");
});

// --- unknown keys ---

TEST(UnknownKeys, AMillionCostNoMemoryAndStayInTheFile) {
    TempDir root;
    const fs::path plain = root.path() / "plain", crowded = root.path() / "crowded";
    PlantPlayer(plain);
    PlantPlayer(crowded);
    Sql(crowded / "prefs.sqlite",
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 1000000) "
        "INSERT INTO prefs SELECT 'unknown-key-number-' || x, 'string', 'a value of some length ' || x FROM n;");
    Child a(Headless(plain, "1", false));
    const ChildResult ra = a.Wait(120);
    Child b(Headless(crowded, "1", false));
    const ChildResult rb = b.Wait(300);
    ASSERT_EQ(ra.exitCode, 0) << ra.err;
    ASSERT_EQ(rb.exitCode, 0) << rb.err;
    EXPECT_EQ(Summary(rb.out)["level"], 23);
    // Loaded into memory, a million such rows take well over 100 MB; SQLite's page cache is
    // bounded at a few MB.
    EXPECT_LT(rb.maxRssKb - ra.maxRssKb, 32 * 1024) << "plain " << ra.maxRssKb << " kB, crowded " << rb.maxRssKb << " kB";
    EXPECT_EQ(Sql(crowded / "prefs.sqlite", "SELECT count(*) FROM prefs WHERE key LIKE 'unknown-key-number-%'")[0][0],
              "1000000");
}

// --- a data folder path too long to use ---

TEST(DataFolderPath, TooLongIsRefusedAndNothingIsCreated) {
    TempDir root;
    const std::string longName(250, 'n');
    const fs::path deep = root.path() / "made" / longName / longName / "data";
    const fs::path wide = root.path() / "made" / std::string(300, 'w');
    for (const fs::path& dir : {deep, wide}) {
        const ProgramResult r = RunRockbeam(Headless(dir, "1", false));
        EXPECT_EQ(r.exitCode, 3) << dir.string().size();
        const auto err = Lines(r.err);
        ASSERT_EQ(err.size(), 1u) << Joined(err);
        EXPECT_NE(err[0].find("too long"), std::string::npos) << err[0];
        EXPECT_FALSE(fs::exists(root.path() / "made"));
    }
}

}  // namespace
}  // namespace rb::test
