// A file that is not a readable store is moved aside whole, never destroyed, and the game starts
// from an empty store; a file that merely cannot be reached is left alone. (A readable store
// with a bad row costs only that row: prefs_store_rows_test.cpp.)
#include <cctype>
#include <ctime>

#include "platform/store/store_tools.h"
#include "store_test_util.h"

namespace rb::store_test {
namespace {

constexpr const char* kTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);";

// "<prefix><yyyymmdd>T<hhmmss>Z" followed by `rest`, as the moved-aside names are.
bool IsStampedName(std::string_view name, std::string_view prefix, bool withCounter) {
    if (name.substr(0, prefix.size()) != prefix) return false;
    name.remove_prefix(prefix.size());
    const std::string_view shape = "ddddddddTddddddZ";
    if (name.size() < shape.size()) return false;
    for (size_t i = 0; i < shape.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(name[i])) : name[i] != shape[i]) return false;
    name.remove_prefix(shape.size());
    if (!withCounter) return name.empty();
    if (name.size() < 2 || name[0] != '-') return false;
    for (char c : name.substr(1))
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

struct BrokenCase {
    const char* name;
    // Writes the file; the test keeps its bytes to compare with the moved one.
    void (*plant)(const fs::path& file);
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

void Sql(const fs::path& file, const std::string& sql) {
    const StoreStatus st = store_tools::RunSql(file, sql);
    ASSERT_TRUE(st.ok()) << st.message();
}

void PlantManyKeys(const fs::path& file) {
    PrefsStore s;
    ASSERT_TRUE(s.Open(file.parent_path()).ok());
    for (int i = 0; i < 300; ++i) s.SetString("key" + std::to_string(i), std::string(100, 'x'));
    ASSERT_TRUE(s.Save().ok());
}

const BrokenCase kBrokenCases[] = {
    {"Garbage", [](const fs::path& f) { WriteBytes(f, std::string(5000, '\x5a') + "not a database"); }},
    {"GarbageAfterAValidHeader",
     [](const fs::path& f) { WriteBytes(f, std::string("SQLite format 3\0", 16) + std::string(8192, '\x01')); }},
    {"Truncated",
     [](const fs::path& f) {
         PlantManyKeys(f);
         const std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 4u * 4096);
         WriteBytes(f, bytes.substr(0, 2 * 4096));
     }},
    // Every row still reads, but each later write through the key index would fail: without the
    // integrity check at open, no flush could ever succeed again.
    {"DamagedKeyIndex",
     [](const fs::path& f) {
         PlantManyKeys(f);
         store_tools::Rows rows;
         ASSERT_TRUE(store_tools::RunSql(f, "PRAGMA page_size; SELECT rootpage FROM sqlite_master "
                                            "WHERE name = 'sqlite_autoindex_prefs_1'", &rows).ok());
         ASSERT_EQ(rows.size(), 2u);
         const size_t pageSize = std::stoul(rows[0][0]), root = std::stoul(rows[1][0]);
         std::string bytes = ReadBytes(f);
         ASSERT_GE(bytes.size(), root * pageSize);
         bytes.replace((root - 1) * pageSize, pageSize, pageSize, '\0');
         WriteBytes(f, bytes);
     }},
    {"WrongTableShape",
     [](const fs::path& f) { Sql(f, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES('a', 1);"); }},
    {"NoPrefsTable", [](const fs::path& f) { Sql(f, "CREATE TABLE settings(k, v); INSERT INTO settings VALUES(1, 2);"); }},
    {"ExtraTrigger",
     [](const fs::path& f) {
         Sql(f, std::string(kTable) + "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;");
     }},
};

class BrokenFile : public StoreTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenFile, IsMovedAsideWithItsBytesAndTheStoreStartsEmpty) {
    fs::create_directories(dir_);
    GetParam().plant(File());
    if (HasFatalFailure()) return;
    const std::string original = ReadBytes(File());
    ASSERT_FALSE(original.empty());

    PrefsStore s;
    const StoreStatus st = s.Open(dir_);
    ASSERT_TRUE(st.ok()) << st.message();
    // None of the readable rows was half-loaded.
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_FALSE(s.HasKey("key0"));

    const auto broken = FilesStartingWith(dir_, "prefs.sqlite.broken-");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_TRUE(IsStampedName(broken[0], "prefs.sqlite.broken-", false)) << broken[0];
    EXPECT_EQ(ReadBytes(dir_ / broken[0]), original);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(File().string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("moved aside to " + (dir_ / broken[0]).string()), std::string::npos) << errors_[0];

    // The fresh store works and keeps what it is given.
    s.SetInt("a", 5);
    ASSERT_TRUE(s.Save().ok());
    s.Close();
    PrefsStore again = OpenStore();
    EXPECT_EQ(again.GetInt("a"), 5);
    EXPECT_EQ(errors_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, BrokenFile, ::testing::ValuesIn(kBrokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows that an outside writer may produce but that still mean what they say are accepted.
TEST_F(StoreTest, ForeignButValidRowsAreRead) {
    fs::create_directories(dir_);
    Sql(File(), std::string(kTable) +
                    "INSERT INTO prefs VALUES('i', 'int', -5), ('f', 'float', 2), ('s', 'string', 'hi'), (7, 'int', 1);");
    PrefsStore s = OpenStore();
    EXPECT_EQ(s.GetInt("i"), -5);
    EXPECT_EQ(s.GetFloat("f"), 2.0f);
    EXPECT_EQ(s.GetString("s"), "hi");
    EXPECT_EQ(s.GetInt("7"), 1);  // the key column's TEXT affinity made text of it
    EXPECT_TRUE(errors_.empty());
}

// The rollback journal of older builds and the write-ahead log with its index of this one all
// belong to the file: left behind, SQLite could replay them onto the fresh store.
TEST_F(StoreTest, JournalAndLogBesideABrokenFileMoveWithIt) {
    fs::create_directories(dir_);
    WriteBytes(File(), "garbage garbage garbage");
    const char* sidecars[] = {"-journal", "-shm", "-wal"};  // sorted, as FilesStartingWith lists them
    for (const char* s : sidecars) WriteBytes(dir_ / ("prefs.sqlite" + std::string(s)), std::string("bytes of ") + s);
    PrefsStore s = OpenStore();
    const auto broken = FilesStartingWith(dir_, "prefs.sqlite.broken-");
    ASSERT_EQ(broken.size(), 4u);
    EXPECT_EQ(ReadBytes(dir_ / broken[0]), "garbage garbage garbage");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(broken[i + 1], broken[0] + sidecars[i]);
        EXPECT_EQ(ReadBytes(dir_ / broken[i + 1]), std::string("bytes of ") + sidecars[i]);
    }
    EXPECT_FALSE(fs::exists(dir_ / "prefs.sqlite-journal"));
    // The fresh store's own log may exist again, but holds none of the old bytes.
    EXPECT_NE(ReadBytes(dir_ / "prefs.sqlite-wal"), "bytes of -wal");
}

// The name of the moved file comes from the clock; taking every name it could use in the next
// seconds forces the collision path.
TEST_F(StoreTest, MovedAsideFileNeverReplacesAnEarlierOne) {
    fs::create_directories(dir_);
    const std::time_t now = std::time(nullptr);
    std::vector<std::string> taken;
    for (std::time_t t = now - 1; t <= now + 5; ++t) {
        std::tm tm{};
        gmtime_r(&t, &tm);
        char buf[32];
        std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
        taken.push_back(std::string("prefs.sqlite.broken-") + buf);
        WriteBytes(dir_ / taken.back(), "earlier " + taken.back());
    }
    WriteBytes(File(), "garbage");
    PrefsStore s = OpenStore();
    for (const auto& name : taken) EXPECT_EQ(ReadBytes(dir_ / name), "earlier " + name);
    const auto all = FilesStartingWith(dir_, "prefs.sqlite.broken-");
    ASSERT_EQ(all.size(), taken.size() + 1);
    std::vector<std::string> added;
    std::set_difference(all.begin(), all.end(), taken.begin(), taken.end(), std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    EXPECT_TRUE(IsStampedName(added[0], "prefs.sqlite.broken-", true)) << added[0];
    EXPECT_EQ(ReadBytes(dir_ / added[0]), "garbage");
}

// A store file that cannot be opened at all is an error to report, not a broken store: moving
// it aside would lose a save that is merely out of reach.
TEST_F(StoreTest, UnreachableFileIsReportedAndLeftAlone) {
    fs::create_directories(File());  // a folder where the file should be
    PrefsStore s;
    const StoreStatus st = s.Open(dir_);
    EXPECT_EQ(st.error(), StoreError::Io) << st.message();
    EXPECT_NE(st.message().find(File().string()), std::string::npos) << st.message();
    EXPECT_FALSE(s.IsOpen());
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.sqlite.broken").empty());
    // The failed open let go of the folder.
    fs::remove(File());
    PrefsStore ok = OpenStore();
    EXPECT_TRUE(ok.IsOpen());
}

}  // namespace
}  // namespace rb::store_test
