// The desktop device's clock and time zone, the advertising key's shape, and the service slots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/services/advertising.h"
#include "platform/services/device.h"
#include "platform/services/launch_options.h"
#include "platform/services/services.h"

namespace rb {
namespace {

using namespace std::chrono;

// Sets TZ for the test and puts the old value back.
class ZoneScope {
public:
    explicit ZoneScope(const char* tz) {
        // The value is copied into a string before setenv runs, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = getenv("TZ")) old_ = old;
        setenv("TZ", tz, 1);
        // The C library keeps zone rules it has already parsed, so they are loaded again after
        // each change of TZ, here and in the destructor.
        tzset();
    }
    ~ZoneScope() {
        if (old_) setenv("TZ", old_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Midnight UTC at the start of the day; going from whole days to the finer ticks loses nothing.
BinaryDate::TimePoint At(year_month_day day) { return time_point_cast<BinaryDate::Ticks>(sys_days{day}); }

TEST(DesktopDeviceTest, OffsetFollowsTheZoneRulesAtTheInstantAsked) {
    DesktopDevice device;
    {
        // POSIX zone strings count hours west of Greenwich as positive, so -5:30 lies east and the
        // offset is +19800 s.
        ZoneScope zone("IST-5:30");  // no summer time
        EXPECT_EQ(device.UtcOffsetSeconds(At(year{2026} / January / 1)), 5 * 3600 + 1800);
    }
    {
        // Summer time runs from the second Sunday of March to the first Sunday of November:
        // January 15 gives -18000 s, July 15 gives -14400 s.
        ZoneScope zone("EST5EDT,M3.2.0,M11.1.0");
        EXPECT_EQ(device.UtcOffsetSeconds(At(year{2026} / January / 15)), -5 * 3600);
        EXPECT_EQ(device.UtcOffsetSeconds(At(year{2026} / July / 15)), -4 * 3600);
        // The far ends of the stored date form are answered without overflowing.
        const int32_t far = device.UtcOffsetSeconds(BinaryDate::TimePoint(BinaryDate::Ticks(BinaryDate::kMaxTicks - BinaryDate::kUnixEpochTicks)));
        EXPECT_LE(far < 0 ? -far : far, 24 * 3600);
    }
}

int g_reads = 0;
bool CountedRead() {
    ++g_reads;
    return true;
}

// Headless, an answer about the connection lasts 1.5 game seconds, however fast the frames are
// stepped (the window's wall-clock second would span thousands of game seconds).
TEST(DesktopDeviceTest, HeadlessReachabilityIsAtMostOneAndAHalfGameSecondsOld) {
    LaunchOptions options;
    options.headless = true;
    LaunchOptions::Scope scope(options);
    DesktopDevice device;
    device.SetReachabilityReader(&CountedRead);
    g_reads = 0;
    {
        Engine engine;
        EXPECT_TRUE(device.IsNetworkReachable());
        EXPECT_EQ(g_reads, 1);
        for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60);  // 1 s
        device.IsNetworkReachable();
        EXPECT_EQ(g_reads, 1) << "1 s old: still good";
        for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);  // 1.5 s
        device.IsNetworkReachable();
        EXPECT_EQ(g_reads, 2) << "1.5 s old: asked again";
        for (int i = 0; i < 600; ++i) {
            engine.Step(1.0f / 60);
            device.IsNetworkReachable();
        }
        EXPECT_GE(g_reads, 2 + 6) << "ten game seconds in well under a wall second: asked every 1.5 s";
        EXPECT_LE(g_reads, 2 + 7);
    }
    Engine next;  // a new run's clock starts again at 0: the old answer is not reused
    const int before = g_reads;
    device.IsNetworkReachable();
    EXPECT_EQ(g_reads, before + 1);
}

TEST(DesktopDeviceTest, IsNoPhoneAndSpeaksTheLaunchLanguage) {
    DesktopDevice device;
    EXPECT_EQ(device.platform(), DevicePlatform::Desktop);
    LaunchOptions options;
    options.language = "Russian";
    // The device was built before this scope, so the language has to be looked up when it is asked
    // for.
    LaunchOptions::Scope scope(options);
    EXPECT_EQ(device.systemLanguage(), "Russian");
    const auto now = system_clock::now();
    EXPECT_LT(abs(duration_cast<seconds>(device.Now() - now).count()), 5);
}

TEST(AdvertisingKeyTest, EightySixLettersDigitsDashesOrUnderscores) {
    const std::string good(86, 'a');
    EXPECT_TRUE(IsWellFormedAdvertisingSdkKey(good));
    EXPECT_TRUE(IsWellFormedAdvertisingSdkKey(kDesktopAdvertisingSdkKey));
    EXPECT_TRUE(IsWellFormedAdvertisingSdkKey(std::string(43, '-') + std::string(43, '_')));
    EXPECT_FALSE(IsWellFormedAdvertisingSdkKey(std::string(85, 'a')));
    EXPECT_FALSE(IsWellFormedAdvertisingSdkKey(std::string(87, 'a')));
    EXPECT_FALSE(IsWellFormedAdvertisingSdkKey(""));
    // One bad character at index 40 keeps the length at 86, so only the character rule can reject
    // the key. The NUL also shows that the check does not stop at the end of a C string.
    for (char bad : {' ', '.', '+', '/', '=', '\0', '\xC3'}) {
        std::string key = good;
        key[40] = bad;
        EXPECT_FALSE(IsWellFormedAdvertisingSdkKey(key)) << static_cast<int>(bad);
    }
}

TEST(ServicesTest, InstalledServiceIsCurrentUntilReplacedThenTheDefaultReturns) {
    Device& builtIn = Services::device();
    FakeDevice fake;
    EXPECT_EQ(Services::SetDevice(&fake), nullptr);
    EXPECT_EQ(&Services::device(), &fake);
    // SetDevice hands back the device installed before, or null for the built-in one. The fake is
    // a local, so it has to be taken out before the test ends.
    EXPECT_EQ(Services::SetDevice(nullptr), &fake);
    EXPECT_EQ(&Services::device(), &builtIn);
}

}  // namespace
}  // namespace rb
