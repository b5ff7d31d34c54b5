/*
 * Builds the upgrade row, the level bar, the XP icon pool and the fireworks, and hands their
 * pointers to the upgrade manager and the level controller. AddProgressObjects makes one canvas
 * and passes it down both branches; each branch builds its widgets first and then fills its
 * manager's fields with them. The entries of kPanels, the panels built from them and the buy
 * handlers are matched by index alone. The last step gives both managers to the MiningController,
 * which must already be in the scene or that link is skipped.
 */
#include "scene/progress_objects.h"

#include "economy/mining_controller.h"
#include "economy/player_level_controller.h"
#include "economy/upgrade_manager.h"
#include "platform/core/game_object.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "pool/vesk_pool_game_object.h"
#include "economy/purchase_feedback.h"
#include "frame/ui_localization.h"
#include "scene/ui_parts.h"

namespace rb::game {
namespace {

// --- scene values (1080 x 1920 reference canvas units; world units for the effects) ---
// The upgrade row: four panels wider together than the screen, so the row scrolls sideways.
constexpr float kScrollHeight = 330;
constexpr float kScrollBottomMargin = 24;
// The height plus the layout's 15 of padding above and below makes exactly kScrollHeight (15 + 300
// + 15 = 330), so change the three together.
constexpr Vec2 kPanelSize{330, 300};
constexpr float kPanelSpacing = 20;
constexpr Vec2 kBuyButtonSize{290, 86};
// The level bar sits under the balance label, the level number in a disc at its left end.
constexpr Vec2 kLevelBarSize{700, 44};
constexpr float kLevelBarTop = 205;
constexpr float kLevelDiscSize = 110;
// XP icons: a level-up sweep of a full field (the meteor pools hold 9) flies every meteor's
// swarm at once, 13 icons each while double XP runs, plus the swarm of the meteor that levelled.
constexpr int32_t kIconPreload = 10 * 13;
constexpr Vec2 kIconSize{0.28f, 0.28f};
// The glow is drawn one step below this (29) and the fireworks above it (40).
constexpr int kIconSortingOrder = 30;
// Fireworks: three bursts high over the field.
constexpr Vec3 kFireWorkPositions[3] = {{-2.4f, 5.2f, 0}, {2.3f, 5.8f, 0}, {0.1f, 6.8f, 0}};
constexpr Color kFireWorkColors[3] = {Color::Hex(0xFFD34D), Color::Hex(0x5CE1FF), Color::Hex(0xFF6FB5)};

struct PanelLook {
    const char* name;
    const char* title;
    const char* key;        // of the title in the language files
    const char* effectKey;  // of the effect, with "{0}" for the number
    Color color;
};
// The order is a contract: AddUpgradeManager takes entry 0 as the gun, 1 as XP, 2 as speed and 3
// as offline. Swapping two entries here would put one upgrade's title over another's price and buy
// handler.
constexpr PanelLook kPanels[kUpgradeCount] = {
    {"GunMainPanel", "Main Laser", "upgrade_gun_main", "upgrade_effect_gun_main", Color::Hex(0xC0392B)},
    {"XPPanel", "Experience", "upgrade_xp", "upgrade_effect_xp", Color::Hex(0x2E86C1)},
    {"SpeedPanel", "Speed", "upgrade_speed", "upgrade_effect_speed", Color::Hex(0x28B463)},
    {"OfflinePanel", "Offline", "upgrade_offline", "upgrade_effect_offline", Color::Hex(0xB7950B)},
};

// Keeps the XP icon template alive as long as the scene (the pool and the controller point at it).
class ProgressTemplates : public Component {
public:
    Template xpIcon;
};

// One upgrade panel: its background, title, effect label and buy button with the price on it.
// The panel catches touches (tagged "NoControll"), so pressing it never aims the gun.
struct Panel {
    GameObject* root = nullptr;
    Image* background = nullptr;
    Text* effect = nullptr;
    Text* price = nullptr;
    Button* buy = nullptr;
};

// Builds one panel under the row and returns pointers to the parts the manager needs. The
// background image's object is the panel's root, and the title, effect label, button and sparks
// are its children.
Panel AddPanel(Scene& scene, GameObject* row, const PanelLook& look) {
    Panel p;
    p.background = AddImage(scene, look.name, row, "upgrade_panel", look.color);
    p.root = &p.background->gameObject();
    p.root->SetTag("NoControll");
    p.root->GetComponent<RectTransform>()->SetSizeDelta(kPanelSize);

    Text* title = AddText(scene, "Title", p.root, 40, FontStyle::Bold);
    title->SetText(look.title);
    // The English title set above is what shows until the localized text replaces it.
    UILocalization::Bind(*title, look.key);
    title->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -18}, {kPanelSize.x - 20, 56});

