// The save document: what is written reads back exactly, the checksum catches any change to the
// content but not to the layout, and every malformed document is refused naming its problem.
// Also the SHA-256 under the checksum and the consistent backup of a store file.
#include <gtest/gtest.h>

#include <cmath>
#include <bit>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/store/save_document.h"
#include "platform/store/sha256.h"
#include "platform/store/store_backup.h"
#include "platform/store/store_tools.h"
#include "store_test_util.h"

namespace rb::store_test {
namespace {

using store_tools::ReadSaveDocument;
using store_tools::SaveDocument;
using store_tools::SaveEntry;
using store_tools::WriteSaveDocument;
using VK = PrefsStore::ValueKind;

// The digests are fixed as literals because Signed() below computes its checksums with the same
// Sha256Hex. A wrong hash would still agree with itself there, and only these known answers would
// show it.
TEST(Sha256Test, KnownDigests) {
    // Each pair is an input and its digest in lowercase hex. The million letters fill exactly
    // 15625 blocks of 64 bytes, so the padding there needs a block of its own.
    const std::pair<std::string, std::string> cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first padded block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // A failure is labelled with the index, since printing the input could mean a million
    // characters.
    for (std::size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(store_tools::Sha256Hex(cases[i].first), cases[i].second) << i;
    // Every padding length from 0 to 2 blocks goes through without a fault and gives a distinct digest.
    std::set<std::string> digests;
    // The inputs differ only in length, so a digest that lost the length or a padding byte could
    // repeat, and the set would drop it. The range crosses the edges at 55/56, 63/64, 119/120 and
    // 127/128 bytes.
    for (int n = 0; n <= 130; ++n) digests.insert(store_tools::Sha256Hex(std::string(static_cast<std::size_t>(n), 'x')));
    // Lengths 0 to 130 inclusive make 131 inputs.
    EXPECT_EQ(digests.size(), 131u);
}

// Each entry gives key, kind, whole number, float and text in that order, and only the slot its
// kind selects carries the value. The values are ones a text format easily loses: both integer
// limits, 0.1f, which has no exact binary form, the smallest denormal, and NaN and infinity, which
// JSON numbers cannot express. The text with a NUL passes its length, 12 bytes up to the space
// plus 6 of Cyrillic, because a plain literal would end at the NUL.
SaveDocument Sample() {
    SaveDocument doc;
    // This has to be a real UTC time in this form, as the reader refuses other export times.
    doc.exported = "2026-12-25T06:40:00Z";
    doc.entries = {
        {"CurrentLvl", VK::Int, 4, 0, ""},
        {"Negative", VK::Int, INT32_MIN, 0, ""},
        {"Max", VK::Int, INT32_MAX, 0, ""},
        {"Ratio", VK::Float, 0, 0.1f, ""},
        {"Tiny", VK::Float, 0, std::numeric_limits<float>::denorm_min(), ""},
        {"NotANumber", VK::Float, 0, std::numeric_limits<float>::quiet_NaN(), ""},
        {"Down", VK::Float, 0, -std::numeric_limits<float>::infinity(), ""},
        {"TotalMoney", VK::String, 0, 0, "9223372036854775807"},
        {"Quotes \"and\" \\ slashes", VK::String, 0, 0, std::string("nul\0inside, \xd0\x9f\xd1\x80\xd0\xb8", 18)},
        {"Empty", VK::String, 0, 0, ""},
    };
    return doc;
}

// EXPECT is used because the ASSERT macros return without a value and do not compile in a function
// that returns one. After a failed write the test is marked failed, but the caller goes on with
// whatever the text holds.
std::string Written(const SaveDocument& doc) {
    std::string text, error;
    EXPECT_TRUE(WriteSaveDocument(doc, text, error)) << error;
    return text;
}

TEST(SaveDocumentTest, WhatIsWrittenReadsBackExactly) {
    const SaveDocument doc = Sample();
    SaveDocument back;
    std::string error;
    ASSERT_TRUE(ReadSaveDocument(Written(doc), back, error)) << error;
    EXPECT_EQ(back.exported, doc.exported);
    // The sizes must agree before the loop indexes both lists. Comparing by position also requires
    // the reader to keep the order of the entries.
    ASSERT_EQ(back.entries.size(), doc.entries.size());
    for (std::size_t i = 0; i < doc.entries.size(); ++i) {
        const SaveEntry &a = doc.entries[i], &b = back.entries[i];
        SCOPED_TRACE(a.key);
        EXPECT_EQ(b.key, a.key);
        EXPECT_EQ(b.kind, a.kind);
        switch (a.kind) {
            case VK::Int: EXPECT_EQ(b.i, a.i); break;
            case VK::String: EXPECT_EQ(b.s, a.s); break;
            // The bits are compared because NaN is unequal to itself, so a plain comparison would
            // fail on a correct result.
            case VK::Float: EXPECT_EQ(std::bit_cast<uint32_t>(b.f), std::bit_cast<uint32_t>(a.f)); break;
        }
    }
    // An empty store is a document with an empty list.
    SaveDocument none;
    none.exported = doc.exported;
    // `back` still holds the ten entries read above, so this also requires a read to replace what
    // its output held before.
    ASSERT_TRUE(ReadSaveDocument(Written(none), back, error)) << error;
    EXPECT_TRUE(back.entries.empty());
}

TEST(SaveDocumentTest, LayoutAndFieldOrderDoNotMatter) {
    const std::string text = Written(Sample());
    // Parsed and written again on one line with the fields in another order: still accepted.
    const auto j = nlohmann::json::parse(text);
    SaveDocument back;
    std::string error;
    // The library keeps object members sorted by name, so the dump can differ from the writer's
    // order, and the second call indents by 8. Both pass only if the checksum is taken over the
    // content and not over the text as it arrived.
    EXPECT_TRUE(ReadSaveDocument(j.dump(), back, error)) << error;
    EXPECT_TRUE(ReadSaveDocument(j.dump(8), back, error)) << error;
}

TEST(SaveDocumentTest, TextThatIsNotUtf8CannotBeWritten) {
    SaveDocument doc;
    doc.exported = "2026-12-25T06:40:00Z";
    // The byte 0xff occurs nowhere in UTF-8. The good entry comes first, so the writer has to look
    // beyond the first one.
    doc.entries = {{"fine", VK::Int, 1, 0, ""}, {"bad\xff", VK::Int, 1, 0, ""}};
    std::string text, error;
    EXPECT_FALSE(WriteSaveDocument(doc, text, error));
    EXPECT_NE(error.find("not UTF-8"), std::string::npos) << error;
    // 0xc3 starts a two-byte character whose second byte is absent. Here the value is bad and the
    // key readable, so the message must name the key.
    doc.entries = {{"key", VK::String, 0, 0, "\xc3"}};
    EXPECT_FALSE(WriteSaveDocument(doc, text, error));
    EXPECT_NE(error.find("\"key\""), std::string::npos) << error;
}

// A document made from JSON with the checksum computed the way the writer does, so that the
// cases below reach the check they are about instead of failing on the checksum.
std::string Signed(nlohmann::json doc) {
    // The sum covers the document without its own checksum field, so an old one has to go first.
    // Erasing an absent field does nothing.
    doc.erase("checksum");
    const std::string sum = "sha256:" + store_tools::Sha256Hex(doc.dump());
    doc["checksum"] = sum;
    return doc.dump();
}

// The smallest document the reader accepts, which the cases below each spoil in one way. The list
// is built with array() because a bare brace list of name and value pairs is taken for an object.
nlohmann::json Base() {
    return {{"format", "rockbeam-save"}, {"version", 1}, {"exported", "2026-12-25T06:40:00Z"},
            {"keys", nlohmann::json::array({{{"key", "CurrentLvl"}, {"kind", "int"}, {"value", 4}}})}};
}

// The result has no checksum yet, so callers pass it through Signed().
nlohmann::json WithKeys(nlohmann::json keys) {
    nlohmann::json d = Base();
    d["keys"] = std::move(keys);
    return d;
}

TEST(SaveDocumentTest, EveryMalformedDocumentIsRefusedNamingTheProblem) {
    using J = nlohmann::json;
    const std::string good = Signed(Base());
    std::string edited = good;
    edited.replace(edited.find("4"), 1, "5");  // one value changed by hand

    // Each pair is a document and a fragment its error must contain. Numbers sit just outside
    // their range: 2147483648 and -2147483649 are one past the 32-bit limits, and
    // 18446744073709551615 would turn into -1 if narrowed to a signed 64-bit number. 1e39 and
    // 1e308 fit a double but not a float, which ends near 3.4e38, while 1e400 does not even fit a
    // double.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "not JSON"},
        {"{\"format\":", "not JSON"},
        {"not json at all", "not JSON"},
        {"{\"format\":\"rockbeam-save\",\"a\":\"\xff\"}", "not JSON"},
        {"[1,2]", "not an object"},
        {"{}", "no \"format\""},
        {Signed([] { auto d = Base(); d["format"] = "other-save"; return d; }()), "the format is \"other-save\""},
        {Signed([] { auto d = Base(); d["version"] = 2; return d; }()), "version is 2"},
        {Signed([] { auto d = Base(); d["version"] = "1"; return d; }()), "version is \"1\""},
        {Signed([] { auto d = Base(); d.erase("version"); return d; }()), "version is missing"},
        {Signed([] { auto d = Base(); d["extra"] = 1; return d; }()), "unexpected field \"extra\""},
        {Signed([] { auto d = Base(); d["exported"] = "yesterday"; return d; }()), "export time"},
        {Signed([] { auto d = Base(); d["exported"] = "2026-13-01T00:00:00Z"; return d; }()), "export time"},
        {Signed([] { auto d = Base(); d.erase("keys"); return d; }()), "no \"keys\" list"},
        {Signed([] { auto d = Base(); d["keys"] = J::object(); return d; }()), "no \"keys\" list"},
        {[] { auto d = Base(); return d.dump(); }(), "no checksum"},
        {edited, "checksum does not match"},
        {[] { auto d = nlohmann::json::parse(Signed(Base())); d["checksum"] = "sha256:00"; return d.dump(); }(),
         "checksum does not match"},
        {[] { auto d = nlohmann::json::parse(Signed(Base())); d["exported"] = "2026-12-25T06:40:01Z"; return d.dump(); }(),
         "checksum does not match"},
        {Signed(WithKeys(J::array({1}))), "entry 1 of \"keys\" is not an object"},
        {Signed(WithKeys(J::array({{{"kind", "int"}, {"value", 1}}}))), "entry 1 of \"keys\" has no \"key\""},
        {Signed(WithKeys(J::array({{{"key", ""}, {"kind", "int"}, {"value", 1}}}))), "has no \"key\""},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", 1}, {"note", 1}}}))), "unexpected field \"note\""},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"value", 1}}}))), "the key \"a\" has no \"kind\""},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}}}))), "the key \"a\" has no \"value\""},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "bool"}, {"value", true}}}))), "unknown kind \"bool\""},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", "1"}}}))), "not a 32-bit whole number"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", 1.5}}}))), "not a 32-bit whole number"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", 2147483648LL}}}))), "not a 32-bit whole number"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", -2147483649LL}}}))), "not a 32-bit whole number"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", 18446744073709551615ULL}}}))), "not a 32-bit"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "float"}, {"value", 1e39}}}))), "beyond a 32-bit float"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "float"}, {"value", "fast"}}}))), "is not a number"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "string"}, {"value", 5}}}))), "is not text"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", 1}}, {{"key", "a"}, {"kind", "int"}, {"value", 2}}}))),
         "the key \"a\" is listed twice"},
        {std::string(store_tools::kMaxSaveDocumentBytes + 1, ' '), "too large"},
        // Whatever the library objects to is a refusal too, never an exception out of here.
        {"{\"a\":1e400}", "not JSON"},
        {Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "float"}, {"value", 1e308}}}))), "beyond a 32-bit float"},
        // Nested 100,000 deep (200 KB), at the top and inside a field: refused while parsing.
        {std::string(100000, '[') + std::string(100000, ']'), "nested more than"},
        {[] {
             // Nothing is ever closed, so the text is also incomplete. Expecting the nesting
             // message means the depth limit must stop the parser before it reaches the end.
             std::string t = "{\"format\":";
             for (int i = 0; i < 50000; ++i) t += "{\"a\":";
             return t;
         }(),
         "nested more than"},
        // A member twice: the library would keep one quietly.
        {"{\"format\":\"x\"," + good.substr(1), "the field \"format\" appears twice"},
        {[] {
             // A json object cannot hold a name twice, so the second member is spliced into the
             // signed text. The 9 replaced characters are the quoted name, the colon and the 1,
             // which relies on the dump having no spaces.
             std::string t = Signed(WithKeys(J::array({{{"key", "a"}, {"kind", "int"}, {"value", 1}}})));
             return t.replace(t.find("\"value\":1"), 9, "\"value\":1,\"value\":2");
         }(),
         "the field \"value\" appears twice"},
        {Signed([] { auto d = Base(); d["exported"] = "2026-02-31T00:00:00Z"; return d; }()), "export time"},
        {Signed([] { auto d = Base(); d["exported"] = "2025-02-29T00:00:00Z"; return d; }()), "export time"},
        {Signed([] { auto d = Base(); d["exported"] = "2026-12-25T10:00:60Z"; return d; }()), "export time"},
    };
    for (const auto& [text, says] : cases) {
        // Cut to 200 characters, as some cases run to hundreds of kilobytes.
        SCOPED_TRACE(text.substr(0, 200));
        SaveDocument doc;
        std::string error;
        EXPECT_FALSE(ReadSaveDocument(text, doc, error));
        EXPECT_NE(error.find(says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        // A refusal must not hand over a partial result: in the case that lists "a" twice, the
        // first entry is valid by itself.
        EXPECT_TRUE(doc.entries.empty());
    }
    // The control: the unspoiled document is accepted, so the refusals above come from what each
    // case changed.
    SaveDocument doc;
    std::string error;
    EXPECT_TRUE(ReadSaveDocument(good, doc, error)) << error;
}

// Adds nothing to the fixture, but gives the backup tests a suite name of their own.
class StoreBackupTest : public StoreTest {};

TEST_F(StoreBackupTest, TheBackupHoldsTheLastSaveOfAnOpenStoreAndIsOneFile) {
    PrefsStore store = OpenStore();
    store.SetInt("CurrentLvl", 7);
    store.SetString("TotalMoney", "12345");
    ASSERT_TRUE(store.Save().ok());
    store.SetInt("CurrentLvl", 8);  // not saved: not in the file, so not in the backup

    fs::path first, second;
    // The store is still open, so its last save may sit in the write-ahead log and not yet in the
    // main file. The backup has to include it all the same.
    ASSERT_TRUE(store_tools::BackupStore(File(), first).ok());
    ASSERT_TRUE(store_tools::BackupStore(File(), second).ok());
    EXPECT_NE(first, second) << "a backup never writes over an earlier one";
    EXPECT_EQ(first.parent_path(), dir_);
    // rfind with position 0 matches only at the start of the name, so this is a prefix test.
    EXPECT_EQ(first.filename().string().rfind("prefs.sqlite.backup-", 0), 0u) << first;
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));

    store_tools::Rows rows;
    ASSERT_TRUE(store_tools::RunSql(first, "SELECT key, kind, value FROM prefs ORDER BY key", &rows).ok());
    EXPECT_EQ(rows, (store_tools::Rows{{"CurrentLvl", "int", "7"}, {"TotalMoney", "string", "12345"}}));
    rows.clear();
    // Write-ahead mode is recorded in the database file itself. The answer "delete" shows that the
    // copy was switched out of it and stands alone without a log.
    ASSERT_TRUE(store_tools::RunSql(first, "PRAGMA journal_mode", &rows).ok());
    EXPECT_EQ(rows, (store_tools::Rows{{"delete"}}));
    // Checked after the queries above have opened the backup, so reading it must not leave such
    // files behind either.
    for (const char* sidecar : {"-wal", "-shm", "-journal"}) EXPECT_FALSE(fs::exists(first.string() + sidecar)) << sidecar;

    // The store itself goes on as before.
    ASSERT_TRUE(store.Save().ok());
    // The value set before the backups was still pending through both of them and is not reset to
    // the saved 7.
    EXPECT_EQ(store.GetInt("CurrentLvl"), 8);
}

TEST_F(StoreBackupTest, AFailedBackupLeavesNothingBehind) {
    // The folder must exist so that only the store file is missing, and because listing a missing
    // folder below would throw.
    fs::create_directories(dir_);
    fs::path backup;
    const StoreStatus st = store_tools::BackupStore(dir_ / "prefs.sqlite", backup);  // no such file
    EXPECT_FALSE(st.ok());
    EXPECT_NE(st.message().find("prefs.sqlite"), std::string::npos) << st.message();
    EXPECT_TRUE(backup.empty());
    // The prefix covers a half-made backup as well as an empty prefs.sqlite, which SQLite creates
    // by default when asked to open a file that is not there.
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.sqlite").empty());
}

}  // namespace
}  // namespace rb::store_test
