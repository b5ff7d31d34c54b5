// Saved state: the first-run wipe, 64-bit values as text, and the binary date form.
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>

#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame_fixture.h"
#include "platform/services/binary_date.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace rb::game {
namespace {

using namespace std::chrono;
namespace bd = BinaryDate;

// A store on disk in a temporary folder, installed as the current one.
class SaveTest : public ::testing::Test {
protected:
    // A fatal failure inside SetUp makes the framework skip the test body, so no test runs against
    // a store that did not open.
    void SetUp() override { Open(); }
    // TearDown runs before the fixture's members are destroyed, so Prefs drops the pointer while
    // the store still exists.
    void TearDown() override { Prefs::Install(nullptr); }
    void Open() {
        // On failure this returns from Open at once, and the unopened store is not installed.
        ASSERT_TRUE(store.Open(dir.path()).ok());
        Prefs::Install(&store);
    }
    // What the file holds: a fresh store object on the same folder.
    void Reopen() {
        // Prefs lets go of the store before it closes, and Open installs it again once the folder
        // has been read.
        Prefs::Install(nullptr);
        store.Close();
        Open();
    }
    // Members are destroyed in reverse order, so the folder has to be declared before the store:
    // the store then goes first, while its folder is still there.
    frame_test::TempDir dir;
    PrefsStore store;
};

// The test does not call Save itself, so finding the marker after Reopen shows that
// SetStartSetting flushed it. The absent TotalMoney shows that a first start writes no default
// balance.
TEST_F(SaveTest, FirstStartMarksTheStoreAndFlushesIt) {
    SaveManager::SetStartSetting();
    Reopen();
    EXPECT_EQ(Prefs::GetInt(SaveKeys::StartSetting), 1);
    EXPECT_FALSE(Prefs::HasKey(SaveKeys::TotalMoney));
}

TEST_F(SaveTest, StoreWithoutTheMarkerIsWipedWhateverElseItHolds) {
    // The values 0 and 2 show that the marker has to be exactly 1. Being present is not enough.
    for (int marker : {-1, 0, 2}) {  // -1: the marker is missing
        SCOPED_TRACE(marker);
        // The previous pass left a store marked with 1, which would make this pass's store count
        // as started.
        Prefs::DeleteAll();
        if (marker >= 0) Prefs::SetInt(SaveKeys::StartSetting, marker);
        Prefs::SetString(SaveKeys::TotalMoney, "123456789012");
        Prefs::SetInt(SaveKeys::CurrentLvl, 9);
        Prefs::SetInt(SaveKeys::SoundOn, 0);
        Prefs::SetString("a key of an older build", "x");
        // The old keys are put on disk first. Their absence after Reopen then proves that the wipe
        // reached the file and not just the values in memory.
        ASSERT_TRUE(Prefs::Save());
        SaveManager::SetStartSetting();
        Reopen();
        EXPECT_EQ(Prefs::GetInt(SaveKeys::StartSetting), 1);
        EXPECT_FALSE(Prefs::HasKey(SaveKeys::TotalMoney));
        EXPECT_FALSE(Prefs::HasKey(SaveKeys::CurrentLvl));
        EXPECT_FALSE(Prefs::HasKey(SaveKeys::SoundOn));
        // This key is not in SaveKeys, so a wipe that went through the list of known keys would
        // leave it behind.
        EXPECT_FALSE(Prefs::HasKey("a key of an older build"));
    }
}

TEST_F(SaveTest, MarkedStoreIsLeftAlone) {
    Prefs::SetInt(SaveKeys::StartSetting, 1);
    Prefs::SetString(SaveKeys::TotalMoney, "500");
    Prefs::SetInt(SaveKeys::SoundOn, 0);
    ASSERT_TRUE(Prefs::Save());
    // This change is made after the Save above on purpose. It keeps the store dirty, so a flush
    // inside SetStartSetting would show up in the last check.
    Prefs::SetInt(SaveKeys::CurrentXP, 3);  // not flushed yet
    SaveManager::SetStartSetting();
    EXPECT_EQ(Prefs::GetString(SaveKeys::TotalMoney), "500");
    EXPECT_EQ(Prefs::GetInt(SaveKeys::SoundOn), 0);
    // It did not flush either: the unsaved change is still only in memory.
    EXPECT_TRUE(store.HasUnsavedChanges());
}

// The parser is lenient about zeros ("-0" is 0, "007" is 7) but refuses other characters, a
// leading plus and surrounding blanks. A number one past either end of the 64-bit range gives
// nothing; it is not clamped or wrapped.
TEST(Int64TextTest, OnlyWholePlainDecimalTextInRangeIsAValue) {
    struct Case {
        const char* text;
        // The optional keeps a stored zero apart from text that cannot be read.
        std::optional<int64_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"-0", 0},
        {"42", 42},
        {"007", 7},
        {"-1500", -1500},
        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+5", std::nullopt},
        {" 5", std::nullopt},
        {"5 ", std::nullopt},
        {"5\n", std::nullopt},
        {"1,000", std::nullopt},
        {"1 000", std::nullopt},
        {"12abc", std::nullopt},
        {"0x10", std::nullopt},
        {"1e3", std::nullopt},
        {"3.0", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SaveManager::ParseInt64(c.text), c.value);
    }
    // The explicit length makes the view three characters long, with a zero byte last. Code that
    // treated it as a C string would stop early and return 12, so this checks that the whole view
    // is consumed.
    EXPECT_EQ(SaveManager::ParseInt64(std::string_view("12\0", 3)), std::nullopt);
}

