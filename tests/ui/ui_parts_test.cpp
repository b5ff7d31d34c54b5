// The canvas walk keeps each object's list of interface parts between walks; what is drawn and
// hit must still follow every change to them: parts added, destroyed or switched off, groups
// added later, objects with more parts than the list holds, and objects with no rectangle.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"
#include "ui_fixture.h"

namespace {

class UiPartsTest : public uitest::UiFixture {
protected:
    struct Drawn {
        const rb::Graphic* graphic;
        float alpha;
        bool clipped;
        bool operator==(const Drawn&) const = default;
    };
    std::vector<Drawn> Draw() {
        items.clear();
        rb::CollectDrawItems(*canvas, items);
        std::vector<Drawn> out;
        for (const rb::UiDrawItem& it : items) out.push_back({it.graphic, it.color.a, it.clipped});
        return out;
    }
    bool Hit(rb::Vec2 canvasPoint, const rb::Graphic* g) {
        hits.clear();
        raycaster->Raycast(Px(canvasPoint), hits);
        return !hits.empty() && hits.front().graphic == g;
    }
    std::vector<rb::UiDrawItem> items;
    std::vector<rb::RaycastResult> hits;
};

TEST_F(UiPartsTest, DrawingAndHitsFollowPartsChangedAfterTheFirstWalk) {
    auto* panel = Box("panel", {0, 0}, {400, 400});
    auto* back = panel->gameObject().AddComponent<rb::Image>();
    auto* icon = ImageBox("icon", {100, 0}, {100, 100}, &panel->gameObject());
    ASSERT_EQ(Draw(), (std::vector<Drawn>{{back, 1, false}, {icon, 1, false}}));
    ASSERT_TRUE(Hit({100, 0}, icon));

    rb::Text* label = nullptr;
    rb::CanvasGroup* group = nullptr;
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<std::vector<Drawn>()> drawn;
        bool iconHit;  // is the icon the top hit at its centre
    };
    const Change changes[] = {
        {"a label added on the panel",
         [&] {
             label = panel->gameObject().AddComponent<rb::Text>();
             label->SetText("x");
         },
         [&] { return std::vector<Drawn>{{back, 1, false}, {label, 1, false}, {icon, 1, false}}; }, true},
        {"a fade group added on the panel", [&] { (group = panel->gameObject().AddComponent<rb::CanvasGroup>())->SetAlpha(0.5f); },
         [&] { return std::vector<Drawn>{{back, 0.5f, false}, {label, 0.5f, false}, {icon, 0.5f, false}}; }, true},
        {"the group stops rays", [&] { group->SetBlocksRaycasts(false); },
         [&] { return std::vector<Drawn>{{back, 0.5f, false}, {label, 0.5f, false}, {icon, 0.5f, false}}; }, false},
        {"the group switched off", [&] { group->SetEnabled(false); },
         [&] { return std::vector<Drawn>{{back, 1, false}, {label, 1, false}, {icon, 1, false}}; }, true},
        {"the icon's image switched off", [&] { icon->SetEnabled(false); },
         [&] { return std::vector<Drawn>{{back, 1, false}, {label, 1, false}}; }, false},
        {"and on again", [&] { icon->SetEnabled(true); },
         [&] { return std::vector<Drawn>{{back, 1, false}, {label, 1, false}, {icon, 1, false}}; }, true},
        {"a mask added on the panel", [&] { panel->gameObject().AddComponent<rb::RectMask2D>(); },
         [&] { return std::vector<Drawn>{{back, 1, true}, {label, 1, true}, {icon, 1, true}}; }, true},
        {"the label destroyed",
         [&] {
             rb::Destroy(label);
             Step();
         },
         [&] { return std::vector<Drawn>{{back, 1, true}, {icon, 1, true}}; }, true},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_EQ(Draw(), c.drawn()) << c.what;
        EXPECT_EQ(Hit({100, 0}, icon), c.iconHit) << c.what;
    }
}

TEST_F(UiPartsTest, ManyPartsAndObjectsWithoutARectangleAreStillRead) {
    // More parts on one object than its list holds: every graphic is drawn, the last group counts.
    auto* crowded = Box("crowded", {0, 0}, {200, 200});
    std::vector<Drawn> want;
    for (int i = 0; i < 3; ++i) {
        auto* g = crowded->gameObject().AddComponent<rb::CanvasGroup>();
        g->SetAlpha(i == 2 ? 0.25f : 1.0f);
    }
    for (int i = 0; i < 4; ++i) want.push_back({crowded->gameObject().AddComponent<rb::Image>(), 0.25f, false});
    crowded->gameObject().AddComponent<rb::RectMask2D>();
    crowded->gameObject().AddComponent<rb::RectMask2D>();
    for (Drawn& d : want) d.clipped = true;
    EXPECT_EQ(Draw(), want);

    // A plain object between the canvas and an image: its fade group still applies below it.
    rb::GameObject* plain = engine.scene().CreateObject("plain", root());
    plain->AddComponent<rb::CanvasGroup>()->SetAlpha(0.5f);
    auto* under = ImageBox("under", {0, 500}, {100, 100}, plain);
    want.push_back({under, 0.5f, false});
    EXPECT_EQ(Draw(), want);
    EXPECT_TRUE(Hit({0, 500}, under));
}

}  // namespace
