/*
 * Gives the upgrade row its two scroll arrows and ties them to one controller object. It starts
 * from the scroll view found by name, hangs the arrows on the view's parent and puts a marker on
 * the outer edge of the first and the last panel. Clicks on the arrows and movements of the row
 * both end in the controller, which holds the scroll view, arrows and markers as plugs.
 */
#include "scene/scroll_arrow_objects.h"

#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scene/progress_objects.h"
#include "shell/arrow_scroll_controller.h"

namespace rb::game {
namespace {

constexpr float kArrowSize = 96;
constexpr SpriteArt kArrowPictures[] = {{"scroll_knob", ArtKind::Disc}};
constexpr float kArrowInset = 8;
// The arrows ride just above the row, clear of the panels, so they never hide a panel's value.
constexpr float kArrowAboveRow = 6;

// An arrow beside the scroll view `view`, on the view's parent (outside its mask).
GameObject* AddArrow(Scene& scene, RectTransform& view, const char* name, bool left) {
    RectTransform* rt = RectTransform::Create(scene, name, view.owner()->parent());
    const Rect row = view.RectInCanvas();
    const Rect parent = view.parentRect() ? view.parentRect()->rect() : Rect{};
    // With the row's top at -500 and the parent's bottom edge at -960, this gives 466: 460 up to
    // the row and 6 of clearance.
    const float top = row.yMax() - parent.y + kArrowAboveRow;  // from the parent's bottom edge
    // Anchor and pivot share the same side, so the inset needs opposite signs to point inwards:
    // either arrow covers 8 to 104 units from its edge.
    rt->Place({left ? 0.0f : 1.0f, 0}, {left ? 0.0f : 1.0f, 0}, {left ? kArrowInset : -kArrowInset, top},
              {kArrowSize, kArrowSize});
    GameObject* arrow = rt->owner();
    arrow->SetTag("NoControll");
    auto* disc = arrow->AddComponent<Image>();
    disc->SetSprite(Sprites::Id("scroll_knob"));
    disc->SetColor(Color{0.05f, 0.07f, 0.12f, 0.75f});
    RectTransform* labelRect = RectTransform::Create(scene, "Label", arrow);
    labelRect->Stretch();
    auto* label = labelRect->owner()->AddComponent<Text>();
    label->SetText(left ? "<" : ">");
    label->SetFontSize(66);
    label->SetFontStyle(FontStyle::Bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // The label covers the whole disc, so it stays out of ray casts and leaves the touch to the
    // disc.
    label->SetRaycastTarget(false);
    arrow->AddComponent<Button>();
    return arrow;
}

// An empty placement on a panel's outer edge.
GameObject* AddMarker(Scene& scene, GameObject* panel, const char* name, bool left) {
    RectTransform* rt = RectTransform::Create(scene, name, panel);
    // The centred pivot puts the marker's middle exactly on the panel's edge, at half its height.
    rt->Place({left ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    return rt->owner();
}

}  // namespace

void AddScrollArrowObjects(Scene& scene) {
    GameObject* view = scene.FindIncludingInactive(kUpgradeScrollName);
    auto* scroll = view ? view->GetComponent<ScrollRect>() : nullptr;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    // The markers below take the first and last child, which an empty row does not have. In that
    // case neither arrows nor controller are made.
    if (!content || content->owner()->children().empty()) return;

    Sprites::Register(kArrowPictures);
    auto* arrows = scene.CreateObject(ArrowScrollController::kName)->AddComponent<ArrowScrollController>();
    arrows->Scroll = scroll;
    auto* viewRect = view->GetComponent<RectTransform>();
    GameObject* left = AddArrow(scene, *viewRect, kArrowLeftName, true);
    GameObject* right = AddArrow(scene, *viewRect, kArrowRightName, false);
    arrows->ArrowLeft = left;
    arrows->ArrowRight = right;
    // The end panels are picked once, here: a panel added later would leave the markers on the old
    // ends. With a single panel both markers sit on it, at opposite edges.
    arrows->LeftShow = AddMarker(scene, content->owner()->children().front(), "LeftShow", true);
    arrows->RightShow = AddMarker(scene, content->owner()->children().back(), "RightShow", false);
    // The bound flag tells the shared handler which arrow was clicked: true for left, false for
    // right.
    left->GetComponent<Button>()->onClick.Bind(arrows, &ArrowScrollController::ArrowClick, true);
    right->GetComponent<Button>()->onClick.Bind(arrows, &ArrowScrollController::ArrowClick, false);
    scroll->onValueChanged.AddListener(arrows, &ArrowScrollController::OnScrolled);
}

}  // namespace rb::game
