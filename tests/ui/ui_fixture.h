#pragma once
// A small interface scene for the UI tests: a 540 x 960 screen (half the 1080 x 1920 reference,
// so one canvas unit is half a pixel), one screen canvas with a ray caster, and the
// "EventSystem" object. Helpers make boxes by canvas-centre coordinates and tap in pixels.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/input/scripted_touches.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace uitest {

constexpr float kDt = 1.0f / 60.0f;

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        rb::Screen::SetSize(540, 960);
        auto* c = rb::RectTransform::Create(engine.scene(), "Canvas");
        canvas = c->gameObject().AddComponent<rb::Canvas>();
        raycaster = c->gameObject().AddComponent<rb::GraphicRaycaster>();
        eventSystemObject = engine.scene().CreateObject("EventSystem");
        events = eventSystemObject->AddComponent<rb::EventSystem>();
    }

    rb::GameObject* root() { return &canvas->gameObject(); }

    // A point-anchored box centred at `center` (canvas units from the canvas centre).
    rb::RectTransform* Box(const char* name, rb::Vec2 center, rb::Vec2 size, rb::GameObject* parent = nullptr) {
        auto* rt = rb::RectTransform::Create(engine.scene(), name, parent ? parent : root());
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, center, size);
        return rt;
    }
    rb::Image* ImageBox(const char* name, rb::Vec2 center, rb::Vec2 size, rb::GameObject* parent = nullptr) {
        return Box(name, center, size, parent)->gameObject().AddComponent<rb::Image>();
    }
    // Canvas units (from the centre) to screen pixels on the 540 x 960 screen.
    static rb::Vec2 Px(rb::Vec2 canvasPoint) { return {270 + canvasPoint.x * 0.5f, 480 + canvasPoint.y * 0.5f}; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Plays a script to its end, then one more frame.
    void Play(rb::ScriptedTouches& s) {
        while (s.FeedFrame()) Step();
        Step();
    }
    void Tap(rb::Vec2 px) {
        rb::ScriptedTouches s;
        s.Tap(px);
        Play(s);
    }

    rb::Engine engine;
    rb::Canvas* canvas = nullptr;
    rb::GraphicRaycaster* raycaster = nullptr;
    rb::GameObject* eventSystemObject = nullptr;
    rb::EventSystem* events = nullptr;
};

}  // namespace uitest
