// --export-save as outside input: names it must not write over, targets that are not plain files,
// folders and stores it must not change, and documents that an import always takes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/exit_codes.h"
#include "platform/store/store_tools.h"
#include "run_binary.h"

namespace {

namespace fs = std::filesystem;
using rb::test::ReadWhole;
using rb::test::RunRockbeam;
using rb::test::TempDir;

void Play(const fs::path& dataDir, const char* seconds = "30") {
    auto r = RunRockbeam({"--headless", "--autoplay", "--seconds", seconds, "--data-dir", dataDir});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

// Every file of a folder with its bytes and its change time: what an export must leave as it is.
std::map<std::string, std::pair<std::string, int64_t>> Snapshot(const fs::path& dir) {
    std::map<std::string, std::pair<std::string, int64_t>> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        out[e.path().filename().string()] = {fs::is_regular_file(e.symlink_status()) ? ReadWhole(e.path()) : "",
                                             static_cast<int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec};
    }
    return out;
}

// Names of the data folder's own files, as given or under another name: refused with exit 2,
// and neither the folder nor the file named changes.
TEST(SaveExportTest, TheDataFoldersOwnFilesAreRefused) {
    TempDir dir;
    const fs::path data = dir / "data";
    Play(data);
    // Files a store has at times, made here so that each can be named.
    for (const char* name : {"prefs.sqlite-journal", "prefs.sqlite.backup-20270101T000000Z", "prefs.sqlite.broken-20270101T000000Z"})
        std::ofstream(data / name) << "kept";
    ASSERT_TRUE(fs::exists(data / "prefs.lock"));
    ASSERT_TRUE(fs::exists(data / "events.jsonl"));
    fs::create_symlink(data / "prefs.sqlite", dir / "link.json");
    fs::create_hard_link(data / "prefs.sqlite", dir / "alias.json");
    fs::create_symlink(data / "prefs.sqlite-wal", dir / "dangling.json");  // the log is not there now
    fs::create_directory(dir / "elsewhere");

    const std::vector<fs::path> names = {
        data / "prefs.sqlite", data / "prefs.sqlite-wal", data / "prefs.sqlite-shm", data / "prefs.sqlite-journal",
        data / "prefs.lock", data / "events.jsonl", data / "prefs.sqlite.backup-20270101T000000Z",
        data / "prefs.sqlite.broken-20270101T000000Z",
        dir / "elsewhere/../data/prefs.sqlite",  // the same name spelled another way
        dir / "link.json", dir / "alias.json", dir / "dangling.json",
    };
    const auto before = Snapshot(data);
    for (const fs::path& name : names) {
        SCOPED_TRACE(name.string());
        auto r = RunRockbeam({"--export-save", name, "--data-dir", data});
        EXPECT_EQ(r.exitCode, rb::app::kExitUsage) << r.err;
        EXPECT_NE(r.err.find("names the data folder's own"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    EXPECT_EQ(Snapshot(data), before);
    // The game still starts where it was.
    auto r = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GT(nlohmann::json::parse(r.out)["money"].get<int64_t>(), 0);
}

// A folder that is missing, a store of garbage, a folder with no store, or one in use: exit 3
// and nothing at all changes (nothing made, nothing moved aside, the lock file not even made).
TEST(SaveExportTest, AFolderOrStoreItCannotReadIsLeftExactlyAsFound) {
    TempDir dir;
    fs::create_directory(dir / "garbage");
    std::ofstream(dir / "garbage/prefs.sqlite", std::ios::binary) << std::string(8192, '\x5a');
    fs::create_directory(dir / "empty");
    fs::create_directory(dir / "foreign");
    ASSERT_TRUE(rb::store_tools::RunSql(dir / "foreign/prefs.sqlite", "CREATE TABLE other(x)").ok());
    struct Case {
        const char* folder;
        const char* says;
    };
    for (const Case& c : {Case{"mistyped", "there is no data folder"}, Case{"garbage", "is not readable"},
                          Case{"empty", "holds no saved state"}, Case{"foreign", "is not readable"}}) {
        SCOPED_TRACE(c.folder);
        const auto before = Snapshot(dir / c.folder);
        auto r = RunRockbeam({"--export-save", dir / "save.json", "--data-dir", dir / c.folder});
        EXPECT_EQ(r.exitCode, rb::app::kExitDataFolder);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_FALSE(fs::exists(dir / "save.json"));
        EXPECT_EQ(fs::exists(dir / c.folder), std::string(c.folder) != "mistyped");
        EXPECT_EQ(Snapshot(dir / c.folder), before);
    }
}

// A good store: exported without a single change to the folder (the store is opened read-only,
// the lock only shared), and the document goes into another folder as it is.
TEST(SaveExportTest, AnExportChangesNothingAndEveryExportImports) {
    TempDir dir;
    const fs::path data = dir / "data";
    Play(data);
    // A million-row store would take minutes to make here; 200,000 rows of keys the game does
    // not know make the point: they cost the document nothing.
    ASSERT_TRUE(rb::store_tools::RunSql(data / "prefs.sqlite",
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                                        "INSERT INTO prefs SELECT 'junk' || i, 'string', 'x' FROM n")
                    .ok());
    const auto before = Snapshot(data);
    auto r = RunRockbeam({"--export-save", dir / "save.json", "--data-dir", data});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Snapshot(data), before);
    const std::string doc = ReadWhole(dir / "save.json");
    EXPECT_LT(doc.size(), 4096u);
    EXPECT_EQ(doc.find("junk"), std::string::npos);
    auto in = RunRockbeam({"--import-save", dir / "save.json", "--data-dir", dir / "other"});
    EXPECT_EQ(in.exitCode, 0) << in.err;

    // A value the game would not write is mended by the game, not exported for an import to refuse.
    ASSERT_TRUE(rb::store_tools::RunSql(data / "prefs.sqlite", "UPDATE prefs SET value = 20001 WHERE key = 'UpgrXP';"
                                                               "INSERT OR REPLACE INTO prefs VALUES('UpgrXP', 'int', 20001)")
                    .ok());
    r = RunRockbeam({"--export-save", dir / "bad.json", "--data-dir", data});
    EXPECT_EQ(r.exitCode, rb::app::kExitDataFolder);
    EXPECT_NE(r.err.find("start the game once"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "bad.json"));
}

// Where the document goes: a device or FIFO is written in place (a failed write is exit 1 and the
// node stays), a link planted under the temporary name is never followed, and a folder where
// nothing can be made fails with nothing left behind.
TEST(SaveExportTest, TargetsThatAreNotPlainFilesAreWrittenSafely) {
    TempDir dir;
    const fs::path data = dir / "data";
    Play(data);

    auto full = RunRockbeam({"--export-save", "/dev/full", "--data-dir", data});
    EXPECT_EQ(full.exitCode, rb::app::kExitFailure);
    EXPECT_NE(full.err.find("/dev/full"), std::string::npos) << full.err;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device node was replaced";

    ASSERT_EQ(::mkfifo((dir / "pipe.json").c_str(), 0600), 0);
    std::string piped;
    std::thread reader([&] { piped = ReadWhole(dir / "pipe.json"); });
    auto toPipe = RunRockbeam({"--export-save", dir / "pipe.json", "--data-dir", data});
    reader.join();
    EXPECT_EQ(toPipe.exitCode, 0) << toPipe.err;
    EXPECT_NE(piped.find("\"format\": \"rockbeam-save\""), std::string::npos) << piped;
    ASSERT_EQ(::lstat((dir / "pipe.json").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    std::ofstream(dir / "victim") << "precious";
    fs::create_symlink(dir / "victim", dir / "save.json.partial");
    auto planted = RunRockbeam({"--export-save", dir / "save.json", "--data-dir", data});
    EXPECT_EQ(planted.exitCode, 0) << planted.err;
    EXPECT_EQ(ReadWhole(dir / "victim"), "precious");
    EXPECT_TRUE(fs::is_symlink(dir / "save.json.partial"));
    EXPECT_FALSE(nlohmann::json::parse(ReadWhole(dir / "save.json"), nullptr, false).is_discarded());

    // Through a link, the file it names is replaced, not the link.
    fs::create_symlink(dir / "real.json", dir / "via.json");
    auto via = RunRockbeam({"--export-save", dir / "via.json", "--data-dir", data});
    EXPECT_EQ(via.exitCode, 0) << via.err;
    EXPECT_TRUE(fs::is_symlink(dir / "via.json"));
    EXPECT_EQ(ReadWhole(dir / "real.json").substr(0, 1), "{");

    // No file can be made in /proc, not even by root.
    auto nowhere = RunRockbeam({"--export-save", "/proc/save.json", "--data-dir", data});
    EXPECT_EQ(nowhere.exitCode, rb::app::kExitFailure);
    EXPECT_NE(nowhere.err.find("/proc/save.json"), std::string::npos) << nowhere.err;
    EXPECT_FALSE(fs::exists("/proc/save.json.partial"));
}

}  // namespace