TEST_F(SaveTest, Int64KeysRoundTripAsDecimalTextAndBadTextReadsAsNothing) {
    // Both ends of the range are included because the negative end has no positive counterpart,
    // which breaks conversions that negate first.
    for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{1234567890123}, std::numeric_limits<int64_t>::max(),
                      std::numeric_limits<int64_t>::min()}) {
        SaveManager::SetInt64(SaveKeys::TotalMoney, v);
        EXPECT_EQ(Prefs::GetString(SaveKeys::TotalMoney), std::to_string(v));
        EXPECT_EQ(SaveManager::GetInt64(SaveKeys::TotalMoney), v);
    }
    // A missing key and unreadable text give the same empty result, and the caller picks the
    // default with value_or.
    EXPECT_EQ(SaveManager::GetInt64("absent"), std::nullopt);
    Prefs::SetString(SaveKeys::TotalMoney, "12 coins");
    // The balance of a bad text is 0, and the next save writes a good one over it.
    EXPECT_EQ(SaveManager::GetInt64(SaveKeys::TotalMoney).value_or(0), 0);
    SaveManager::SetInt64(SaveKeys::TotalMoney, 77);
    EXPECT_EQ(SaveManager::GetInt64(SaveKeys::TotalMoney), 77);
}

TEST(BinaryDateTest, KnownInstantHasTheExpectedBinaryForm) {
    // 2026-01-01T00:00:00Z is 639028224000000000 ticks after 0001-01-01; bit 63 marks it local.
    const bd::TimePoint instant = time_point_cast<bd::Ticks>(sys_days{year{2026} / January / 1});
    const int64_t binary = bd::ToBinaryLocal(instant);
    EXPECT_EQ(binary, -8584343812854775808LL);
    // Seen as unsigned, the value is the tick count with the top bit added. Seen as signed, it is
    // 639028224000000000 - 2^63 = -8584343812854775808, the number checked above.
    EXPECT_EQ(static_cast<uint64_t>(binary), 639028224000000000ULL | (1ULL << 63));
    const auto decoded = bd::Decode(binary);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->kind, bd::Kind::Local);
    EXPECT_EQ(decoded->ticks, 639028224000000000LL);
    EXPECT_EQ(bd::ToUtc(binary), instant);
    // The year-1 epoch itself, as the form counts it.
    EXPECT_EQ(bd::ToBinaryLocal(bd::TimePoint(bd::Ticks(-bd::kUnixEpochTicks))), std::numeric_limits<int64_t>::min());
}

// A tick is 100 nanoseconds, so the 123,456,700 ns sample is 1,234,567 whole ticks and must come
// back without rounding. The other samples are the Unix epoch and the two ends of the range.
TEST(BinaryDateTest, InstantsRoundTripToTheTick) {
    const bd::TimePoint samples[] = {
        bd::TimePoint(bd::Ticks(0)),
        time_point_cast<bd::Ticks>(sys_days{year{2026} / March / 29} + hours{1} + nanoseconds{123'456'700}),
        bd::TimePoint(bd::Ticks(-bd::kUnixEpochTicks)),                 // 0001-01-01
        bd::TimePoint(bd::Ticks(bd::kMaxTicks - bd::kUnixEpochTicks)),  // the last tick of 9999
    };
    for (const auto& t : samples) {
        const int64_t binary = bd::ToBinaryLocal(t);
        // Bit 63 is the sign bit, so a local stamp is negative even with zero ticks, where it is
        // the smallest int64.
        EXPECT_LT(binary, 0);
        EXPECT_EQ(bd::ToUtc(binary), t);
    }
}

