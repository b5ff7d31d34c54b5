// Values, defaults, persistence and flush batching of the saved-state store.
#include <bit>
#include <cmath>
#include <limits>

#include "app/alloc_counter.h"
#include "platform/store/store_tools.h"
#include "store_test_util.h"

namespace rb::store_test {
namespace {

using namespace std::string_literals;

// Both modes must answer the same: the in-memory store stands in for the file in other tests.
class StoreModes : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter picks the backing: false goes through OpenStore() to a store file, true gives
    // a store with no file. The store is returned by value, so PrefsStore has to stay movable.
    PrefsStore Make() {
        if (!GetParam()) return OpenStore();
        PrefsStore s;
        s.OpenInMemory();
        return s;
    }
};

TEST_P(StoreModes, AbsentKeysAndOtherTypesReadAsTheDefault) {
    PrefsStore s = Make();
    EXPECT_EQ(s.GetInt("missing"), 0);
    EXPECT_EQ(s.GetInt("missing", -7), -7);
    EXPECT_EQ(s.GetFloat("missing"), 0.0f);
    EXPECT_EQ(s.GetFloat("missing", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("missing"), "");
    EXPECT_EQ(s.GetString("missing", "English"), "English");
    EXPECT_FALSE(s.HasKey("missing"));

    // One key of each kind, then every read by a wrong kind. The fallbacks differ from what a
    // conversion would give: 1.25 cut to an int would be 1, not 9, and 5 as text would be "5", not
    // "d". Getting the fallback back proves that the store never converts.
    s.SetInt("i", 5);
    s.SetFloat("f", 1.25f);
    s.SetString("s", "text");
    // Each key read as each of the other two types.
    EXPECT_EQ(s.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", 9), 9);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", 9), 9);
    EXPECT_EQ(s.GetFloat("s", 9.0f), 9.0f);
    EXPECT_EQ(s.GetInt("i"), 5);
    EXPECT_EQ(s.GetFloat("f"), 1.25f);
    EXPECT_EQ(s.GetString("s"), "text");
    EXPECT_TRUE(s.HasKey("i") && s.HasKey("f") && s.HasKey("s"));
    // Keys are case-sensitive.
    EXPECT_FALSE(s.HasKey("I"));
}

TEST_P(StoreModes, SettingAnotherTypeReplacesTheValue) {
    PrefsStore s = Make();
    s.SetString("k", "1234");
    // A key holds one value of one kind, not one per kind: after this the string is gone, so
    // GetString answers with its fallback although "1234" was set first.
    s.SetInt("k", 7);
    EXPECT_EQ(s.GetInt("k"), 7);
    EXPECT_EQ(s.GetString("k", "gone"), "gone");
    s.SetFloat("k", 0.5f);
    EXPECT_EQ(s.GetInt("k", -1), -1);
    EXPECT_EQ(s.GetFloat("k"), 0.5f);
    // The key changed kind twice since the last flush, so the save has to cope with the final kind
    // alone and leave the value in memory as it is.
    ASSERT_TRUE(s.Save().ok());
    EXPECT_EQ(s.GetFloat("k"), 0.5f);
}

TEST_P(StoreModes, DeleteKeyAndDeleteAll) {
    PrefsStore s = Make();
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.DeleteKey("a");
    // Deleting a key that is not there is allowed and leaves the others alone.
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 3), 3);
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    // A wipe does not block later writes: a key deleted before it can be set again at once.
    s.SetInt("a", 2);
    EXPECT_EQ(s.GetInt("a"), 2);
}

