#include "scene/presentation_objects.h"

#include <cstring>

#include "frame/haptic_controller.h"
#include "guns/mining_data.h"
#include "meteors/meteor_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/selectable.h"
#include "platform/ui/toggle.h"
#include "scene/game_art.h"
#include "scene/gun_objects.h"
#include "scene/money_objects.h"
#include "scene/progress_objects.h"
#include "shell/animator_visible_off.h"
#include "shell/particle_to_target.h"
#include "frame/ui_localization.h"
#include "scene/ui_parts.h"

namespace rb::game {
namespace {

constexpr SpriteArt kPictures[] = {{"learn_hand", GameArt::Hand}, {"balance_spark", ArtKind::Glow}};
constexpr Vec2 kHandSize{0.8f, 1.0f};
constexpr float kHintY = -1.0f;              // world units under the hand
constexpr float kSparksPerSecond = 14;
constexpr float kUpgradeRowTop = 24 + 330;   // the row's bottom margin and height, reference pixels

// The hint stays while the hand swings, and goes when the hand does (for good: the tutorial
// never comes back in a run). It is an interface text (drawn like every other label, in any
// script), kept under the hand's place on the screen by this.
class HintUnderHand : public Component {
public:
    Ref<GameObject> hand;
    Ref<GameObject> hint;
    void LateUpdate() override {
        const GameObject* h = hand.Get();
        GameObject* label = hint.Get();
        if (!label) return;
        if (!h || !h->activeInHierarchy()) {
            gameObject().SetActive(false);
            return;
        }
        const Camera* cam = Camera::main();
        if (!cam) return;
        const Vec3 p = h->position();
        const Vec3 screen = cam->WorldToScreenPoint({p.x, p.y + kHintY, p.z});
        // Under a screen canvas the world position is in screen pixels.
        label->SetPosition({screen.x, screen.y, 0});
    }
};

void DressLearnHand(Scene& scene) {
    GameObject* hand = scene.FindIncludingInactive(kLearnHandName);
    if (!hand) return;
    if (GameObject* picture = hand->FindChild("HandPicture"))
        if (auto* sprite = picture->GetComponent<SpriteRenderer>()) {
            sprite->SetSprite(Sprites::Id("learn_hand"));
            sprite->SetSize(kHandSize);
        }
    RectTransform* canvasRect = RectTransform::Create(scene, "LearnHintCanvas");
    canvasRect->gameObject().AddComponent<Canvas>()->SetSortingOrder(1);
    RectTransform* rt = RectTransform::Create(scene, kLearnHintName, &canvasRect->gameObject());
    rt->SetSizeDelta({700, 90});
    auto* follow = canvasRect->gameObject().AddComponent<HintUnderHand>();
    follow->hand = Ref<GameObject>(hand);
    follow->hint = Ref<GameObject>(&rt->gameObject());
    RectTransform* textRect = RectTransform::Create(scene, "Text", &rt->gameObject());
    textRect->Stretch();
    auto* text = textRect->gameObject().AddComponent<Text>();
    text->SetFontSize(50);
    text->SetFontStyle(FontStyle::Bold);
    text->SetWrap(false);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    text->SetColor(Color::White().WithAlpha(0.9f));
    FitInBox(*text);
    UILocalization::Bind(*text, "hint_drag_to_aim");
}

// The scroll view itself catches touches (an invisible graphic over its whole rectangle), so a
// press in a gap or a side margin reaches the row's drag; the strip under the row only keeps
// such a press from aiming.
void MakeUpgradeRowNoControl(Scene& scene) {
    GameObject* scroll = scene.FindIncludingInactive(kUpgradeScrollName);
    if (!scroll) return;
    scroll->SetTag("NoControll");
    if (!scroll->GetComponent<Image>()) scroll->AddComponent<Image>()->SetColor(Color{1, 1, 1, 0});
    GameObject* canvas = scene.FindIncludingInactive(kProgressCanvasName);
    if (!canvas) return;
    RectTransform* strip = RectTransform::Create(scene, kUpgradeRowMarginName, canvas);
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetPivot({0.5f, 0});
    strip->SetAnchoredPosition({0, 0});
    strip->SetSizeDelta({0, kUpgradeRowTop - 330});
    strip->gameObject().SetTag("NoControll");
    strip->gameObject().AddComponent<Image>()->SetColor(Color{1, 1, 1, 0});
}

// Every button and switch of the game answers a press with a light tap: the upgrade row's, the
// boost panels', the arrows, the windows', the wave button. The grey "No video" faces, which do
// nothing when pressed, stay still; the sponsor break is the video, not the game.
void AddButtonFeedback(Scene& scene) {
    const GameObject* sponsor = scene.FindIncludingInactive(SponsorBreak::kObjectName);
    for (Selectable* widget : scene.FindObjectsOfTypeAll<Selectable>()) {
        GameObject& object = widget->gameObject();
        if (object.GetComponent<ButtonHaptick>() || !widget->interactable()) continue;
        bool inBreak = false;
        for (const GameObject* p = &object; p && !inBreak; p = p->parent()) inBreak = p == sponsor;
        if (!inBreak) object.AddComponent<ButtonHaptick>();
    }
}

// Keeps the spark target on the balance label, wherever screen fitting put it. The label and the
// camera stand still nearly always, so the target is only placed again when the label's pose or
// rectangle, the camera (pose, size, the screen) or the target itself changed.
class BalanceAnchor : public Component {
public:
    Ref<RectTransform> label;
    void LateUpdate() override {
        const RectTransform* rt = label.Get();
        const Camera* cam = Camera::main();
        if (!rt || !cam) return;
        if (Holds(*rt, *cam)) return;
        const Vec2 c = rt->ScreenRect().center();
        Vec3 w = cam->ScreenToWorldPoint({c.x, c.y, 0});
        w.z = 0;
        gameObject().SetPosition(w);
        placed_ = KeyNow(*rt, *cam);
    }

private:
    // What the label's screen rectangle and the camera's mapping read: the poses, the camera's
    // size and the screen, the label's rectangle and its root canvas. A rectangle changed or an
    // object moved in the tree anywhere (the XP bar fills, pooled labels come and go) makes the
    // label's own rectangle and canvas be compared, bit for bit, instead of counting as a move.
    struct Key {
        const RectTransform* label = nullptr;
        const Camera* camera = nullptr;
        uint64_t labelPose = 0, cameraPose = 0, selfPose = 0;
        float halfHeight = 0, aspect = 0;
        int screenW = 0, screenH = 0;
        uint64_t layout = 0, tree = 0;  // when the rectangle and canvas below were read
        uint32_t rect[4] = {};
        const Canvas* canvas = nullptr;
        RenderMode mode = RenderMode::ScreenSpaceOverlay;
        bool operator==(const Key&) const = default;
    };
    static void ReadLayout(const RectTransform& rt, Key& k) {
        k.layout = RectTransform::layoutVersion();
        k.tree = GameObject::hierarchyVersion();
        const Rect r = rt.rect();
        std::memcpy(k.rect, &r, sizeof k.rect);
        k.canvas = rt.rootCanvas();
        k.mode = k.canvas ? k.canvas->renderMode() : RenderMode::ScreenSpaceOverlay;
    }
    Key KeyNow(const RectTransform& rt, const Camera& cam) const {
        Key k{&rt, &cam, rt.gameObject().transformVersion(), cam.gameObject().transformVersion(),
              gameObject().transformVersion(), cam.orthographicSize(), cam.aspect(), cam.pixelWidth(), cam.pixelHeight()};
        ReadLayout(rt, k);
        return k;
    }
    bool Holds(const RectTransform& rt, const Camera& cam) {
        Key now{&rt, &cam, rt.gameObject().transformVersion(), cam.gameObject().transformVersion(),
                gameObject().transformVersion(), cam.orthographicSize(), cam.aspect(), cam.pixelWidth(), cam.pixelHeight()};
        const uint64_t layout = RectTransform::layoutVersion(), tree = GameObject::hierarchyVersion();
        const bool elsewhere = layout != placed_.layout || tree != placed_.tree;
        if (elsewhere) {
            ReadLayout(rt, now);
        } else {
            std::memcpy(now.rect, placed_.rect, sizeof now.rect);
            now.canvas = placed_.canvas;
            now.mode = placed_.mode;
        }
        now.layout = placed_.layout;
        now.tree = placed_.tree;
        if (!(now == placed_)) return false;
        placed_.layout = layout;
        placed_.tree = tree;
        return true;
    }
    Key placed_;
};

// Sparks come out while the main beam mines a meteor.
class EmitWhileMining : public Component {
public:
    Ref<MiningData> link;
    Ref<ParticleSystem> sparks;
    void Update() override {
        const MiningData* l = link.Get();
        if (ParticleSystem* fx = sparks.Get()) fx->SetEmissionRate(l && l->Meteor ? kSparksPerSecond : 0);
    }
};

void AddBalanceSparks(Scene& scene) {
    GameObject* gun = scene.Find(kMainGunName);
    GameObject* end = gun ? gun->FindChild(kBeamEndName) : nullptr;
    GameObject* balance = scene.FindIncludingInactive(kBalanceLabelName);
    if (!end || !balance) return;
    GameObject* target = scene.CreateObject("BalanceSparkTarget");
    target->AddComponent<BalanceAnchor>()->label = balance->GetComponent<RectTransform>();

    GameObject* go = scene.CreateObject(kBalanceSparksName, end);
    auto* fx = go->AddComponent<ParticleSystem>(ParticleSettings{
        .maxParticles = 40,
        .startLifetime = {0.6f, 0.9f},
        .startSpeed = {1.0f, 2.5f},
        .startSize = {0.08f, 0.16f},
        .startColor = Color::Hex(0xFFE066),
        .simulationSpace = SimulationSpace::World,
        .rateOverTime = 0,
        .shape = ParticleShape::Circle,
        .shapeRadius = 0.2f,
        .colorOverLifetimeEnabled = true,
        .colorOverLifetime = {Color::White(), Color::White().WithAlpha(0.2f)},
        .sizeAtEnd = 0.5f,
        .sprite = Sprites::Id("balance_spark"),
    });
    fx->SetSortingOrder(45);
    auto* pull = go->AddComponent<ParticleToTarget>();
    pull->Target = target;
    pull->system = fx;
    auto* emit = go->AddComponent<EmitWhileMining>();
    emit->link = end->GetComponent<MiningData>();
    emit->sparks = fx;
}

// The beam ends' glows pulse; out of view (a beam stretched past the top) they need not.
void StopUnseenGlows(Scene& scene) {
    for (const char* name : {kMainGunName, kLeftGunName, kRightGunName}) {
        GameObject* gun = scene.Find(name);
        GameObject* end = gun ? gun->FindChild(kBeamEndName) : nullptr;
        GameObject* glow = end ? end->FindChild("EndGlow") : nullptr;
        if (glow && glow->GetComponent<Animator>()) glow->AddComponent<AnimatorVisibleOff>();
    }
}

}  // namespace

void AddPresentationObjects(Scene& scene) {
    Sprites::Register(kPictures);
    DressLearnHand(scene);
    MakeUpgradeRowNoControl(scene);
    AddButtonFeedback(scene);
    AddBalanceSparks(scene);
    StopUnseenGlows(scene);
}

}  // namespace rb::game
