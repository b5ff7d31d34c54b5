#pragma once
// The host objects of the two analytics SDKs, made from their templates at start-up.
//
// AnalyticsHost carries the SDK that receives the game's events. When it wakes and no sink is
// installed yet, it opens the desktop log (events.jsonl in the launch's data folder) and installs
// it for as long as the host lives; a test that installed its own sink first keeps it. With no
// data folder (tests) it installs nothing and events are dropped.
//
// SecondaryAnalyticsHost carries the second SDK, which is only initialised and receives nothing.
//
// Each has a static on-scene flag (reset at every launch) so start-up creates each host once.
#include <memory>

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/statics.h"

namespace rb {

class JsonlAnalyticsSink;

class AnalyticsHost : public Component {
public:
    static constexpr const char* kObjectName = "AnalyticsHost";
    // Set when a host has woken.
    static inline StaticValue<bool> onScene{false};
    static const Template& HostTemplate();

    ~AnalyticsHost() override;
    void Awake() override;

    // The log this host opened and installed, or nullptr.
    JsonlAnalyticsSink* ownSink() const { return sink_.get(); }

private:
    std::unique_ptr<JsonlAnalyticsSink> sink_;
};

class SecondaryAnalyticsHost : public Component {
public:
    static constexpr const char* kObjectName = "SecondaryAnalyticsHost";
    // Set by start-up right after it created the host.
    static inline StaticValue<bool> onScene{false};
    static inline StaticValue<bool> initialized{false};
    static const Template& HostTemplate();

    static void Initialize() { initialized = true; }
};

}  // namespace rb
