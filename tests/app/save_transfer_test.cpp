// Moving a game: --export-save then --import-save gives the other folder the same store, with a
// backup of what it held; every bad document is refused with one line and exit 2 and changes
// nothing; a folder in use is refused with exit 3.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/exit_codes.h"
#include "platform/store/prefs_store.h"
#include "platform/store/save_document.h"
#include "platform/store/store_tools.h"
#include "run_binary.h"

namespace {

namespace fs = std::filesystem;
using rb::test::RunRockbeam;
using rb::test::TempDir;
using VK = rb::PrefsStore::ValueKind;

// Reads the whole table sorted by key, so two stores with the same content compare equal whatever
// order their rows went in. Values arrive as text, which is why the tests below compare with "1"
// and "9" and parse the level. A query that fails marks the test failed, yet the function still
// returns.
rb::store_tools::Rows RowsOf(const fs::path& dataDir) {
    rb::store_tools::Rows rows;
    EXPECT_TRUE(rb::store_tools::RunSql(dataDir / "prefs.sqlite", "SELECT key, kind, value FROM prefs ORDER BY key", &rows).ok());
    return rows;
}

// The name is matched by its start alone, so the part after the prefix can be anything. The folder
// has to exist, because directory_iterator throws otherwise.
std::vector<std::string> Backups(const fs::path& dataDir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().rfind("prefs.sqlite.backup-", 0) == 0) out.push_back(e.path().string());
    return out;
}

// The ASSERT leaves this helper only, not the test that called it, so a failed run is reported and
// the caller carries on.
void Play(const TempDir& dir, const std::string& folder, const char* seed) {
    auto r = RunRockbeam({"--headless", "--autoplay", "--seconds", "60", "--seed", seed, "--data-dir", dir / folder});
    ASSERT_EQ(r.exitCode, 0) << r.err;
}

