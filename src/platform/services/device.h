#pragma once
// Device: what the game asks of the phone it runs on, the desktop stand-in for it, and a
// scriptable fake for tests.
//
// The current device is reached through Services::device() (services.h). Main thread only.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/binary_date.h"

namespace rb {

enum class DevicePlatform : uint8_t { Desktop, Android, IPhone };

// How eagerly the platform loads in the background while the game plays.
enum class LoadingPriority : uint8_t { Low, BelowNormal, Normal, High };

class Device {
public:
    using Clock = std::chrono::system_clock;

    virtual ~Device() = default;

    virtual DevicePlatform platform() const = 0;
    // The system language as an English name ("English", "Russian", ...).
    virtual std::string_view systemLanguage() const = 0;

    // The current instant (UTC) on the device's clock, in the stored date form's 100-ns ticks
    // (which hold any date from year 1 to 9999; a nanosecond clock ends in 2262).
    virtual BinaryDate::TimePoint Now() const = 0;
    // Moves the device's clock forward (or back, for a negative step): the time a phone spends
    // with the game in the background. Saturates at the ends of the tick range.
    virtual void AdvanceClock(BinaryDate::Ticks by) = 0;
    // Seconds to add to a UTC instant to get the local clock time at that instant, by the time
    // zone rules the device follows now (so a stamp taken before a move reads in the new zone).
    // Takes the tick form, which holds any stored date (a nanosecond clock ends in 2262).
    virtual int32_t UtcOffsetSeconds(BinaryDate::TimePoint utc) const = 0;

    // One vibration with the platform's default pattern.
    virtual void Vibrate() = 0;
    virtual bool IsNetworkReachable() const = 0;
    // Opens an address in the browser, without waiting for it. False when nothing could be
    // started (the desktop also refuses an empty address, one starting with '-' or holding a NUL).
    virtual bool OpenUrl(std::string_view address) = 0;
    // Sends the application to the background (the phone's back key does this).
    virtual void MoveToBackground() = 0;

    // Frame pacing and loading: the device keeps them; the window backend reads them.
    virtual void SetVSyncCount(int count) { vSyncCount_ = count; }
    int vSyncCount() const { return vSyncCount_; }
    virtual void SetBackgroundLoadingPriority(LoadingPriority p) { loadingPriority_ = p; }
    LoadingPriority backgroundLoadingPriority() const { return loadingPriority_; }

private:
    int vSyncCount_ = 1;
    LoadingPriority loadingPriority_ = LoadingPriority::Normal;
};

// The desktop: not a phone, so it has no vibrator and no back key of its own. The language is
// the one the program was launched with (LaunchOptions); the time zone is the system's; network
// reachability is the machine's own (network_reachability.h). The clock is the system's, unless
// the launch set one (LaunchOptions::clock, --clock): then it starts there and advances with the
// current engine's game clock, so a run sees the same dates whatever the speed it is stepped
// at. AdvanceClock adds to either; what it added is forgotten when a new engine starts. Sending
// the game to the background is left to the window backend, or the headless runner, which
// installs a handler for it.
class DesktopDevice final : public Device {
public:
    using Handler = void (*)();

    DevicePlatform platform() const override { return DevicePlatform::Desktop; }
    std::string_view systemLanguage() const override;
    BinaryDate::TimePoint Now() const override;
    void AdvanceClock(BinaryDate::Ticks by) override;
    int32_t UtcOffsetSeconds(BinaryDate::TimePoint utc) const override;
    void Vibrate() override { ++vibrations_; }
    bool IsNetworkReachable() const override;
    bool OpenUrl(std::string_view address) override;
    void MoveToBackground() override;

    ~DesktopDevice() override;

    // Openers started and not yet collected.
    std::size_t pendingOpeners() const { return openers_.size(); }
    void SetMoveToBackgroundHandler(Handler h) { moveToBackground_ = h; }
    // Vibrations asked for (a desktop cannot vibrate; the count shows that the gate let one through).
    int vibrations() const { return vibrations_; }

    // How the machine's reachability is read (ReadNetworkReachable); tests count the reads.
    using ReachabilityReader = bool (*)();
    void SetReachabilityReader(ReachabilityReader reader) { readReachable_ = reader; }

    // The machine is asked at most once a wall-clock second in the window (each answer is a
    // dump of every interface). A headless run steps its clock thousands of times faster than
    // the wall's, so there an answer lasts at most 1.5 game seconds instead: a run sees a change
    // of the connection as a player would, whatever the speed it is stepped at.
    static constexpr double kReachabilityMaxAgeSeconds = 1.0;
    static constexpr double kHeadlessReachabilityMaxAgeSeconds = 1.5;

private:
    void ReapOpeners();

    ReachabilityReader readReachable_ = nullptr;
    mutable bool reachable_ = false;
    mutable double reachableAt_ = -1e9;       // steady-clock seconds of the last answer
    mutable double reachableAtGame_ = -1e9;   // headless: game seconds of the last answer...
    mutable const void* reachableEngine_ = nullptr;  // ...on this engine's clock

    int vibrations_ = 0;
    Handler moveToBackground_ = nullptr;
    std::vector<int> openers_;  // process ids of started openers
};

// A device a test scripts: every answer is a field, every request is counted.
class FakeDevice final : public Device {
public:
    DevicePlatform platformValue = DevicePlatform::Desktop;
    std::string language = "English";
    BinaryDate::TimePoint now{};
    // The zone: utcOffsetSeconds, and from offsetChangesAt on (when set) utcOffsetAfterChange,
    // as at a change of summer time.
    int32_t utcOffsetSeconds = 0;
    std::optional<BinaryDate::TimePoint> offsetChangesAt;
    int32_t utcOffsetAfterChange = 0;
    bool networkReachable = true;
    bool openUrlResult = true;

    int vibrations = 0;
    int backgroundRequests = 0;
    std::string lastUrl;

    DevicePlatform platform() const override { return platformValue; }
    std::string_view systemLanguage() const override { return language; }
    BinaryDate::TimePoint Now() const override { return now; }
    void AdvanceClock(BinaryDate::Ticks by) override { now += by; }
    int32_t UtcOffsetSeconds(BinaryDate::TimePoint utc) const override {
        return offsetChangesAt && utc >= *offsetChangesAt ? utcOffsetAfterChange : utcOffsetSeconds;
    }
    void Vibrate() override { ++vibrations; }
    bool IsNetworkReachable() const override { return networkReachable; }
    bool OpenUrl(std::string_view address) override {
        lastUrl.assign(address);
        return openUrlResult;
    }
    void MoveToBackground() override { ++backgroundRequests; }
};

}  // namespace rb
