#include "platform/input/screen.h"

#include "platform/core/statics.h"

namespace rb::Screen {
namespace {
struct State {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    uint32_t version = 1;
};
StaticValue<State> g_state{State{}};
StaticEvent<> g_resized;
}  // namespace

int width() { return g_state.Get().width; }
int height() { return g_state.Get().height; }
float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }
uint32_t version() { return g_state.Get().version; }
Event<>& Resized() { return g_resized; }

void SetSize(int w, int h) {
    State& s = g_state.Get();
    if (w < 1) w = 1;
    if (h < 1) h = 1;
    if (w == s.width && h == s.height) return;
    s.width = w;
    s.height = h;
    ++s.version;
    g_resized.Raise();
}

}  // namespace rb::Screen