TEST(SaveTransferTest, ExportThenImportGivesTheSameStoreAndKeepsABackup) {
    TempDir dir;
    Play(dir, "from", "3");
    Play(dir, "to", "4");  // a game of its own, which the import replaces
    // Taken before the import, as this is the state the backup is compared with later.
    const auto before = RowsOf(dir / "to");
    // If both seeds had led to the same rows, the equality after the import would prove nothing.
    ASSERT_NE(RowsOf(dir / "from"), before);

    auto exported = RunRockbeam({"--export-save", dir / "save.json", "--data-dir", dir / "from"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out, "");
    EXPECT_EQ(exported.err, "");

    auto imported = RunRockbeam({"--import-save", dir / "save.json", "--data-dir", dir / "to"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, "");
    EXPECT_EQ(imported.err, "");
    // Rows are compared rather than file bytes, since two SQLite files can hold the same rows in a
    // different layout.
    EXPECT_EQ(RowsOf(dir / "to"), RowsOf(dir / "from"));

    const auto backups = Backups(dir / "to");
    ASSERT_EQ(backups.size(), 1u);
    rb::store_tools::Rows kept;
    ASSERT_TRUE(rb::store_tools::RunSql(backups[0], "SELECT key, kind, value FROM prefs ORDER BY key", &kept).ok());
    EXPECT_EQ(kept, before);

    // To stdout: the document and nothing else, the same keys as the file.
    auto toStdout = RunRockbeam({"--export-save", "-", "--data-dir", dir / "to"});
    ASSERT_EQ(toStdout.exitCode, 0) << toStdout.err;
    EXPECT_EQ(toStdout.err, "");
    // Only the keys are compared across the two documents, because each also carries an export
    // time, which may differ between two runs.
    const auto a = nlohmann::json::parse(toStdout.out), b = nlohmann::json::parse(rb::test::ReadWhole(dir / "save.json"));
    EXPECT_EQ(a["keys"], b["keys"]);
    EXPECT_EQ(a["format"], "rockbeam-save");

    // The moved game plays on from where it was.
    auto played = RunRockbeam({"--headless", "--seconds", "1", "--data-dir", dir / "to"});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The store counts levels from 0 and the summary from 1, so a stored 22 is shown as 23.
    int64_t level = 0;
    for (const auto& row : RowsOf(dir / "from"))
        if (row[0] == "CurrentLvl") level = std::stoll(row[2]) + 1;
    EXPECT_EQ(nlohmann::json::parse(played.out)["level"].get<int64_t>(), level);
}

// A document the game itself would write, around `entries`.
std::string Document(std::vector<rb::store_tools::SaveEntry> entries, const char* exported = "2026-12-25T07:00:00Z") {
    rb::store_tools::SaveDocument doc;
    doc.exported = exported;
    doc.entries = std::move(entries);
    std::string text, error;
    // The writer has to accept even entries the import will refuse, such as an unknown key. That
    // way the checksum fits the content and the refusal comes from the fault under test.
    EXPECT_TRUE(rb::store_tools::WriteSaveDocument(doc, text, error)) << error;
    return text;
}

// Each helper fills the slot that matches its kind and leaves the other values zero or empty.
rb::store_tools::SaveEntry Int(const char* key, int32_t v) { return {key, VK::Int, v, 0, ""}; }
rb::store_tools::SaveEntry Str(const char* key, std::string v) { return {key, VK::String, 0, 0, std::move(v)}; }

TEST(SaveTransferTest, EveryBadDocumentIsRefusedWithOneLineAndChangesNothing) {
    TempDir dir;
    Play(dir, "data", "6");
    const fs::path file = dir / "data/prefs.sqlite";
    // Bytes and rows are both kept: the bytes show a rewrite that leaves the rows equal, the rows
    // also show a change that sits in the SQLite log beside the file.
    const std::string bytes = rb::test::ReadWhole(file);
    const auto rows = RowsOf(dir / "data");

    // A document without this row is refused for that alone, so those whose fault lies in another
    // entry carry it too.
    const auto marker = Int("StartSetting_1.0_b4", 1);
    std::string changed = Document({marker, Int("CurrentLvl", 2), Int("CurrentLayers", 2)});
    // Edited after the checksum was computed, so content and checksum disagree. The marker holds 1
    // and is not hit. The search text must match the writer's spacing exactly: if it is not found,
    // replace throws instead of leaving a good document in the list.
    changed.replace(changed.find("\"value\":2"), 9, "\"value\":3");
    std::string versionTwo = Document({marker});
    versionTwo.replace(versionTwo.find("\"version\": 1"), 12, "\"version\": 2");

    // Each pair is a document and a fragment of the message it must cause. Several sit just past a
    // limit: 20001 against a maximum of 20000, or February 31. For the repeated field, substr(1)
    // drops the opening brace of a good document, so its own "format" follows the one put in
    // front.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"this is not json", "not JSON"},
        {"{\"format\":\"other-game\",\"version\":1}", "the format is \"other-game\""},
        {versionTwo, "version is 2"},
        {changed, "checksum does not match"},
        {Document({marker, Int("Diamonds", 5)}), "\"Diamonds\" is not a key of the game"},
        {Document({marker, Str("CurrentLvl", "5")}), "\"CurrentLvl\" holds an int, not a string"},
        {Document({marker, Int("TotalMoney", 5)}), "\"TotalMoney\" holds a string, not an int"},
        {Document({marker, Int("UpgrXP", 20001)}), "\"UpgrXP\" holds 20001, out of its range 0 to 20000"},
        {Document({marker, Str("TotalMoney", "-5")}), "\"TotalMoney\" holds \"-5\", which is below 0"},
        {Document({marker, Int("CurrentLvl", 3)}), "differs from \"CurrentLvl\""},
        {Document({Int("CurrentLvl", 0)}), "\"StartSetting_1.0_b4\" is missing"},
        {std::string(rb::store_tools::kMaxSaveDocumentBytes + 10, ' '), "too large"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested more than 16 levels"},
        {"{\"a\":1e400}", "not JSON"},
        {"{\"format\":\"rockbeam-save\"," + Document({marker}).substr(1), "the field \"format\" appears twice"},
        {Document({marker, Str("TotalMoney", "-0")}), "\"TotalMoney\" holds \"-0\", which is not a whole number"},
        {Document({marker}, "2026-02-31T07:00:00Z"), "the export time"},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [text, says] = cases[i];
        SCOPED_TRACE(says);
        const std::string doc = dir / ("bad" + std::to_string(i) + ".json");
        {
            // The inner scope closes the stream, so the whole document is on disk before the
            // program reads it.
            std::ofstream out(doc, std::ios::binary);
            out << text;
        }
        auto r = RunRockbeam({"--import-save", doc, "--data-dir", dir / "data"});
        EXPECT_EQ(r.exitCode, rb::app::kExitUsage);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("rockbeam: refused", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
        // The first newline must be the last character, which means exactly one line. Empty output
        // would also pass here, since both sides become npos; the prefix check above rules that
        // out.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    }
    auto missing = RunRockbeam({"--import-save", dir / "no-such.json", "--data-dir", dir / "data"});
    EXPECT_EQ(missing.exitCode, rb::app::kExitUsage);
    EXPECT_NE(missing.err.find("no-such.json"), std::string::npos) << missing.err;

    // One comparison after the loop covers all the imports, as nothing in between restores the
    // store.
    EXPECT_EQ(rb::test::ReadWhole(file), bytes) << "the store file was touched";
    EXPECT_EQ(RowsOf(dir / "data"), rows);
    EXPECT_TRUE(Backups(dir / "data").empty());
}

TEST(SaveTransferTest, AFolderInUseIsRefusedWithExitThree) {
    TempDir dir;
    {
        std::ofstream out(dir / "save.json");
        out << Document({Int("StartSetting_1.0_b4", 1), Int("CurrentLvl", 9), Int("CurrentLayers", 9)});
    }
    // Held open inside the test process, so the folder stays in use until Close.
    rb::PrefsStore running;  // stands for a game playing on the folder
    ASSERT_TRUE(running.Open(dir / "data").ok());
    // These values differ from the 9 in the document, so the rows tell whether an import went
    // through.
    running.SetInt("CurrentLvl", 1);
    running.SetInt("CurrentLayers", 1);
    ASSERT_TRUE(running.Save().ok());

    auto import = RunRockbeam({"--import-save", dir / "save.json", "--data-dir", dir / "data"});
    EXPECT_EQ(import.exitCode, rb::app::kExitDataFolder);
    EXPECT_NE(import.err.find("already running"), std::string::npos) << import.err;
    auto exportIt = RunRockbeam({"--export-save", "-", "--data-dir", dir / "data"});
    // Export is refused as well, although it would only read, and stdout stays empty so that no
    // partial document is mistaken for a save.
    EXPECT_EQ(exportIt.exitCode, rb::app::kExitDataFolder);
    EXPECT_EQ(exportIt.out, "");
    // Must come before the second import, which would otherwise be refused like the first.
    running.Close();
    // The store marker is absent because only two keys were set here. Had the refused import
    // written anything, it would show up as a third row or a 9.
    EXPECT_EQ(RowsOf(dir / "data"), (rb::store_tools::Rows{{"CurrentLayers", "int", "1"}, {"CurrentLvl", "int", "1"}}));
    EXPECT_TRUE(Backups(dir / "data").empty());

    // Once the game has quit the same document goes in.
    import = RunRockbeam({"--import-save", dir / "save.json", "--data-dir", dir / "data"});
    EXPECT_EQ(import.exitCode, 0) << import.err;
    // The marker row is there now, so the import brought in the whole document and not just the
    // keys the store already had.
    EXPECT_EQ(RowsOf(dir / "data"), (rb::store_tools::Rows{{"CurrentLayers", "int", "9"},
                                                          {"CurrentLvl", "int", "9"},
                                                          {"StartSetting_1.0_b4", "int", "1"}}));
}

}  // namespace