INSTANTIATE_TEST_SUITE_P(Store, StoreModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InMemory" : "File"; });

// Values that trip up a naive binding: NULs, bytes that are not UTF-8, quotes, NaN (which SQLite
// turns into NULL), the integer limits, -0 and infinities.
TEST_F(StoreTest, EveryValueSurvivesCloseAndReopenBitForBit) {
    const std::string big(4096, 'z');  // the longest value a row may hold
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"zero", 0}, {"min", std::numeric_limits<int32_t>::min()}, {"max", std::numeric_limits<int32_t>::max()}, {"neg", -1}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"f-pi", 3.14159274f}, {"f-negzero", -0.0f}, {"f-denorm", std::numeric_limits<float>::denorm_min()},
        {"f-max", std::numeric_limits<float>::max()}, {"f-inf", INFINITY}, {"f-minf", -INFINITY},
        {"f-nan", std::numeric_limits<float>::quiet_NaN()}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"s-empty", ""}, {"s-nul", "a\0b\0"s}, {"s-bytes", "\xff\xfe\x80 not utf-8"},
        {"s-sql", "'); DROP TABLE prefs; --"}, {"s-utf8", "Русский ελληνικά"}, {"s-big", big},
        {"", "the empty key"}, {"key\0with nul"s, "v"}, {"k'\"ey", "quoted key"}};
    {
        PrefsStore s = OpenStore();
        for (const auto& [k, v] : ints) s.SetInt(k, v);
        for (const auto& [k, v] : floats) s.SetFloat(k, v);
        for (const auto& [k, v] : strings) s.SetString(k, v);
        const StoreStatus st = s.Save();
        ASSERT_TRUE(st.ok()) << st.message();
    }
    PrefsStore s = OpenStore();
    for (const auto& [k, v] : ints) EXPECT_EQ(s.GetInt(k, 42), v) << k;
    for (const auto& [k, v] : floats)
        EXPECT_EQ(std::bit_cast<uint32_t>(s.GetFloat(k, 42.0f)), std::bit_cast<uint32_t>(v)) << k;
    for (const auto& [k, v] : strings) EXPECT_EQ(s.GetString(k, "default"), v) << k;
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, FileHoldsOneTableOfTypedRows) {
    {
        PrefsStore s = OpenStore();
        s.SetInt("SoundOn", 1);
        s.SetFloat("volume", 0.75f);
        s.SetString("TotalMoney", "123456789012");
        ASSERT_TRUE(s.Save().ok());
    }
    store_tools::Rows rows;
    // The type filter leaves out the index that SQLite makes by itself for the TEXT primary key.
    ASSERT_TRUE(store_tools::RunSql(File(), "SELECT type, name, sql FROM sqlite_master WHERE type = 'table'", &rows).ok());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "prefs");
    // SQLite keeps the statement's text as it was written, so even a change of spacing in the
    // store's CREATE TABLE fails here.
    EXPECT_EQ(rows[0][2], "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)");
    rows.clear();
    // Keys sort by byte value, capitals first, which is why "volume" comes last. typeof shows the
    // storage class: the value column has no declared type, so the digits of TotalMoney stay text
    // instead of turning into an integer.
    ASSERT_TRUE(store_tools::RunSql(File(), "SELECT key, kind, typeof(value), value FROM prefs ORDER BY key", &rows).ok());
    const store_tools::Rows expected = {{"SoundOn", "int", "integer", "1"},
                                        {"TotalMoney", "string", "text", "123456789012"},
                                        {"volume", "float", "real", "0.75"}};
    EXPECT_EQ(rows, expected);
    // At rest the store is the one file (and the lock).
    EXPECT_EQ(FilesStartingWith(dir_, "prefs"), (std::vector<std::string>{"prefs.lock", "prefs.sqlite"}));
}

// Closing without Save() is what a crash looks like to the file: only flushed changes are there.
TEST_F(StoreTest, OnlyFlushedChangesReachTheFile) {
    {
        PrefsStore s = OpenStore();
        s.SetInt("kept", 1);
        s.SetString("replaced", "old");
        s.SetInt("deleted", 3);
        ASSERT_TRUE(s.Save().ok());
        EXPECT_FALSE(s.HasUnsavedChanges());

        // One change of each sort: a new value, a new kind, a deletion and an added key. Leaving
        // the scope drops all four.
        s.SetInt("kept", 2);
        s.SetInt("replaced", 9);
        s.DeleteKey("deleted");
        s.SetInt("new", 4);
        EXPECT_TRUE(s.HasUnsavedChanges());
    }
    {
        PrefsStore s = OpenStore();
        EXPECT_EQ(s.GetInt("kept"), 1);
        EXPECT_EQ(s.GetString("replaced"), "old");
        EXPECT_EQ(s.GetInt("deleted"), 3);
        EXPECT_FALSE(s.HasKey("new"));

        // The same changes, flushed this time, all in one go.
        s.SetInt("kept", 2);
        s.SetInt("replaced", 9);
        s.DeleteKey("deleted");
        s.SetInt("new", 4);
        ASSERT_TRUE(s.Save().ok());
    }
    PrefsStore s = OpenStore();
    EXPECT_EQ(s.GetInt("kept"), 2);
    EXPECT_EQ(s.GetInt("replaced"), 9);
    EXPECT_EQ(s.GetString("replaced", "none"), "none");
    EXPECT_FALSE(s.HasKey("deleted"));
    EXPECT_EQ(s.GetInt("new"), 4);
}

TEST_F(StoreTest, DeleteAllThenSaveKeepsOnlyWhatWasSetAfterIt) {
    {
        PrefsStore s = OpenStore();
        for (int i = 0; i < 20; ++i) s.SetInt("old" + std::to_string(i), i);
        s.SetInt("StartSetting_1.0_b4", 0);
        ASSERT_TRUE(s.Save().ok());
    }
    {
        PrefsStore s = OpenStore();
        s.DeleteAll();
        // Not flushed: the wipe must not reach the file.
    }
    {
        PrefsStore s = OpenStore();
        // Shows that the unflushed wipe of the previous block was lost with its store.
        EXPECT_EQ(s.GetInt("old19"), 19);
        s.DeleteAll();
        // A store that skipped this write because the value equals the one in the file would lose
        // the key when the wipe is flushed.
        s.SetInt("old3", 3);  // the value it held before the wipe, set again after it
        s.SetInt("StartSetting_1.0_b4", 1);
        ASSERT_TRUE(s.Save().ok());
    }
    PrefsStore s = OpenStore();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.HasKey("old" + std::to_string(i)), i == 3) << i;
    EXPECT_EQ(s.GetInt("old3"), 3);
    EXPECT_EQ(s.GetInt("StartSetting_1.0_b4"), 1);
}

