// A readable store with a row that this store could not have written loses only that row; the
// file as it was is kept beside it. Keys the program does not know are left in the file and
// cost no memory.
#include "platform/store/store_tools.h"
#include "store_test_util.h"

namespace rb::store_test {
namespace {

struct BadRowCase {
    const char* name;
    const char* insert;   // the bad row, as an outside writer could leave it
    const char* logged;   // what the error line says about it
};

void PrintTo(const BadRowCase& c, std::ostream* os) { *os << c.name; }

const BadRowCase kBadRows[] = {
    {"IntHoldingText", "('bad', 'int', '12')", "key 'bad' holds no 32-bit integer"},
    {"IntHoldingBlob", "('bad', 'int', x'0c')", "key 'bad' holds no 32-bit integer"},
    {"IntOutOfRange", "('bad', 'int', 4294967296)", "key 'bad' holds no 32-bit integer"},
    {"KindInCapitals", "('bad', 'INT', 12)", "key 'bad' has the unknown kind 'INT'"},
    {"UnknownKind", "('bad', 'bool', 1)", "key 'bad' has the unknown kind 'bool'"},
    {"KindANumber", "('bad', 3, 1)", "key 'bad' has the unknown kind '3'"},  // made text by the column
    {"FloatOutOfRange", "('bad', 'float', 1e300)", "key 'bad' holds a float out of range"},
    {"StringHoldingBlob", "('bad', 'string', x'00ff')", "key 'bad' holds no string"},
    {"NullKey", "(NULL, 'int', 1)", "a row without a key"},
    {"BlobKey", "(x'626164', 'int', 1)", "a row whose key is not text"},
    // A value far longer than any the game writes is not loaded (4096 bytes is the most).
    {"StringTooLong", "('bad', 'string', replace(hex(zeroblob(4097)), '00', 'x'))", "key 'bad' holds a string of 4097 bytes"},
    {"StringOfAMegabyte", "('bad', 'string', replace(hex(zeroblob(1000000)), '00', 'x'))", "of 1000000 bytes"},
    // Quoted in the log with its control bytes escaped.
    {"KeyWithEscapes", "(char(27) || '[2J', 'bool', 1)", "key '\\x1b[2J' has the unknown kind 'bool'"},
};

class BadRow : public StoreTest, public ::testing::WithParamInterface<BadRowCase> {};

TEST_P(BadRow, CostsOnlyThatRowAndTheFileIsKeptAsItWas) {
    {
        PrefsStore s = OpenStore();
        s.SetInt("CurrentLvl", 23);
        s.SetString("TotalMoney", "5000");
        ASSERT_TRUE(s.Save().ok());
    }
    ASSERT_TRUE(store_tools::RunSql(File(), std::string("INSERT INTO prefs VALUES") + GetParam().insert).ok());

    PrefsStore s;
    const StoreStatus st = s.Open(dir_);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_EQ(s.GetInt("CurrentLvl"), 23);
    EXPECT_EQ(s.GetString("TotalMoney"), "5000");
    EXPECT_FALSE(s.HasKey("bad"));
    EXPECT_EQ(s.WasDropped("bad"), std::string_view(GetParam().insert).starts_with("('bad'"));
    EXPECT_EQ(s.GetInt("bad", -1), -1);

    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find(GetParam().logged), std::string::npos) << errors_[0];
    const auto copies = FilesStartingWith(dir_, "prefs.sqlite.broken-");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(errors_[0].find((dir_ / copies[0]).string()), std::string::npos) << errors_[0];

    // The copy still holds all three rows; the live file only the two good ones.
    store_tools::Rows kept, live;
    ASSERT_TRUE(store_tools::RunSql(dir_ / copies[0], "SELECT count(*) FROM prefs", &kept).ok());
    EXPECT_EQ(kept.at(0).at(0), "3");
    s.Close();
    ASSERT_TRUE(store_tools::RunSql(File(), "SELECT count(*) FROM prefs", &live).ok());
    EXPECT_EQ(live.at(0).at(0), "2");

    // Mended for good: the next start finds nothing to report.
    PrefsStore again = OpenStore();
    EXPECT_EQ(again.GetInt("CurrentLvl"), 23);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(FilesStartingWith(dir_, "prefs.sqlite.broken-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Store, BadRow, ::testing::ValuesIn(kBadRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, UnknownKeysStayInTheFileUnloadedAndAWipeStillDeletesThem) {
    {
        PrefsStore s = OpenStore();
        s.SetInt("known", 1);
        for (int i = 0; i < 50; ++i) s.SetString("later-build-" + std::to_string(i), "x");
        ASSERT_TRUE(s.Save().ok());
    }
    const std::string_view known[] = {"known", "also-known"};
    PrefsStore s;
    s.SetKnownKeys(known);
    ASSERT_TRUE(s.Open(dir_).ok());
    EXPECT_EQ(s.GetInt("known"), 1);
    EXPECT_FALSE(s.HasKey("later-build-0"));
    // Writing a known key leaves the others in the file.
    s.SetInt("also-known", 2);
    ASSERT_TRUE(s.Save().ok());
    store_tools::Rows rows;
    s.Close();
    ASSERT_TRUE(store_tools::RunSql(File(), "SELECT count(*) FROM prefs", &rows).ok());
    EXPECT_EQ(rows.at(0).at(0), "52");

    // A wipe on a store whose memory holds nothing must still empty the file.
    s.SetKnownKeys(std::span<const std::string_view>(known, 1));
    ASSERT_TRUE(s.Open(dir_).ok());
    s.DeleteAll();
    ASSERT_TRUE(s.Save().ok());
    s.Close();
    rows.clear();
    ASSERT_TRUE(store_tools::RunSql(File(), "SELECT count(*) FROM prefs", &rows).ok());
    EXPECT_EQ(rows.at(0).at(0), "0");
    EXPECT_TRUE(errors_.empty());
}

TEST_F(StoreTest, AValueTooLongToReadBackIsNeverWritten) {
    PrefsStore s = OpenStore();
    s.SetString("TotalMoney", "5");
    ASSERT_TRUE(s.Save().ok());
    s.SetString("TotalMoney", std::string(4097, '9'));
    const StoreStatus st = s.Save();
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find("4097 bytes"), std::string::npos) << st.message();
    EXPECT_TRUE(s.HasUnsavedChanges());
    s.Close();
    PrefsStore again = OpenStore();
    EXPECT_EQ(again.GetString("TotalMoney"), "5");
}

TEST_F(StoreTest, UnsavedChangesAreDescribedForAPerson) {
    PrefsStore s = OpenStore();
    s.SetString("TotalMoney", "120");
    s.SetInt("CurrentXP", 4);
    ASSERT_TRUE(s.Save().ok());
    EXPECT_EQ(s.DescribeUnsavedChanges(), "");
    s.SetString("TotalMoney", "130");
    s.SetInt("CurrentXP", 5);
    s.DeleteKey("a");  // absent: no change
    s.SetFloat("f", 0.5f);
    EXPECT_EQ(s.DescribeUnsavedChanges(), "CurrentXP = 5, TotalMoney = \"130\", f = 0.5");
    EXPECT_EQ(s.DescribeUnsavedChanges(1), "CurrentXP = 5 and 2 more");
}

}  // namespace
}  // namespace rb::store_test
