// The game's own saved keys and the values it writes: what an imported save is held against.
#include <gtest/gtest.h>

#include <set>

#include "economy/upgrade_manager.h"
#include "frame/save_keys.h"
#include "frame/save_schema.h"
#include "frame/saved_value_check.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace rb::game {
namespace {

using store_tools::SaveEntry;
using VK = PrefsStore::ValueKind;

// Holds the rule table and the key list to each other both ways: a key in kAll with no rule, or a
// rule whose key is not in kAll, makes the two sets differ.
TEST(SaveSchemaTest, CoversExactlyTheKeysOfTheGame) {
    std::set<std::string_view> table, keys(std::begin(SaveKeys::kAll), std::end(SaveKeys::kAll));
    // insert gives false for a key already in the set, so a second rule for one key fails here.
    // The set comparison below cannot show it, because a set drops duplicates.
    for (const auto& rule : SaveSchema::Rules()) EXPECT_TRUE(table.insert(rule.key).second) << rule.key;
    EXPECT_EQ(table, keys);
    // The level limit is written in two classes; changing one alone fails here.
    EXPECT_EQ(SaveSchema::kMaxUpgradeLevel, UpgradeManager::_maxLevl);
}

// Each row is judged alone, whatever the other keys hold. The limits differ by key: CurrentLvl
// stops at INT32_MAX - 1, while CurrentXP takes INT32_MAX itself. Key names must match whole and
// in case, so "currentlvl" is refused as unknown.
TEST(SaveSchemaTest, IntsInAndOutOfRange) {
    const struct {
        std::string_view key;
        int32_t value;
        const char* says;  // nullptr: accepted
    } cases[] = {
        {SaveKeys::StartSetting, 1, nullptr},
        {SaveKeys::StartSetting, 0, "out of its range 1 to 1"},
        {SaveKeys::SoundOn, 0, nullptr},
        {SaveKeys::HapticOn, 1, nullptr},
        {SaveKeys::MiningOn, 2, "out of its range 0 to 1"},
        {SaveKeys::ToggleAutoLaser, -1, "out of its range"},
        {SaveKeys::CurrentLvl, 0, nullptr},
        {SaveKeys::CurrentLvl, INT32_MAX - 1, nullptr},
        {SaveKeys::CurrentLvl, INT32_MAX, "out of its range"},
        {SaveKeys::CurrentLvl, -1, "\"CurrentLvl\" holds -1"},
        {SaveKeys::CurrentXP, INT32_MAX, nullptr},
        {SaveKeys::CurrentXP, INT32_MIN, "out of its range"},
        {SaveKeys::UpgrSpeed, 20000, nullptr},
        {SaveKeys::UpgrOffline, 20001, "out of its range 0 to 20000"},
        {SaveKeys::TotalMoney, 5, "holds a string, not an int"},
        {"TotalMoneyX", 5, "\"TotalMoneyX\" is not a key of the game"},
        {"currentlvl", 1, "is not a key of the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        const std::string why = SaveSchema::CheckInt(c.key, c.value);
        if (!c.says) {
            EXPECT_EQ(why, "");
        } else {
            // Only a fragment of the message is looked for, so the wording around it may change,
            // but the fragments in the table may not.
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

// Money must be spelled as a plain int64: one past the largest is refused as no number at all,
// while "-1" is read and then refused for its range. For a local clock time the ticks are the
// value plus 2^63. So -9223372036854775808 is tick 0 and passes, and -6067993060854775808 is
// 3155378976000000000, the first tick after year 9999, and fails.
TEST(SaveSchemaTest, StringsTheGameWritesAndOthers) {
    const struct {
        std::string_view key;
        std::string value;
        const char* says;
    } cases[] = {
        {SaveKeys::TotalMoney, "0", nullptr},
        {SaveKeys::TotalMoney, "9223372036854775807", nullptr},
        {SaveKeys::TotalMoney, "9223372036854775808", "not a whole number"},
        {SaveKeys::TotalMoney, "-1", "below 0"},
        {SaveKeys::TotalMoney, "-0", "not a whole number"},
        {SaveKeys::TotalMoney, "-00", "not a whole number"},
        {SaveKeys::TotalMoney, "", "not a whole number"},
        {SaveKeys::TotalMoney, "+5", "not a whole number"},
        {SaveKeys::TotalMoney, " 5", "not a whole number"},
        {SaveKeys::TotalMoney, "1 000", "not a whole number"},
        {SaveKeys::TotalMoney, "007", "leading zeros"},
        // A local-kind binary date: bit 63 set, bit 62 clear, ticks within year 9999.
        {SaveKeys::TimeStartMining, "-8584589009617309183", nullptr},
        {SaveKeys::TimeStartMining, "-9223372036854775808", nullptr},
        {SaveKeys::TimeStartMining, "638712345678901234", "not a local clock time"},     // UTC kind
        {SaveKeys::TimeStartMining, "-4611686018427387904", "not a local clock time"},  // both top bits
        {SaveKeys::TimeStartMining, "-6067993060854775808", "not a local clock time"},  // past 9999
        {SaveKeys::TimeStartMining, "yesterday", "not a whole number"},
        {SaveKeys::Localization, "English", nullptr},
        {SaveKeys::Localization, "Russian", nullptr},
        {SaveKeys::Localization, "", "1 to 40 letters"},
        {SaveKeys::Localization, "../English", "letters only"},
        {SaveKeys::Localization, std::string(41, 'a'), "1 to 40 letters"},
        {SaveKeys::CurrentLvl, "4", "holds an int, not a string"},
        {"Gems", "5", "\"Gems\" is not a key of the game"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const std::string why = SaveSchema::CheckString(c.key, c.value);
        if (!c.says) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(c.says), std::string::npos) << why;
        }
    }
}

// The kind says which value field counts; the float and the string are only filler here. The key
// is copied, so the entry owns its name.
SaveEntry Int(std::string_view key, int32_t v) { return {std::string(key), VK::Int, v, 0, ""}; }

// Here the entries are judged together as well as one by one. Any entry at all calls for the
// marker, and a missing level or layer count is read as 0: level 3 without layers fails as 3
// against 0, while level 0 without layers passes.
TEST(SaveSchemaTest, AWholeStateNeedsItsMarkerAndMatchingLevelAndLayers) {
    // One case below spells this key's stored name in full, so a new name for the key needs that
    // case changed too.
    const SaveEntry marker = Int(SaveKeys::StartSetting, 1);
    const struct {
        std::vector<SaveEntry> entries;
        const char* says;
    } cases[] = {
        {{}, nullptr},  // an empty store: a fresh installation
        {{marker}, nullptr},
        {{marker, Int(SaveKeys::CurrentLvl, 3), Int(SaveKeys::CurrentLayers, 3)}, nullptr},
        {{Int(SaveKeys::CurrentLvl, 3), Int(SaveKeys::CurrentLayers, 3)}, "\"StartSetting_1.0_b4\" is missing"},
        {{marker, Int(SaveKeys::CurrentLvl, 3), Int(SaveKeys::CurrentLayers, 2)}, "differs from \"CurrentLvl\" (3)"},
        {{marker, Int(SaveKeys::CurrentLvl, 3)}, "\"CurrentLayers\" (0) differs"},
        {{marker, Int(SaveKeys::CurrentLvl, 0)}, nullptr},
        {{marker, {"SoundOn", VK::Float, 0, 1.0f, ""}}, "\"SoundOn\" holds an int, not a float"},
        {{marker, {"Speed", VK::Float, 0, 1.0f, ""}}, "\"Speed\" is not a key of the game"},
        {{marker, Int(SaveKeys::UpgrXP, 20001)}, "out of its range"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The rows have no name of their own, so a failure is traced by index, counted from 0 for
        // the empty store.
        SCOPED_TRACE(i);
        const std::string why = SaveSchema::CheckSaveEntries(cases[i].entries);
        if (!cases[i].says) {
            EXPECT_EQ(why, "");
        } else {
            EXPECT_NE(why.find(cases[i].says), std::string::npos) << why;
        }
    }
}

// The start-up check clamps to the same table: one place says what a key may hold.
TEST(SaveSchemaTest, TheStartUpCheckClampsToTheTable) {
    PrefsStore store;
    store.OpenInMemory();
    // Prefs is given the address of a local store, so the store must stay alive until it is taken
    // out again at the end.
    Prefs::Install(&store);
    // A value past a limit comes back as the nearest limit (25000 as the top level, 7 as 1, -3 as
    // 0), and one on the limit is left as it is. The last two rows are the exceptions.
    const struct {
        std::string_view key;
        int32_t planted, reads;
    } cases[] = {
        {SaveKeys::UpgrXP, 25000, SaveSchema::kMaxUpgradeLevel},
        {SaveKeys::UpgrGunMain, 20000, 20000},
        {SaveKeys::SoundOn, 7, 1},
        {SaveKeys::CurrentLvl, -3, 0},
        {SaveKeys::CurrentXP, INT32_MAX, INT32_MAX},
        {SaveKeys::StartSetting, 5, 5},  // left to the wipe
        {SaveKeys::MiningOn, 2, 0},      // only 1 means a stamp waits: nothing is paid
    };
    // Everything is planted before the single check, so one pass has to put all the keys right.
    for (const auto& c : cases) Prefs::SetInt(c.key, c.planted);
    CheckSavedValues();
    for (const auto& c : cases) EXPECT_EQ(Prefs::GetInt(c.key), c.reads) << c.key;
    // EXPECT does not leave the test, so this runs even after a mismatch. An ASSERT above could
    // return early and leave Prefs pointing at a destroyed store.
    Prefs::Install(nullptr);
}

}  // namespace
}  // namespace rb::game