// A commit appends at least one frame to the write-ahead log (and a checkpoint rewrites the
// file), so unchanged bytes of the file and its log mean no transaction was written.
TEST_F(StoreTest, SaveWithoutChangesWritesNothing) {
    PrefsStore s = OpenStore();
    s.SetInt("a", 1);
    s.SetString("money", "100");
    ASSERT_TRUE(s.Save().ok());
    // Read while the store is open, since SQLite folds the log into the main file when the last
    // connection closes.
    const auto bytes = [&] { return ReadBytes(File()) + "|" + ReadBytes(File().string() + "-wal"); };
    const std::string before = bytes();

    ASSERT_TRUE(s.Save().ok());
    s.SetInt("a", 1);           // same value
    s.SetString("money", "100");
    s.DeleteKey("absent");
    EXPECT_FALSE(s.HasUnsavedChanges());
    ASSERT_TRUE(s.Save().ok());
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the raw bytes of
    // both files.
    EXPECT_TRUE(bytes() == before) << "a save without changes wrote to the store";

    s.SetString("money", "101");
    ASSERT_TRUE(s.Save().ok());
    EXPECT_FALSE(bytes() == before) << "a save with a change wrote nothing";
}

TEST_F(StoreTest, GetOnAnExistingKeyDoesNotAllocate) {
    PrefsStore s = OpenStore();
    // Longer than any small-string buffer, so a temporary std::string would have to allocate.
    const std::string key = "a key much longer than the small string buffer of std::string";
    const std::string value(300, 'v');
    s.SetInt(key + "-int", 7);
    s.SetFloat(key + "-float", 1.5f);
    s.SetString(key + "-str", value);
    ASSERT_TRUE(s.Save().ok());
    // Built before the counter is read, because joining strings allocates.
    const std::string intKey = key + "-int", floatKey = key + "-float", strKey = key + "-str";

    const uint64_t before = alloc::Count();
    int32_t i = s.GetInt(intKey);
    float f = s.GetFloat(floatKey);
    // This view is only good for its length later on: the SetString below replaces the text behind
    // it, so its characters must not be read after that.
    std::string_view v = s.GetString(strKey);
    const bool has = s.HasKey(strKey);
    s.SetInt(intKey, 8);          // an existing key set again: no allocation either
    s.SetString(strKey, "short");
    // Read before the checks, which may allocate themselves; the results wait in locals until
    // then.
    const uint64_t after = alloc::Count();

    EXPECT_EQ(after, before);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(v.size(), 300u);
    EXPECT_TRUE(has);
}

TEST_F(StoreTest, InMemoryStoreKeepsNoFile) {
    PrefsStore s;
    s.OpenInMemory();
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save().ok());
    // Save still counts the changes as flushed, though there is no file to write them to.
    EXPECT_FALSE(s.HasUnsavedChanges());
    EXPECT_TRUE(s.FilePath().empty());
    EXPECT_EQ(s.GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

TEST_F(StoreTest, ClosedStoreRefusesToSave) {
    PrefsStore s;
    // Setting a value needs no open store; only the save reports that there is none.
    s.SetInt("a", 1);
    const StoreStatus st = s.Save();
    EXPECT_EQ(st.error(), StoreError::NotOpen);
    PrefsStore opened = OpenStore();
    // A store that was open and then closed must answer like one that never was.
    opened.Close();
    EXPECT_FALSE(opened.IsOpen());
    EXPECT_EQ(opened.Save().error(), StoreError::NotOpen);
}

TEST_F(StoreTest, CreatesMissingDataFolders) {
    // OpenStore() works on dir_, so changing it first makes the store create all three levels.
    dir_ = root_ / "deep" / "er" / "data";
    PrefsStore s = OpenStore();
    EXPECT_TRUE(fs::is_regular_file(dir_ / "prefs.sqlite"));
    EXPECT_EQ(s.FilePath(), dir_ / "prefs.sqlite");
}

TEST_F(StoreTest, UnusableDataFolderIsAClearError) {
    // Below a regular file: no folder can be made there, even by root.
    WriteBytes(root_ / "a-file", "x");
    // Two ways to fail: the folder's own path is a file, or its parent is.
    for (const fs::path& bad : {root_ / "a-file", root_ / "a-file" / "data"}) {
        PrefsStore s;
        const StoreStatus st = s.Open(bad);
        EXPECT_EQ(st.error(), StoreError::DataFolderUnusable) << st.message();
        EXPECT_NE(st.message().find(bad.string()), std::string::npos) << st.message();
        EXPECT_FALSE(s.IsOpen());
    }
    // The file in the way must come through both attempts unchanged.
    EXPECT_EQ(ReadBytes(root_ / "a-file"), "x");
}

}  // namespace
}  // namespace rb::store_test
