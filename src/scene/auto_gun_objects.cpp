#include "scene/auto_gun_objects.h"

#include "guns/auto_laser_controller.h"
#include "guns/auto_laser_toggle.h"
#include "guns/luch_controller.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "frame/start_scene_setting.h"
#include "frame/ui_localization.h"
#include "meteors/spawn_meteor_point.h"
#include "scene/gun_objects.h"
#include "scene/progress_objects.h"
#include "scene/ui_parts.h"

namespace rb::game {
namespace {

// --- scene values ---
// The side guns turn a quarter of the way to their target per frame at 60 frames a second (the
// game's own turning rate), the main gun's auto aiming likewise.
constexpr float kSideSpeedRotate = 15;
constexpr float kMainSpeedRotate = 15;
// The switch panel matches the upgrade panels it sits beside (canvas units).
constexpr Vec2 kPanelSize{330, 300};
constexpr Vec2 kSwitchSize{200, 110};
constexpr Color kPanelColor = Color::Hex(0x6C3483);
constexpr const char* kOffPicture = kSwitchOffPicture;
constexpr const char* kOnPicture = kSwitchOnPicture;

MiningData* LinkOf(GameObject* gun) {
    GameObject* end = gun ? gun->FindChild(kBeamEndName) : nullptr;
    return end ? end->GetComponent<MiningData>() : nullptr;
}

LuchController* BeamOf(GameObject* gun) {
    GameObject* origin = gun ? gun->FindChild(kBeamName) : nullptr;
    return origin ? origin->GetComponent<LuchController>() : nullptr;
}

void AddSideGun(Scene& scene, const char* name, Guns which) {
    GameObject* gun = scene.FindIncludingInactive(name);
    if (!gun) return;
    auto* controller = gun->AddComponent<AutoLaserController>();
    controller->CurrentGun = which;
    controller->SpeedRotate = kSideSpeedRotate;
    controller->Luch = BeamOf(gun);
    MiningData* link = LinkOf(gun);
    controller->MiningGetData = link;
    if (link) link->LaserGun = Ref<Component>(controller);
}

void AddMainAuto(Scene& scene) {
    GameObject* gun = scene.FindIncludingInactive(kMainGunName);
    if (!gun) return;
    auto* controller = gun->AddComponent<MainAutoLaserController>();
    controller->SpeedRotate = kMainSpeedRotate;
    MiningData* link = LinkOf(gun);
    controller->MiningGetData = link;
    if (link) link->MainGun = Ref<Component>(controller);
    if (auto* gunControl = gun->GetComponent<MainLaser>()) gunControl->MainAuto = controller;
}

Text* AddLabel(Scene& scene, const char* name, GameObject* parent, int fontSize) {
    RectTransform* rt = RectTransform::Create(scene, name, parent);
    auto* text = rt->gameObject().AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(FontStyle::Bold);
    text->SetWrap(false);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    FitInBox(*text);
    return text;
}

// The switch: a panel in the upgrade row (it scrolls with the upgrades), its title, and the
// toggle with its picture and ON / OFF label. Panel and toggle catch touches ("NoControll"), so
// flipping it never aims the gun.
AutoLaserToggle* AddSwitch(Scene& scene, const Links& links) {
    GameObject* row = scene.FindIncludingInactive(kUpgradeContentName);
    if (!row) return nullptr;
    // The row is made at its parent's origin, which under the bottom-pivoted scroll view leaves
    // it half its height (165 units) below the view, with the buy buttons off the screen.
    // Setting its anchored height to 0 puts it in the view; the progress builder should do this
    // itself, and then this line does nothing.
    if (auto* rt = row->GetComponent<RectTransform>()) rt->SetAnchoredPosition({rt->anchoredPosition().x, 0});
    RectTransform* panelRect = RectTransform::Create(scene, kAutoSwitchPanelName, row);
    panelRect->SetSizeDelta(kPanelSize);
    GameObject* panel = &panelRect->gameObject();
    panel->SetTag("NoControll");
    auto* background = panel->AddComponent<Image>();
    background->SetSprite(Sprites::Id("upgrade_panel"));
    background->SetColor(kPanelColor);

    Text* title = AddLabel(scene, "Title", panel, 40);
    title->SetText("Auto Mining");
    UILocalization::Bind(*title, "auto_mining");
    title->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -18}, {kPanelSize.x - 20, 56});

    Image* picture = AddSwitchPicture(scene, kAutoSwitchName, panel, kSwitchSize);
    picture->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 40}, kSwitchSize);
    GameObject* widget = &picture->gameObject();
    widget->SetTag("NoControll");
    auto* toggle = widget->AddComponent<Toggle>();
    toggle->SetIsOnWithoutNotify(false);

    Text* onOff = AddLabel(scene, "TextOnOff", panel, 52);
    onOff->SetText("OFF");
    UILocalization::Bind(*onOff, AutoLaserToggle::kOffKey);
    onOff->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {kPanelSize.x - 20, 70});

    auto* autoSwitch = panel->AddComponent<AutoLaserToggle>();
    autoSwitch->ToggleLaser = toggle;
    autoSwitch->ToggleImage = picture;
    autoSwitch->ToggleTexture = {Sprites::Id(kOffPicture), Sprites::Id(kOnPicture)};
    autoSwitch->TextOnOff = onOff;
    if (links.shell) autoSwitch->SetShell(*links.shell);
    toggle->onValueChanged.Bind(autoSwitch, &AutoLaserToggle::ChangeStatus);
    return autoSwitch;
}

}  // namespace

void AddAutoGunObjects(Scene& scene, Links& links) {
    AddSideGun(scene, kLeftGunName, Guns::LeftGun);
    AddSideGun(scene, kRightGunName, Guns::RightGun);
    AddMainAuto(scene);
    AutoLaserToggle* autoSwitch = AddSwitch(scene, links);
    if (!autoSwitch) return;

    links.guns = autoSwitch;
    if (auto* spawner = scene.FindObjectOfType<SpawnMeteorPoint>(true)) spawner->SetGuns(*autoSwitch);
    if (auto* start = scene.FindObjectOfType<StartSceneSetting>(true)) start->SetGuns(*autoSwitch);
}

}  // namespace rb::game