    p.effect = AddText(scene, "Level", p.root, 52, FontStyle::Bold);
    UILocalization::Bind(*p.effect, look.effectKey);
    // Measured from the panel's bottom, the label spans 137 to 207 (centre 150 + 22, height 70).
    // The button below ends at 104 and the title above starts at 226, so a larger font or box has
    // little room to grow.
    p.effect->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 22}, {kPanelSize.x - 20, 70});

    Image* button = AddImage(scene, "BuyButton", p.root, "upgrade_button", Color::Hex(0x1B2631));
    button->gameObject().SetTag("NoControll");
    button->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 18}, kBuyButtonSize);
    p.buy = button->gameObject().AddComponent<Button>();

    p.price = AddText(scene, "CountUpgrade", &button->gameObject(), 42, FontStyle::Bold);
    UILocalization::Bind(*p.price, "upgrade_price");
    p.price->rectTransform()->Stretch();

    // A purchase's sparks, hidden until one is made.
    auto* feedback = p.root->AddComponent<PurchaseFeedback>();
    feedback->Price = p.price;
    feedback->Value = &p.effect->gameObject();
    for (int k = 0; k < PurchaseFeedback::kSparks; ++k) {
        Image* spark = AddImage(scene, "Spark", p.root, "switch_knob", Color::Hex(0xFFE066));
        // Sparks are drawn over the panel and its button, so they must let touches through or they
        // could swallow a press on the button.
        spark->SetRaycastTarget(false);
        spark->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, feedback->SparkFrom, {22, 22});
        spark->gameObject().SetActive(false);
        feedback->Sparks[static_cast<std::size_t>(k)] = spark;
    }
    return p;
}

// The horizontal scroll view along the bottom, and its row of panels.
GameObject* AddUpgradeRow(Scene& scene, GameObject* canvas) {
    RectTransform* scroll = RectTransform::Create(scene, kUpgradeScrollName, canvas);
    scroll->SetAnchors({0, 0}, {1, 0});
    scroll->SetPivot({0.5f, 0});
    scroll->SetAnchoredPosition({0, kScrollBottomMargin});
    // The anchors span the canvas width, so a width delta of 0 means exactly as wide as the
    // canvas; only the height is a fixed number.
    scroll->SetSizeDelta({0, kScrollHeight});
    scroll->gameObject().AddComponent<RectMask2D>();
    auto* view = scroll->gameObject().AddComponent<ScrollRect>();
    view->SetVertical(false);
    view->SetMovementType(MovementType::Elastic);

    RectTransform* content = RectTransform::Create(scene, kUpgradeContentName, &scroll->gameObject());
    content->SetAnchors({0, 0}, {0, 1});
    // With the pivot on the left edge the row grows to the right as panels are added, and its
    // first panel stays at the left of the view.
    content->SetPivot({0, 0.5f});
    content->SetSizeDelta({kPanelSize.x, 0});
    content->SetAnchoredPosition({0, 0});  // centred on the view, not half its height below it
    auto* layout = content->gameObject().AddComponent<HorizontalLayoutGroup>();
    layout->SetPadding({.left = kPanelSpacing, .right = kPanelSpacing, .top = 15, .bottom = 15});
    layout->SetSpacing(kPanelSpacing);
    layout->SetChildAlignment(TextAnchor::MiddleLeft);
    // The row takes its width from its panels: 4 * 330 + 3 * 20 between them + 2 * 20 of padding =
    // 1420. On the 1080 wide reference canvas that leaves 340 to scroll. The width set above is
    // only a start value.
    layout->SetFitContent(true);
    view->SetContent(content);
    return &content->gameObject();
}

