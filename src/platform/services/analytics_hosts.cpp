/*
 * Builds the two host objects and ties the event log's lifetime to the first: Awake opens and
 * installs the sink, the destructor uninstalls it.
 */
#include "platform/services/analytics_hosts.h"

#include "platform/core/game_object.h"
#include "platform/services/jsonl_analytics_sink.h"
#include "platform/services/launch_options.h"
#include "platform/services/services.h"

namespace rb {

const Template& AnalyticsHost::HostTemplate() {
    static const Template t{kObjectName, [](Scene& s) {
                                GameObject* go = s.CreateObject(kObjectName);
                                go->AddComponent<AnalyticsHost>();
                                return go;
                            }};
    return t;
}

// A sink that someone else installed later stays, since only this host's own pointer is cleared.
AnalyticsHost::~AnalyticsHost() {
    // The destructor, not OnDestroy: a scene torn down with its engine runs no hooks, and the
    // installed pointer must not outlive the sink.
    if (sink_ && &Services::analytics() == sink_.get()) Services::SetAnalytics(nullptr);
}

void AnalyticsHost::Awake() {
    // Set before the early returns, so it tells that a host woke, not that a sink was installed.
    onScene = true;
    if (Services::HasAnalytics()) return;
    const auto& dir = LaunchOptions::Current().dataDir;
    if (dir.empty()) return;
    sink_ = std::make_unique<JsonlAnalyticsSink>(dir);
    // Services gets a plain pointer; sink_ keeps the ownership.
    Services::SetAnalytics(sink_.get());
}

const Template& SecondaryAnalyticsHost::HostTemplate() {
    static const Template t{kObjectName, [](Scene& s) {
                                GameObject* go = s.CreateObject(kObjectName);
                                go->AddComponent<SecondaryAnalyticsHost>();
                                return go;
                            }};
    return t;
}

}  // namespace rb
