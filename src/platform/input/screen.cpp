/*
 * Keeps the pixel size and the edge insets in one shared state that every getter reads afresh.
 * SetSize signals a change in two ways: version for caches that poll, Resized for listeners.
 * Insets are stored apart from the size and fitted to it on each read of safeArea, so the two
 * setters work in either order.
 */
#include "platform/input/screen.h"

#include "platform/core/statics.h"

namespace rb::Screen {
namespace {
struct State {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    uint32_t version = 1;
    float insetLeft = 0, insetBottom = 0, insetRight = 0, insetTop = 0;
};
StaticValue<State> g_state{State{}};
StaticEvent<> g_resized;
}  // namespace

int width() { return g_state.Get().width; }
int height() { return g_state.Get().height; }
float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
uint32_t version() { return g_state.Get().version; }
Event<>& Resized() { return g_resized; }

SafeArea safeArea() {
    const State& s = g_state.Get();
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const float x = s.insetLeft < w ? s.insetLeft : w, y = s.insetBottom < h ? s.insetBottom : h;
    // Left and bottom win when insets overlap: at width 1080 with left 700 and right 500, the
    // right edge 580 is raised to 700, giving width 0 instead of -120.
    const float right = w - s.insetRight > x ? w - s.insetRight : x, top = h - s.insetTop > y ? h - s.insetTop : y;
    return {x, y, right - x, top - y};
}

void SetSafeAreaInsets(float left, float bottom, float right, float top) {
    // NaN fails the comparison and lands on 0 like a negative inset.
    auto clean = [](float v) { return v > 0 ? v : 0.0f; };
    State& s = g_state.Get();
    s.insetLeft = clean(left);
    s.insetBottom = clean(bottom);
    s.insetRight = clean(right);
    s.insetTop = clean(top);
}

void SetSize(int w, int h) {
    State& s = g_state.Get();
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (w == s.width && h == s.height) return;
    s.width = w;
    s.height = h;
    ++s.version;
    // Raised last, so a listener already reads the new size and version.
    g_resized.Raise();
}

}  // namespace rb::Screen
