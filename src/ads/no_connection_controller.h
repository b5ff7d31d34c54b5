#pragma once
// NoConnectionController: the window that says a video needs a connection. The broker opens it
// when a video is asked for offline; its close button calls CloseWindow. It pops in (the panel
// from 0.85 to 1.07 to 1, the fade group to opaque) and fades out. Input is off while it
// animates. A scene singleton; it hides itself when first activated.
#include <cstdint>

#include "frame/mono_singleton.h"
#include "platform/core/event.h"
#include "platform/core/object.h"

namespace rb {
class CanvasGroup;
}

namespace rb::game {

class NoConnectionController : public MonoSingleton<NoConnectionController> {
public:
    static constexpr const char* kName = "NoConnectionController";

    // true when the window opens, false when it closes.
    static inline StaticEvent<bool> NoConnectionOpen;

    // --- scene values ---
    Ref<CanvasGroup> FadeWindow;
    Ref<GameObject> ToAnimateWindow;

    void OpenWindow();
    void CloseWindow();

    // Times the window opened since the launch.
    int64_t opened() const { return opened_; }

    void Awake() override;

private:
    static void SetTouch(bool on);
    int64_t opened_ = 0;
};

}  // namespace rb::game
