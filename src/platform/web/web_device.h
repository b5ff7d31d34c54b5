#pragma once
// WebDevice: the phone as a browser page sees it.
//   language      the launch's (the program maps navigator.languages to it)
//   clock         the browser's (Date), so time spent with the page hidden or closed counts as
//                 it does on a phone; a launch clock (clock=) shifts it by a fixed amount, set
//                 when the device is made: it then advances with the browser's clock, paused or
//                 not. AdvanceClock adds to that.
//   time zone     the browser's rules (Date.getTimezoneOffset)
//   vibration     navigator.vibrate, where the browser has it (one 200 ms pulse)
//   network       navigator.onLine and a real request to the site (page_device.js)
//   addresses     a new tab (http and https only; a relative address is the site's own)
//   back key      nothing: a page cannot send itself to the background
//   platform      Desktop: the game's few phone-maker branches (iPhone notches, Android-only
//                 objects) behave as in the desktop window, which is also a web page's case
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/device.h"

namespace rb::web {

// The browser's languages, most preferred first, comma-separated ("de-CH,de,en"); the program
// turns them into the launch's language (app::LanguageFromBrowser).
std::string BrowserLanguages();

class WebDevice final : public Device {
public:
    static constexpr int kVibrationMilliseconds = 200;

    WebDevice();

    DevicePlatform platform() const override { return DevicePlatform::Desktop; }
    std::string_view systemLanguage() const override;
    BinaryDate::TimePoint Now() const override;
    void AdvanceClock(BinaryDate::Ticks by) override;
    int32_t UtcOffsetSeconds(BinaryDate::TimePoint utc) const override;
    void Vibrate() override;
    bool IsNetworkReachable() const override;
    bool OpenUrl(std::string_view address) override;
    void MoveToBackground() override {}

    int vibrations() const { return vibrations_; }

private:
    int64_t offsetTicks_ = 0;  // the launch clock's shift, plus what AdvanceClock added
    int vibrations_ = 0;
};

}  // namespace rb::web
