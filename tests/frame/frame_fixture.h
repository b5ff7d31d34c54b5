#pragma once
// Shared by the frame tests: a headless engine with the saved state, the services and the audio
// backend replaced by fakes that the test can read, all put back when the test ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/services/local_advertising_sdk.h"
#include "platform/services/device.h"
#include "platform/services/fake_analytics_sink.h"
#include "platform/services/services.h"
#include "platform/services/social.h"
#include "platform/store/prefs.h"
#include "platform/store/prefs_store.h"

namespace rb::frame_test {

namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        char tmpl[] = "/tmp/rockbeam-frame-XXXXXX";
        if (mkdtemp(tmpl)) path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Collects warnings and errors written to the engine log while it lives.
class LogCapture {
public:
    LogCapture() {
        old_ = Log::SetSink([this](LogLevel level, std::string_view m) {
            if (level != LogLevel::Info) lines.emplace_back(m);
        });
    }
    ~LogCapture() { Log::SetSink(std::move(old_)); }
    std::vector<std::string> lines;

private:
    Log::Sink old_;
};

// The services of one test. Constructed before the engine, so it outlives the scene.
struct FakeServices {
    FakeServices() {
        oldDevice = Services::SetDevice(&device);
        oldAnalytics = Services::SetAnalytics(&analytics);
        oldSocial = Services::SetSocial(&social);
        oldAds = Services::SetAdvertising(&ads);
        oldAudio = Audio::SetBackend(&audio);
        store.OpenInMemory();
        Prefs::Install(&store);
    }
    ~FakeServices() {
        Prefs::Install(nullptr);
        Audio::SetBackend(oldAudio);
        Services::SetAdvertising(oldAds);
        Services::SetSocial(oldSocial);
        Services::SetAnalytics(oldAnalytics);
        Services::SetDevice(oldDevice);
    }

    FakeDevice device;
    FakeAnalyticsSink analytics;
    LocalSocialSdk social;
    LocalAdvertisingSdk ads;
    SilentAudioBackend audio;
    PrefsStore store;

    Device* oldDevice = nullptr;
    AnalyticsSink* oldAnalytics = nullptr;
    SocialSdk* oldSocial = nullptr;
    AdvertisingSdk* oldAds = nullptr;
    AudioBackend* oldAudio = nullptr;
};

class FrameTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine->Step(kDt);
    }
    // Ends this launch and starts the next one in the same process, on the same store.
    void Relaunch() {
        engine.reset();
        engine = std::make_unique<Engine>();
    }
    Scene& scene() { return engine->scene(); }

    FakeServices services;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
};

}  // namespace rb::frame_test
