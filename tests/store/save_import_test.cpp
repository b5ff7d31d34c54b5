// Importing into a store the game has open (the settings window's "Import save"): the backup
// holds what the file held, the store then holds exactly the document, and every commit is
// announced once to the observer the browser build copies the file from.
#include <span>

#include "platform/store/save_import.h"
#include "platform/store/store_tools.h"
#include "store_test_util.h"

namespace rb::store_test {
namespace {

int g_commits = 0;
void CountCommit() { ++g_commits; }

class CommitObserverScope {
public:
    CommitObserverScope() {
        g_commits = 0;
        PrefsStore::SetCommitObserver(&CountCommit);
    }
    ~CommitObserverScope() { PrefsStore::SetCommitObserver(nullptr); }
};

store_tools::Rows RowsOf(const fs::path& file) {
    store_tools::Rows rows;
    EXPECT_TRUE(store_tools::RunSql(file, "SELECT key, kind, value FROM prefs ORDER BY key", &rows).ok());
    return rows;
}

TEST_F(StoreTest, OnlyAFlushThatReachesAFileIsAnnouncedToTheObserver) {
    CommitObserverScope observe;
    PrefsStore s = OpenStore();
    EXPECT_EQ(g_commits, 0);  // the commit that proves the file writable at open is the store's own
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save().ok());
    EXPECT_EQ(g_commits, 1);
    ASSERT_TRUE(s.Save().ok());  // nothing changed: no commit
    s.SetInt("a", 1);
    ASSERT_TRUE(s.Save().ok());
    EXPECT_EQ(g_commits, 1);

    PrefsStore memory;
    memory.OpenInMemory();
    memory.SetInt("a", 2);
    ASSERT_TRUE(memory.Save().ok());
    EXPECT_EQ(g_commits, 1);
}

TEST_F(StoreTest, ReplacingAnOpenStoreBacksUpTheFileAndKeepsOnlyTheDocument) {
    PrefsStore s = OpenStore();
    s.SetString("TotalMoney", "500");
    s.SetInt("CurrentLvl", 3);
    ASSERT_TRUE(s.Save().ok());
    s.SetInt("CurrentXP", 77);  // not flushed: the caller saves first if it wants it kept
    const store_tools::Rows before = RowsOf(File());

    store_tools::SaveDocument doc;
    doc.entries.push_back({"CurrentLvl", PrefsStore::ValueKind::Int, 9, 0, ""});
    doc.entries.push_back({"Ratio", PrefsStore::ValueKind::Float, 0, 0.5f, ""});
    CommitObserverScope observe;
    fs::path backup;
    bool backupMade = false;
    const StoreStatus st = store_tools::ReplaceStore(s, doc, backup, backupMade);
    ASSERT_TRUE(st.ok()) << st.message();
    EXPECT_TRUE(backupMade);
    EXPECT_EQ(g_commits, 1);
    EXPECT_EQ(backup.parent_path(), dir_);
    EXPECT_EQ(RowsOf(backup), before);

    EXPECT_FALSE(s.HasKey("TotalMoney"));
    EXPECT_FALSE(s.HasKey("CurrentXP"));
    EXPECT_EQ(s.GetInt("CurrentLvl"), 9);
    s.Close();
    PrefsStore again = OpenStore();
    EXPECT_FALSE(again.HasKey("TotalMoney"));
    EXPECT_EQ(again.GetInt("CurrentLvl"), 9);
    EXPECT_EQ(again.GetFloat("Ratio"), 0.5f);
}

std::string RefuseRatio(std::span<const store_tools::SaveEntry> entries) {
    for (const auto& e : entries)
        if (e.key == "Ratio") return "Ratio is not a key of this game";
    return {};
}

TEST_F(StoreTest, ACheckedSaveRunsTheDocumentChecksThenTheGamesOwn) {
    store_tools::SaveDocument doc;
    doc.exported = "2026-12-25T06:40:00Z";
    doc.entries.push_back({"CurrentLvl", PrefsStore::ValueKind::Int, 4, 0, ""});
    std::string text, error;
    ASSERT_TRUE(store_tools::WriteSaveDocument(doc, text, error)) << error;

    store_tools::SaveDocument read;
    EXPECT_TRUE(store_tools::ReadCheckedSave(text, &RefuseRatio, read, error)) << error;
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].i, 4);

    doc.entries.push_back({"Ratio", PrefsStore::ValueKind::Float, 0, 1.0f, ""});
    ASSERT_TRUE(store_tools::WriteSaveDocument(doc, text, error)) << error;
    EXPECT_FALSE(store_tools::ReadCheckedSave(text, &RefuseRatio, read, error));
    EXPECT_EQ(error, "Ratio is not a key of this game");

    std::string tampered = text;
    const std::size_t at = tampered.find("2026-12-25");
    ASSERT_NE(at, std::string::npos) << text;
    tampered[at + 3] = '7';  // another export time, same checksum
    EXPECT_FALSE(store_tools::ReadCheckedSave(tampered, nullptr, read, error));
    EXPECT_NE(error.find("checksum"), std::string::npos) << error;

    const std::string huge(store_tools::kMaxSaveDocumentBytes + 1, ' ');
    EXPECT_FALSE(store_tools::ReadCheckedSave(huge, nullptr, read, error));
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

}  // namespace
}  // namespace rb::store_test
