/*
 * Adds two arrow buttons to the upgrade scroll view and a marker at each outer end of its row of
 * panels, and hands them to one ArrowScrollController. The view is found by name, so the progress
 * objects must be in the scene first. The arrows are children of the view and stay put while the
 * row scrolls; the markers are children of the first and last panels and move with them. Scroll
 * changes and arrow clicks both lead to the controller.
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

constexpr float kArrowSize = 110;
constexpr SpriteArt kArrowPictures[] = {{"scroll_knob", ArtKind::Disc}};
constexpr float kArrowInset = 8;

GameObject* AddArrow(Scene& scene, GameObject* view, const char* name, bool left) {
    RectTransform* rt = RectTransform::Create(scene, name, view);
    // Anchor and pivot lie on the same side, so the inset has to point inward: +8 from the left
    // edge, -8 from the right.
    rt->Place({left ? 0.0f : 1.0f, 0.5f}, {left ? 0.0f : 1.0f, 0.5f}, {left ? kArrowInset : -kArrowInset, 0},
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
    label->SetFontSize(76);
    label->SetFontStyle(FontStyle::Bold);
    label->SetAlignment(TextAnchor::MiddleCenter);
    // Lets a press on the character reach the disc, which carries the button.
    label->SetRaycastTarget(false);
    arrow->AddComponent<Button>();
    return arrow;
}

// An empty placement on a panel's outer edge.
GameObject* AddMarker(Scene& scene, GameObject* panel, const char* name, bool left) {
    RectTransform* rt = RectTransform::Create(scene, name, panel);
    // The centred pivot with no offset puts the marker's middle exactly on the panel's edge.
    rt->Place({left ? 0.0f : 1.0f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1, 1});
    return rt->owner();
}

}  // namespace

void AddScrollArrowObjects(Scene& scene) {
    GameObject* view = scene.FindIncludingInactive(kUpgradeScrollName);
    auto* scroll = view ? view->GetComponent<ScrollRect>() : nullptr;
    RectTransform* content = scroll ? scroll->content() : nullptr;
    // Without the view, its content or a single panel, nothing is created and no plugs are
    // installed. The test for empty also protects front() and back() below; with one panel, both
    // markers go on it.
    if (!content || content->owner()->children().empty()) return;

    Sprites::Register(kArrowPictures);
    auto* arrows = scene.CreateObject(ArrowScrollController::kName)->AddComponent<ArrowScrollController>();
    arrows->Scroll = scroll;
    GameObject* left = AddArrow(scene, view, kArrowLeftName, true);
    GameObject* right = AddArrow(scene, view, kArrowRightName, false);
    arrows->ArrowLeft = left;
    arrows->ArrowRight = right;
    arrows->LeftShow = AddMarker(scene, content->owner()->children().front(), "LeftShow", true);
    arrows->RightShow = AddMarker(scene, content->owner()->children().back(), "RightShow", false);
    left->GetComponent<Button>()->onClick.Bind(arrows, &ArrowScrollController::ArrowClick, true);
    right->GetComponent<Button>()->onClick.Bind(arrows, &ArrowScrollController::ArrowClick, false);
    scroll->onValueChanged.AddListener(arrows, &ArrowScrollController::OnScrolled);
    ArrowScrollController::InstallPlugs();
}

}  // namespace rb::game