// Builds the row and its panels, then the manager on an object of its own, and wires labels,
// backgrounds and buttons to it.
UpgradeManager* AddUpgradeManager(Scene& scene, GameObject* canvas) {
    GameObject* row = AddUpgradeRow(scene, canvas);
    Panel panels[kUpgradeCount];
    // The layout group places children in the order they are made, so this loop also sets the
    // panels' order from left to right.
    for (int i = 0; i < kUpgradeCount; ++i) panels[i] = AddPanel(scene, row, kPanels[i]);

    auto* manager = scene.CreateObject(UpgradeManager::kName)->AddComponent<UpgradeManager>();
    ApplyUpgradeSceneValues(*manager);
    for (int i = 0; i < kUpgradeCount; ++i) manager->UpdatePatels[static_cast<std::size_t>(i)] = panels[i].root;
    // These names only hold while kPanels keeps its order; nothing checks it.
    const Panel& gun = panels[0];
    const Panel& xp = panels[1];
    const Panel& speed = panels[2];
    const Panel& offline = panels[3];
    manager->LevelGunMain = gun.effect, manager->CountUpgradeGunMain = gun.price, manager->GunMainFonImage = gun.background;
    manager->LevelXP = xp.effect, manager->CountUpgradeXP = xp.price, manager->XPFonImage = xp.background;
    manager->LevelSpeed = speed.effect, manager->CountUpgradeSpeed = speed.price, manager->SpeedFonImage = speed.background;
    manager->LevelOffline = offline.effect, manager->CountUpgradeOffline = offline.price,
    manager->OfflineFonImage = offline.background;
    // Each button calls its own upgrade method on the manager, so a new panel needs a handler here
    // as well as an entry in kPanels.
    gun.buy->onClick.Bind(manager, &UpgradeManager::UpgradeGunMainOn, false);
    xp.buy->onClick.Bind(manager, &UpgradeManager::UpgradeXPOn, false);
    speed.buy->onClick.Bind(manager, &UpgradeManager::UpgradeSpeedOn, false);
    offline.buy->onClick.Bind(manager, &UpgradeManager::UpgradeOfflineOn, false);
    return manager;
}

// The bar only shows progress: it is not interactable and lets touches through.
Slider* AddLevelBar(Scene& scene, GameObject* canvas, Text*& levelText, GameObject*& iconTarget) {
    Image* back = AddImage(scene, kLevelBarName, canvas, "level_bar_back", Color::Hex(0x17202A, 0.85f));
    back->SetRaycastTarget(false);
    // The shift of a quarter disc centres the bar and its disc as a pair. On a 1080 wide canvas
    // the bar runs from 217.5 to 917.5 and the disc sticks out 55 to the left, to 162.5, which
    // leaves 162.5 free on both sides.
    back->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {kLevelDiscSize * 0.25f, -kLevelBarTop}, kLevelBarSize);
    GameObject* bar = &back->gameObject();

    RectTransform* area = RectTransform::Create(scene, "FillArea", bar);
    // The inset of 6 keeps a rim of the back visible: the fill area is 688 by 32 inside the 700 by
    // 44 bar.
    area->Stretch({6, 6}, {-6, -6});
    Image* fill = AddImage(scene, "Fill", &area->gameObject(), "level_bar_fill", Color::Hex(0xF4D03F));
    fill->SetRaycastTarget(false);
    fill->rectTransform()->Stretch();

    auto* slider = bar->AddComponent<Slider>();
    // Progress is on a scale of 0 to 100, so whoever sets the slider's value must scale the XP to
    // that first.
    slider->SetRange(0, 100);
    slider->SetFillRect(fill->rectTransform());
    slider->SetInteractable(false);
    // Without a tint the bar keeps its own colours although it is not interactable.
    slider->SetColorTint(false);

    Image* disc = AddImage(scene, "LevelDisc", bar, "level_disc", Color::Hex(0xF39C12));
    disc->SetRaycastTarget(false);
    disc->rectTransform()->Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kLevelDiscSize, kLevelDiscSize});
    levelText = AddText(scene, kLevelTextName, &disc->gameObject(), 54, FontStyle::Bold);
    levelText->rectTransform()->Stretch();
    // The disc is also where the XP icons fly to, so the caller gets it back beside the level
    // text.
    iconTarget = &disc->gameObject();
    return slider;
}

// Makes one icon with a softer halo, 2.2 times its size, as a child. It is called through the
// template's build pointer, so its signature must stay as that field expects.
GameObject* BuildXPIcon(Scene& scene) {
    GameObject* icon = scene.CreateObject(kXPIconTemplateName);
    auto* sprite = icon->AddComponent<SpriteRenderer>(Sprites::Id("xp_dot"), kIconSize, Color::Hex(0x7FDBFF));
    sprite->SetSortingOrder(kIconSortingOrder);
    GameObject* glow = scene.CreateObject("Glow", icon);
    auto* halo = glow->AddComponent<SpriteRenderer>(Sprites::Id("xp_glow"), kIconSize * 2.2f, Color::Hex(0x7FDBFF, 0.5f));
    halo->SetSortingOrder(kIconSortingOrder - 1);
    return icon;
}

