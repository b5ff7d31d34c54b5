#include "scene/money_objects.h"

#include <memory>

#include "economy/mining_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "economy/number_counter.h"
#include "economy/score_text_label.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "pool/destroy_game_object.h"
#include "pool/vesk_pool_game_object.h"
#include "scene/ui_parts.h"

namespace rb::game {
namespace {

// --- scene values ---
// The balance label: centred at the top of the 1080 x 1920 reference screen.
constexpr Vec2 kBalanceSize{1000, 130};
constexpr float kBalanceTopMargin = 40;
constexpr int kBalanceFontSize = 84;
// Money labels: world canvases at 100 canvas units per world unit, like the 100 pixels per unit
// of the sprites, so a label's font size reads as pixels on the reference screen.
constexpr float kWorldCanvasScale = 0.01f;
constexpr int kScoreFontSize = 46;
constexpr Vec2 kScoreSize{420, 70};
constexpr float kScoreOutline = 4;
// The pop-up: grows in, rises 90 units and fades over its last 40 %, 0.9 s in all.
constexpr float kPopUpSeconds = 0.9f;
constexpr float kPopUpRise = 90;
constexpr float kFadeFrom = 0.6f;
// Labels out at once: three guns ticking a few times a second, each label living 0.9 s.
constexpr int32_t kScorePreload = 24;

// Keeps the label template alive as long as the scene: the pool and the money manager point at
// it, and templates are scene data.
class MoneyTemplates : public Component {
public:
    Template scoreLabel;
};

// World units to screen pixels through the main camera (orthographic, so affine).
Affine2 MainCameraToScreen() {
    const Camera* cam = Camera::main();
    if (!cam) return {};
    const Vec3 o = cam->WorldToScreenPoint({0, 0, 0});
    const Vec3 x = cam->WorldToScreenPoint({1, 0, 0});
    const Vec3 y = cam->WorldToScreenPoint({0, 1, 0});
    return {x.x - o.x, x.y - o.y, y.x - o.x, y.y - o.y, o.x, o.y, 0};
}

GameObject* AddWorldLayer(Scene& scene, const char* canvasName, const char* parentName, int sortingOrder) {
    RectTransform* rt = RectTransform::Create(scene, canvasName);
    auto* canvas = rt->gameObject().AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    canvas->SetWorldCamera(&MainCameraToScreen);
    canvas->SetSortingOrder(sortingOrder);
    rt->gameObject().SetLocalScale({kWorldCanvasScale, kWorldCanvasScale, 1});
    return &RectTransform::Create(scene, parentName, &rt->gameObject())->gameObject();
}

void SetCanvasGroupAlpha(Animator& animator, float t) {
    if (auto* group = animator.gameObject().GetComponent<CanvasGroup>())
        group->SetAlpha(t < kFadeFrom ? 1.0f : 1.0f - (t - kFadeFrom) / (1.0f - kFadeFrom));
}

std::shared_ptr<const AnimatorController> MakePopUpController() {
    auto ctl = std::make_shared<AnimatorController>();
    const int idle = ctl->AddState({.name = "Idle", .loop = true});
    const int show = ctl->AddState({
        .name = "Show",
        .duration = kPopUpSeconds,
        .clip = {.scale = {{0, {0.4f, 0.4f, 1}}, {0.15f, {1.2f, 1.2f, 1}}, {0.3f, {1, 1, 1}}},
                 .position = {{0, {0, 0, 0}}, {1, {0, kPopUpRise, 0}}},
                 .custom = &SetCanvasGroupAlpha},
    });
    ctl->AddTransition(idle, show, "Show");
    ctl->AddExitTransition(show, idle);
    // The text child plays the pop-up; the copy to hand back is its parent.
    ctl->AddBehaviour(show, std::make_unique<VeskPoolObject::DestroyGameObjectParent>());
    return ctl;
}

// The copy's root carries the label component (and the scale ShowScore gives it); its child
// carries the text and plays the pop-up, so the clip's position and scale are the child's own
// and never fight the spawn point or the label's scale.
GameObject* BuildScoreLabel(Scene& scene, const std::shared_ptr<const AnimatorController>& popUp) {
    RectTransform* root = RectTransform::Create(scene, kScoreLabelTemplateName);
    root->SetSizeDelta(kScoreSize);
    auto* label = root->gameObject().AddComponent<ScoreTextLabel>();

    RectTransform* textRect = RectTransform::Create(scene, "Text", &root->gameObject());
    textRect->SetSizeDelta(kScoreSize);
    GameObject& textObject = textRect->gameObject();
    auto* text = textObject.AddComponent<Text>();
    text->SetFontSize(kScoreFontSize);
    // A dark rim keeps the amount readable on a rock of its own colour and on the sky alike.
    text->SetOutline(Color{0.02f, 0.02f, 0.06f, 0.9f}, kScoreOutline);
    text->SetFontStyle(FontStyle::Bold);
    text->SetWrap(false);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    FitInBox(*text);
    textObject.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    auto* animator = textObject.AddComponent<Animator>(popUp);

    label->ScoreText = Ref<Text>(text);
    label->AnimatorScore = Ref<Animator>(animator);
    return &root->gameObject();
}

Text* AddBalanceLabel(Scene& scene) {
    RectTransform* canvasRect = RectTransform::Create(scene, kMoneyCanvasName);
    canvasRect->gameObject().AddComponent<Canvas>()->SetSortingOrder(10);

    RectTransform* rt = RectTransform::Create(scene, kBalanceLabelName, &canvasRect->gameObject());
    rt->Place({0.5f, 1}, {0.5f, 1}, {0, -kBalanceTopMargin}, kBalanceSize);
    auto* text = rt->gameObject().AddComponent<Text>();
    text->SetFontSize(kBalanceFontSize);
    text->SetFontStyle(FontStyle::Bold);
    text->SetWrap(false);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    FitInBox(*text);
    // Added up front, so the first count finds its counter instead of adding one mid-game.
    rt->gameObject().AddComponent<NumberCounter>();
    return text;
}

}  // namespace

void AddMoneyObjects(Scene& scene, Links& links) {
    Text* balance = AddBalanceLabel(scene);
    // The labels of the "back" layer are drawn under the other, and both under every screen
    // canvas, so they never cover the level-up reward window.
    GameObject* parentBack = AddWorldLayer(scene, "ScoreCanvasBack", kScoreParentBackName, 0);
    GameObject* parent = AddWorldLayer(scene, "ScoreCanvas", kScoreParentName, 1);

    GameObject* managerObject = scene.CreateObject(MiningController::kName);
    auto* templates = managerObject->AddComponent<MoneyTemplates>();
    templates->scoreLabel.name = kScoreLabelTemplateName;
    templates->scoreLabel.build = [popUp = MakePopUpController()](Scene& s) { return BuildScoreLabel(s, popUp); };

    GameObject* poolObject = scene.CreateObject("Pool (ScoreLabel)");
    auto* pool = poolObject->AddComponent<VeskPoolObject::VeskPoolGameObject>();
    pool->Template = &templates->scoreLabel;
    pool->Preload = kScorePreload;

    auto* money = managerObject->AddComponent<MiningController>();
    money->TextCount = Ref<Text>(balance);
    money->ParentScore = Ref<GameObject>(parent);
    money->ParentScoreBack = Ref<GameObject>(parentBack);
    money->PrefabScore = &templates->scoreLabel;
    // Labels and the balance counter are made ready now, so the first earnings of play allocate
    // nothing: room for every pooled label under either layer, and the counter of the balance.
    parent->ReserveChildren(4 * kScorePreload);
    parentBack->ReserveChildren(4 * kScorePreload);
    NumberCounter::For(balance);

    links.economy = money;
    if (auto* spawner = scene.FindObjectOfType<SpawnMeteorPoint>(true)) spawner->SetEconomy(*money);
}

}  // namespace rb::game