// The top two bits hold the kind and the lower 62 the ticks. Bit 62 alone means UTC, neither bit
// means unspecified, and bit 63 means local whether or not bit 62 is set. Decoding must mask both
// bits off, or the tick comparison fails.
TEST(BinaryDateTest, KindsAndRangeOfForeignValues) {
    const int64_t ticks = 639028224000000000LL;
    const auto utcKind = bd::Decode(ticks | (1LL << 62));
    ASSERT_TRUE(utcKind);
    EXPECT_EQ(utcKind->kind, bd::Kind::Utc);
    EXPECT_EQ(utcKind->ticks, ticks);
    EXPECT_EQ(bd::Decode(ticks)->kind, bd::Kind::Unspecified);
    // Local in the repeated hour: both top bits set; the ticks are still UTC.
    const auto ambiguous = bd::Decode(static_cast<int64_t>(static_cast<uint64_t>(ticks) | (3ULL << 62)));
    ASSERT_TRUE(ambiguous);
    EXPECT_EQ(ambiguous->kind, bd::Kind::Local);
    EXPECT_EQ(ambiguous->ticks, ticks);
    // Tick counts beyond 9999-12-31 are not dates.
    EXPECT_FALSE(bd::ToUtc(bd::kMaxTicks + 1));
    // The lower 62 bits are 4611686018427387903, which is beyond kMaxTicks, so -1 is refused for
    // its range and not for its kind.
    EXPECT_FALSE(bd::ToUtc(-1));  // all ticks bits set
    // Instants beyond the form clamp to its ends instead of wrapping.
    EXPECT_EQ(bd::Decode(bd::ToBinaryLocal(bd::TimePoint(bd::Ticks(std::numeric_limits<int64_t>::max()))))->ticks,
              bd::kMaxTicks);
    EXPECT_EQ(bd::Decode(bd::ToBinaryLocal(bd::TimePoint(bd::Ticks(std::numeric_limits<int64_t>::min()))))->ticks, 0);
}

// The offset is in seconds and is added to the instant: 3 * 3600 moves it three hours ahead, and
// -34200 moves it nine and a half hours back. The result has the same type as a UTC instant, so
// callers must keep track of which one they hold.
TEST(BinaryDateTest, LocalTimeIsUtcPlusTheDevicesOffset) {
    const bd::TimePoint utc = time_point_cast<bd::Ticks>(sys_days{year{2026} / January / 1});
    EXPECT_EQ(bd::ToLocal(utc, 3 * 3600) - utc, hours{3});
    EXPECT_EQ(bd::ToLocal(utc, -(9 * 3600 + 1800)) - utc, -(hours{9} + minutes{30}));
    // Elapsed time between two stamps read in one zone is the true elapsed time.
    const bd::TimePoint later = utc + hours{5};
    EXPECT_EQ(bd::ToLocal(later, 7200) - bd::ToLocal(utc, 7200), hours{5});
}

// SetDate stores the local binary form as decimal text, and GetDate undoes both steps. A stamp can
// therefore fail at either one, and both failures give an empty result.
TEST_F(SaveTest, AwayStampIsStoredAsNegativeTextAndBadStampsReadAsNothing) {
    const bd::TimePoint instant = time_point_cast<bd::Ticks>(sys_days{year{2026} / January / 1});
    SaveManager::SetDate(SaveKeys::TimeStartMining, instant);
    EXPECT_EQ(Prefs::GetString(SaveKeys::TimeStartMining), "-8584343812854775808");
    EXPECT_EQ(SaveManager::GetDate(SaveKeys::TimeStartMining), instant);
    ASSERT_TRUE(Prefs::Save());
    Reopen();
    EXPECT_EQ(SaveManager::GetDate(SaveKeys::TimeStartMining), instant);

    // The first five texts fail as numbers. "-1" parses well and fails later, because its tick
    // bits lie beyond year 9999.
    for (const char* bad : {"", "yesterday", "-8584343812854775808x", "1.5", "99999999999999999999", "-1"}) {
        SCOPED_TRACE(bad);
        Prefs::SetString(SaveKeys::TimeStartMining, bad);
        EXPECT_EQ(SaveManager::GetDate(SaveKeys::TimeStartMining), std::nullopt);
    }
}

}  // namespace
}  // namespace rb::game
