// The localization manager and the text binder: which language and table start-up picks, the
// lookups and their error texts, the table built from a file, the red error texts on screen, and
// the language files that ship with the game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "app/alloc_counter.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "frame/csv_reader.h"
#include "frame/language_file.h"
#include "frame/local_text.h"
#include "frame/ui_localization.h"

namespace rb::game {
namespace {

using frame_test::LogCapture;
using frame_test::TempDir;

void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

class LocalizationTest : public frame_test::FrameTest {
protected:
    // A fresh launch on a device set to `language`, with the localization manager made.
    LocalText* Launch(const std::string& language) {
        services.device.language = language;
        Relaunch();
        return LocalText::Single();
    }
    Text* MakeText(const std::string& key) {
        RectTransform* rt = RectTransform::Create(scene(), "Label");
        auto* text = rt->gameObject().AddComponent<Text>();
        text->SetColor(Color::White());
        UILocalization::Bind(*text, key);
        return text;
    }
};

TEST_F(LocalizationTest, StartUpFollowsTheDeviceLanguageAndFallsBackToEnglish) {
    struct Case {
        const char* device;
        const char* current;   // the language whose table is current
        const char* title;     // the main gun's upgrade title shown
    };
    const Case cases[] = {
        {"English", "English", "Main Laser"},
        {"Russian", "Russian", "Лазер"},
        {"German", "German", "Hauptlaser"},
        {"Klingon", "English", "Main Laser"},  // no file: English texts
        {"../English", "English", "Main Laser"},  // not a plain name: as if there were no file
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        LocalText* local = Launch(c.device);
        EXPECT_EQ(LocalText::Localization(), c.current);
        EXPECT_EQ(local->GetTextByKey("upgrade_gun_main"), c.title);
        // The saved language is the device's, whatever was found.
        EXPECT_EQ(Prefs::GetString(SaveKeys::Localization), c.device);
    }
}

TEST_F(LocalizationTest, TheSavedLanguageIsRewrittenByTheDeviceAtEveryStart) {
    Prefs::SetString(SaveKeys::Localization, "German");
    LocalText* local = Launch("Russian");
    EXPECT_EQ(LocalText::Localization(), "Russian");
    EXPECT_EQ(local->GetTextByKey("upgrade_xp"), "Опыт");
    EXPECT_EQ(Prefs::GetString(SaveKeys::Localization), "Russian");
}

TEST_F(LocalizationTest, LookupsGiveTheTextOrTheirErrorTexts) {
    LocalText* local = Launch("English");
    local->localizationLibrary = LocalText::BuildTable("Key;Text\nbreak;one\\ntwo\nplain;Plain");
    EXPECT_EQ(local->GetTextByKey("break"), "one\ntwo");
    EXPECT_EQ(local->GetTextByKey("plain"), "Plain");
    EXPECT_EQ(local->GetTextByKey("missing"), "[ERROR KEY missing]");
    EXPECT_EQ(local->GetTextByKey(""), "[EMPTY]");
    EXPECT_EQ(local->GetTextByKeyWithLocalize("plain", ""), "[EMPTY]");
    EXPECT_EQ(local->GetTextByKeyWithLocalize("plain", "anything"), "Plain");
    local->localizationLibrary.reset();
    EXPECT_EQ(local->GetTextByKey("plain"), "[ERROR KEY plain]");
}

TEST_F(LocalizationTest, BindersShowWhatGetTextByKeyGivesAndNeedNoAllocationOnceLoaded) {
    LocalText* local = Launch("English");
    // What the binders show comes from TextByKey: the same texts as GetTextByKey, line breaks and
    // error texts included, however the backslashes fall.
    local->localizationLibrary = LocalText::BuildTable(
        "Key;Text\nbreak;one\\ntwo\nslashes;a\\\\nb\ntail;end\\\nplain;Plain\nbreaks;\\n\\n\n");
    for (const char* key : {"break", "slashes", "tail", "plain", "breaks", "missing", "odd\\nkey", "end\\", ""}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(local->TextByKey(key), local->GetTextByKey(key));
        const std::string shown = local->TextByKey(key);
        EXPECT_EQ(LocalText::IsErrorText(shown, key), shown == LocalText::ErrorText(key));
    }
    struct ErrorCase {
        const char* text;
        const char* key;
        bool error;
    };
    const ErrorCase errors[] = {
        {"[ERROR KEY k]", "k", true},   {"[ERROR KEY k]", "kk", false}, {"[ERROR KEY kk]", "k", false},
        {"[ERROR KEY k", "k", false},   {"[error key k]", "k", false},  {"[ERROR KEY ]", "", true},
        {"x[ERROR KEY k]", "k", false},
    };
    for (const ErrorCase& c : errors) EXPECT_EQ(LocalText::IsErrorText(c.text, c.key), c.error) << c.text << " / " << c.key;
    // Replacing line breaks a second time changes nothing (TextByKey replaces them once).
    for (const char* text : {"a\\nb", "a\\\\nb", "\\\\\\n", "x\\", "\\n\\n", "\\\\", "plain"})
        EXPECT_EQ(ReplaceLineBreaks(ReplaceLineBreaks(text)), ReplaceLineBreaks(text)) << text;

    // A real table (Russian: two bytes a letter, the longest texts): a label that first shows
    // mid-play (a window opened later) has room for its text from the load on, so showing it
    // allocates nothing.
    local = Launch("Russian");
    std::string longestKey;
    std::size_t longest = 0;
    for (const auto& [key, text] : *local->localizationLibrary)
        if (text.size() > longest) longest = text.size(), longestKey = key;
    ASSERT_GT(longest, Text::kRoomUpFront);
    Text* label = MakeText(longestKey);
    label->gameObject().SetActive(false);
    local->SetLocalization("Russian");  // what start-up does once the labels exist
    EXPECT_GE(label->text().capacity(), local->GetTextByKey(longestKey).size());
    UILocalization* binder = label->gameObject().GetComponent<UILocalization>();
    const uint64_t before = alloc::Count();
    binder->Localize();
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(label->text(), local->GetTextByKey(longestKey));
    EXPECT_EQ(label->color(), Color::White());
}

TEST_F(LocalizationTest, TableKeepsTheFirstOfADuplicateAndSkipsTheHeaderAndEmptyTexts) {
    LogCapture log;
    const LocalText::Table table = LocalText::BuildTable(
        "upgrade_xp;Header text\n"            // looks like an entry, but is the header
        "dup;first\n"
        "quoted;\"Mine; then \"\"sell\"\"\\nnow\"\n"
        "dup;second\n"
        "empty;\n"
        ";orphan text\n"
        "two;A;B\r\n");
    EXPECT_FALSE(table.contains("upgrade_xp"));
    EXPECT_EQ(table.at("dup"), "first");
    EXPECT_EQ(table.at("quoted"), "Mine; then \"sell\"\\nnow");
    EXPECT_FALSE(table.contains("empty"));
    EXPECT_FALSE(table.contains(""));
    EXPECT_EQ(table.at("two"), "A");  // the header has two fields: "B" is past them
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Key dup already exist"}));

    LocalText* local = Launch("English");
    local->localizationLibrary = table;
    EXPECT_EQ(local->GetTextByKey("quoted"), "Mine; then \"sell\"\nnow");
    EXPECT_EQ(local->GetTextByKey("empty"), "[ERROR KEY empty]");
}

TEST_F(LocalizationTest, BindersShowTheTextAndPaintErrorsRed) {
    Launch("German");
    Text* good = MakeText("settings_sound");
    Text* missing = MakeText("no_such_key");
    Text* empty = MakeText("");
    StepFrames(1);
    EXPECT_EQ(good->text(), "Ton");
    EXPECT_EQ(good->color(), Color::White());
    EXPECT_EQ(missing->text(), "[ERROR KEY no_such_key]");
    EXPECT_EQ(missing->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(empty->text(), "[EMPTY]");
    EXPECT_EQ(empty->color(), (Color{1, 0, 0, 1}));

    // A new key shows at once.
    good->gameObject().GetComponent<UILocalization>()->SetKey("settings_vibration");
    EXPECT_EQ(good->text(), "Vibration");
}

TEST_F(LocalizationTest, WithoutAnyFileEveryTextIsItsKeysErrorInRed) {
    TempDir folder;
    ScopedLocalizationFolder scope(folder.path());
    LogCapture log;
    Launch("Russian");
    EXPECT_EQ(LocalText::Localization(), "English");
    Text* text = MakeText("settings_title");
    StepFrames(1);
    EXPECT_EQ(text->text(), "[ERROR KEY settings_title]");
    EXPECT_EQ(text->color(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(log.lines.empty());
}

TEST(LanguageFileTest, OnlyPlainNamesAreEverOpened) {
    TempDir root;
    const auto folder = root.path() / "Localization";
    std::filesystem::create_directory(folder);
    WriteFile(folder / "English", "Key;Text\nk;v\n");
    // Files a crafted name could reach if it were turned into a path.
    WriteFile(root.path() / "Secret", "Key;Text\nk;secret\n");
    WriteFile(folder / "Eng", "Key;Text\nk;cut\n");
    std::filesystem::create_directory(folder / "sub");
    WriteFile(folder / "sub" / "English", "Key;Text\nk;nested\n");

    EXPECT_TRUE(ReadLanguageFile(folder, "English").has_value());
    const std::string_view nul("Eng\0lish", 8);
    for (std::string_view name : {std::string_view("../Secret"), std::string_view(".."), std::string_view("sub/English"),
                                  std::string_view("/etc/passwd"), nul, std::string_view(""),
                                  std::string_view("English1"), std::string_view("Eng lish"),
                                  std::string_view("Ру́сский")}) {
        SCOPED_TRACE(std::string(name));
        EXPECT_FALSE(IsPlainLanguageName(name));
        EXPECT_FALSE(ReadLanguageFile(folder, name).has_value());
    }
    EXPECT_FALSE(IsPlainLanguageName(std::string(kMaxLanguageNameLength + 1, 'a')));
    EXPECT_TRUE(IsPlainLanguageName(std::string(kMaxLanguageNameLength, 'a')));
}

TEST(LanguageFileTest, BadFilesAreReadSafelyWithOneLogLine) {
    TempDir folder;
    WriteFile(folder.path() / "Empty", "");
    WriteFile(folder.path() / "Huge", std::string(kMaxLanguageFileBytes + 1, 'a'));
    // A stray continuation byte, a cut-off sequence, an overlong slash and a surrogate.
    WriteFile(folder.path() / "Mixed",
              "Key;Text\ngood;Gut\nbad;\x80x\nfine;Schön\ncut;\xD0\noverlong;\xC0\xAF\nsurrogate;\xED\xA0\x80\nlast;Ende");
    std::filesystem::create_directory(folder.path() / "Folder");

    struct Case {
        const char* name;
        bool read;
    };
    for (const Case& c : {Case{"Empty", false}, Case{"Huge", false}, Case{"Mixed", true}, Case{"Folder", false},
                          Case{"Missing", false}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto text = ReadLanguageFile(folder.path(), c.name);
        EXPECT_EQ(text.has_value(), c.read);
        const bool missing = std::string(c.name) == "Missing" || std::string(c.name) == "Folder";
        EXPECT_EQ(log.lines.size(), missing ? 0u : 1u);
    }
    const LocalText::Table table = LocalText::BuildTable(*ReadLanguageFile(folder.path(), "Mixed"));
    EXPECT_EQ(table, (LocalText::Table{{"good", "Gut"}, {"fine", "Schön"}, {"last", "Ende"}}));
}

TEST(LanguageFileTest, AFileOfDuplicatesIsOneLogLineWithACount) {
    std::string text = "Key;Text\n";
    for (int i = 0; i < 50000; ++i) text += "same;text " + std::to_string(i) + "\n";
    LogCapture log;
    const LocalText::Table table = LocalText::BuildTable(text);
    EXPECT_EQ(table, (LocalText::Table{{"same", "text 0"}}));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("Key same already exist (and 49998 more", 0), 0u) << log.lines[0];

    // A key is quoted short and with its control bytes escaped.
    LogCapture quoted;
    const std::string key = "\x1b[2J" + std::string(5000, 'k');
    LocalText::BuildTable("Key;Text\n" + key + ";a\n" + key + ";b\n");
    ASSERT_EQ(quoted.lines.size(), 1u);
    EXPECT_LT(quoted.lines[0].size(), 120u);
    EXPECT_EQ(quoted.lines[0].find('\x1b'), std::string::npos);
    EXPECT_EQ(quoted.lines[0].rfind("Key \\x1b[2Jkkk", 0), 0u) << quoted.lines[0];
}

TEST_F(LocalizationTest, ABadLanguageFileIsReadAndReportedOnceAtStartUp) {
    TempDir folder;
    WriteFile(folder.path() / "English", "Key;Text\nsettings_title;Settings\n");
    // Three lines that are not UTF-8, and a key twice.
    WriteFile(folder.path() / "German", "Key;Text\nsettings_title;Einstellungen\na;\x80\nb;\xC0\xAF\nc;\xFF\nsettings_title;Noch einmal\n");
    WriteFile(folder.path() / "Russian", std::string(kMaxLanguageFileBytes + 1, 'a'));
    ScopedLocalizationFolder scope(folder.path());
    struct Case {
        const char* device;
        const char* current;
        std::size_t lines;  // warnings and errors logged while the game starts
    };
    for (const Case& c : {Case{"German", "German", 2}, Case{"Russian", "English", 1}, Case{"Klingon", "English", 0}}) {
        SCOPED_TRACE(c.device);
        LogCapture log;
        Launch(c.device);
        EXPECT_EQ(LocalText::Localization(), c.current);
        EXPECT_EQ(log.lines.size(), c.lines) << (log.lines.empty() ? "" : log.lines.front());
    }
}

TEST(LanguageFileTest, EveryShippedLanguageHasEveryKeyOnce) {
    auto keysOf = [](const char* language) {
        LogCapture log;
        const auto text = ReadLanguageFile(language);
        EXPECT_TRUE(text.has_value()) << language;
        const LocalText::Table table = LocalText::BuildTable(text.value_or(""));
        EXPECT_TRUE(log.lines.empty()) << language << ": " << (log.lines.empty() ? "" : log.lines.front());
        std::set<std::string> keys;
        for (const auto& [key, value] : table) keys.insert(key);
        return std::make_pair(keys, table);
    };
    const auto [english, englishTable] = keysOf("English");
    EXPECT_TRUE(english.contains("hint_drag_to_aim"));
    for (const char* language : {"Russian", "German"}) {
        SCOPED_TRACE(language);
        const auto [keys, table] = keysOf(language);
        EXPECT_EQ(keys, english);
        // Translated, not copied: most texts differ from the English ones.
        int same = 0;
        for (const auto& [key, value] : table) same += englishTable.contains(key) && englishTable.at(key) == value;
        EXPECT_LT(same * 4, static_cast<int>(table.size()));
    }
}

}  // namespace
}  // namespace rb::game