// Makes firework i, where i must be 0 to 2, as it indexes the names, positions and colours alike.
GameObject* AddFireWork(Scene& scene, int i) {
    GameObject* go = scene.CreateObject(kFireWorkNames[i]);
    go->SetLocalPosition(kFireWorkPositions[i]);
    // All 90 sparks leave at time 0 and none follow. maxParticles equals the burst, so a bigger
    // burst needs a higher limit too. The longest spark life, 1.4 s, ends within the 1.5 s
    // duration.
    auto* fx = go->AddComponent<ParticleSystem>(ParticleSettings{
        .maxParticles = 90,
        .duration = 1.5f,
        .loop = false,
        .startLifetime = {0.8f, 1.4f},
        .startSpeed = {2.0f, 4.2f},
        .startSize = {0.08f, 0.2f},
        .startColor = kFireWorkColors[i],
        .gravityModifier = 0.25f,
        .rateOverTime = 0,
        .bursts = {{{0, 90}}},
        .shape = ParticleShape::Circle,
        .shapeRadius = 0.15f,
        .colorOverLifetimeEnabled = true,
        .colorOverLifetime = {Color::White(), Color::White().WithAlpha(0)},
        .sizeAtEnd = 0.4f,
        .sprite = Sprites::Id("firework_spark"),
    });
    fx->SetSortingOrder(40);
    go->SetActive(false);  // each level-up switches it on, which replays the burst
    return go;
}

// Builds the level bar, the icon template and its pool, then the controller that uses them all.
PlayerLevelController* AddPlayerLevel(Scene& scene, GameObject* canvas) {
    Text* levelText = nullptr;
    GameObject* iconTarget = nullptr;
    Slider* bar = AddLevelBar(scene, canvas, levelText, iconTarget);

    GameObject* object = scene.CreateObject(PlayerLevelController::kName);
    // The templates sit on the controller's own object, so the template the controller points at
    // lives as long as that object does.
    auto* templates = object->AddComponent<ProgressTemplates>();
    templates->xpIcon.name = kXPIconTemplateName;
    templates->xpIcon.build = &BuildXPIcon;
    auto* pool = scene.CreateObject("Pool (XPIcon)")->AddComponent<VeskPoolObject::VeskPoolGameObject>();
    // The pool and the controller's GOToSpawn must point at this same template, as it is what ties
    // the icons asked for to the ones preloaded.
    pool->Template = &templates->xpIcon;
    pool->Preload = kIconPreload;

    auto* level = object->AddComponent<PlayerLevelController>();
    for (int i = 0; i < 3; ++i) level->FireWork[static_cast<std::size_t>(i)] = AddFireWork(scene, i);
    level->LevelSlider = bar;
    level->TextLevel = levelText;
    level->TargetIcon = iconTarget;
    level->ParentToIcon = scene.CreateObject("XPIcons");
    level->ParentToBack = scene.CreateObject("XPIconsBack");
    level->GOToSpawn = &templates->xpIcon;
    // The same number as the pool's Preload; keep the two equal.
    level->WarmIcons = kIconPreload;
    return level;
}

}  // namespace

// Overwrites the manager's two speed fields. With these values level 5 gives a GetSpeed() of 110
// (100 + 2 * 5).
void ApplyUpgradeSceneValues(UpgradeManager& manager) {
    manager.SpeedParamDefault = kSceneSpeedParamDefault;
    manager.SpeedParamCount = kSceneSpeedParamCount;
}

void AddProgressObjects(Scene& scene, const Links& links) {
    RectTransform* canvasRect = RectTransform::Create(scene, kProgressCanvasName);
    // Order 5 keeps this canvas under the balance (10) and the reward windows (20).
    canvasRect->gameObject().AddComponent<Canvas>()->SetSortingOrder(5);
    canvasRect->gameObject().AddComponent<GraphicRaycaster>();
    GameObject* canvas = &canvasRect->gameObject();

    UpgradeManager* upgrades = AddUpgradeManager(scene, canvas);
    // The shell link is optional; without it the manager is left as built.
    if (links.shell) upgrades->SetShell(*links.shell);
    PlayerLevelController* level = AddPlayerLevel(scene, canvas);
    // The money answers for them on the economy's port.
    if (auto* money = scene.FindObjectOfType<MiningController>(true)) {
        // Set last, since both managers must exist before the money can answer for them.
        money->Upgrades = upgrades;
        money->Levels = level;
    }
}

}  // namespace rb::game
