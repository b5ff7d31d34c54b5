// Interface rectangles: anchors, pivots, offsets and the canvas's screen fitting.
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace {

using rb::Rect;
using rb::RectTransform;
using rb::Vec2;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-2);
    EXPECT_NEAR(got.y, want.y, 1e-2);
    EXPECT_NEAR(got.width, want.width, 1e-2);
    EXPECT_NEAR(got.height, want.height, 1e-2);
}

struct Layout {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect onPhone;  // canvas units on the 540 x 960 screen (canvas 1080 x 1920, centred)
    Rect onTall;   // canvas units on a 1080 x 2340 screen, matched by width (canvas 1080 x 2340)
};

// Canvas units have their origin at the canvas centre: x in [-540, 540], y in [-960, 960] on the
// phone and y in [-1170, 1170] on the tall screen.
const Layout kLayouts[] = {
    {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
     {-100, -50, 200, 100}, {-100, -50, 200, 100}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {100, 50},
     {420, 880, 100, 50}, {420, 1090, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 300},
     {-540, -960, 300, 300}, {-540, -1170, 300, 300}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60},
     {-530, -940, 1040, 1860}, {-530, -1150, 1040, 2280}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-100, 200},
     {-490, 760, 980, 200}, {-490, 970, 980, 200}},
};

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, AnchorsPlaceRectsOnTheCanvasAndKeepThemWhenTheScreenChanges) {
    std::vector<RectTransform*> rts;
    for (const Layout& l : kLayouts) {
        auto* rt = RectTransform::Create(engine.scene(), l.name, root());
        rt->SetAnchors(l.anchorMin, l.anchorMax);
        rt->SetPivot(l.pivot);
        rt->SetSizeDelta(l.sizeDelta);
        rt->SetAnchoredPosition(l.anchoredPosition);
        rts.push_back(rt);
    }
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    for (std::size_t i = 0; i < rts.size(); ++i) {
        SCOPED_TRACE(kLayouts[i].name);
        ExpectRect(rts[i]->RectInCanvas(), kLayouts[i].onPhone);
        // On screen: canvas centre at (270, 480), half a pixel per unit.
        const Rect c = kLayouts[i].onPhone;
        ExpectRect(rts[i]->ScreenRect(), {270 + c.x / 2, 480 + c.y / 2, c.width / 2, c.height / 2});
    }

    rb::Screen::SetSize(1080, 2340);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    for (std::size_t i = 0; i < rts.size(); ++i) {
        SCOPED_TRACE(kLayouts[i].name);
        ExpectRect(rts[i]->RectInCanvas(), kLayouts[i].onTall);
        EXPECT_EQ(rts[i]->anchoredPosition(), kLayouts[i].anchoredPosition);
        EXPECT_EQ(rts[i]->sizeDelta(), kLayouts[i].sizeDelta);
    }
}

TEST_F(RectTransformTest, ScaleFactorBlendsWidthAndHeight) {
    struct Case { int w, h; float match; float scale; };
    const Case cases[] = {
        {540, 960, 0, 0.5f},   {540, 960, 1, 0.5f},     // same shape as the reference
        {1080, 2340, 0, 1.0f}, {1080, 2340, 1, 2340.0f / 1920.0f},
        {720, 1920, 0.5f, std::sqrt((720.0f / 1080.0f) * 1.0f)},  // geometric blend
    };
    for (const Case& c : cases) {
        rb::Screen::SetSize(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << c.w << "x" << c.h << " match " << c.match;
        const Vec2 size = canvas->rectTransform()->size();
        EXPECT_NEAR(size.x * c.scale, static_cast<float>(c.w), 1e-2);
        EXPECT_NEAR(size.y * c.scale, static_cast<float>(c.h), 1e-2);
    }
}

TEST_F(RectTransformTest, ResizingAParentCarriesItsSubtree) {
    // A panel with a stretched frame inside, and a close button pinned to the frame's top-right.
    auto* panel = Box("panel", {0, 0}, {400, 600});
    auto* frame = RectTransform::Create(engine.scene(), "frame", &panel->gameObject());
    frame->Stretch({10, 10}, {10, 10});
    auto* close = RectTransform::Create(engine.scene(), "close", &frame->gameObject());
    close->Place({1, 1}, {1, 1}, {-5, -5}, {50, 50});
    ExpectRect(close->RectInCanvas(), {135, 235, 50, 50});

    panel->SetSizeDelta({600, 800});
    ExpectRect(frame->RectInCanvas(), {-290, -390, 580, 780});
    ExpectRect(close->RectInCanvas(), {235, 335, 50, 50});

    // Moving the pivot keeps the anchored position, so the panel shifts; children go with it.
    panel->SetPivot({0, 0});
    ExpectRect(panel->RectInCanvas(), {0, 0, 600, 800});
    ExpectRect(close->RectInCanvas(), {535, 735, 50, 50});
}

TEST_F(RectTransformTest, OffsetsAndLocalPositionAgree) {
    auto* rt = RectTransform::Create(engine.scene(), "bar", root());
    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetPivot({0.5f, 0});
    rt->SetOffsetMin({20, 100});
    rt->SetOffsetMax({-20, 250});
    EXPECT_EQ(rt->offsetMin(), Vec2(20, 100));
    EXPECT_EQ(rt->offsetMax(), Vec2(-20, 250));
    ExpectRect(rt->RectInCanvas(), {-520, -860, 1040, 150});

    // A tween or a script moving the object moves the rectangle: position is the one truth.
    const rb::Vec3 lp = rt->gameObject().localPosition();
    rt->gameObject().SetLocalPosition({lp.x + 30, lp.y, 0});
    EXPECT_EQ(rt->anchoredPosition(), Vec2(30, 100));
    ExpectRect(rt->RectInCanvas(), {-490, -860, 1040, 150});
}

TEST_F(RectTransformTest, ScaleAndRotationShowInTheScreenRect) {
    auto* rt = Box("icon", {100, 0}, {200, 100});
    rt->gameObject().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(rt->ScreenRect(), {270 + 50 - 25, 480 - 12.5f, 50, 25});
    rt->gameObject().SetLocalRotation(90);
    ExpectRect(rt->ScreenRect(), {320 - 12.5f, 480 - 25, 25, 50});
    EXPECT_TRUE(rt->ContainsScreenPoint({320, 500}));
    EXPECT_FALSE(rt->ContainsScreenPoint({340, 480}));
}

TEST_F(RectTransformTest, WorldCanvasMapsThroughItsCamera) {
    auto* w = RectTransform::Create(engine.scene(), "World");
    auto* wc = w->gameObject().AddComponent<rb::Canvas>();
    wc->SetRenderMode(rb::RenderMode::WorldSpace);
    w->SetSizeDelta({10, 20});
    w->gameObject().SetPosition({3, 0, 0});
    // An orthographic camera at the origin, 48 px per world unit on the 540 x 960 screen.
    wc->SetWorldCamera([] { return rb::Affine2{48, 0, 0, 48, 270, 480, 0}; });
    auto* icon = RectTransform::Create(engine.scene(), "icon", &w->gameObject());
    icon->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {1, 2}, {2, 2});
    EXPECT_EQ(w->size(), Vec2(10, 20));  // a world canvas keeps the size the scene gave it
    ExpectRect(icon->ScreenRect(), {270 + 48 * 3, 480 + 48 * 1, 96, 96});
    ExpectRect(icon->RectInCanvas(), {0, 1, 2, 2});
}

}  // namespace
