/*
 * Builds the settings button and the settings window on a canvas of their own and connects every
 * control to its handler. The window is a full-screen backdrop carrying the controller, with a
 * panel on it for the switches, the optional wide buttons, the privacy button and the close
 * button. Which optional buttons appear is decided once, while building, and the panel's height
 * follows from their number. The main button does not hold the window; its click goes through a
 * feedback component. A summary entry reads the controller's counts later through a reference that
 * may have gone empty.
 */
#include "scene/settings_objects.h"

#include <nlohmann/json.hpp>

#include "frame/haptic_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/services/notifications.h"
#include "platform/services/run_summary.h"
#include "platform/services/save_files.h"
#include "platform/services/services.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "shell/setting_window_controller.h"
#include "frame/ui_localization.h"
#include "scene/game_art.h"
#include "scene/ui_parts.h"

namespace rb::game {
namespace {

// --- scene values (1080 x 1920 reference canvas units) ---
constexpr int kCanvasOrder = 50;  // over the balance, the level bar and the upgrade row
constexpr Vec2 kButtonSize{130, 130};
constexpr Vec2 kButtonMargin{-24, -24};  // from the top right corner
constexpr Vec2 kPanelSize{780, 860};
constexpr Vec2 kSwitchSize{200, 110};
constexpr Vec2 kPrivacySize{640, 120};
// Row positions are the centres of the rows, measured down from the panel's top edge, hence
// negative.
constexpr float kSoundRowY = -260, kHapticRowY = -430;
// Where the platform offers them (the browser): the save file buttons and the reminders'
// permission, one wide button a row under the switches; the panel grows by their rows.
constexpr Vec2 kWideButtonSize{640, 110};
// Rows are 110 high and 130 apart, which leaves 20 between them: three rows have their centres at
// -560, -690 and -820.
constexpr float kFirstWideRowY = -560, kWideRowStep = -130;
constexpr Color kPanelColor = Color::Hex(0x1B2631);
constexpr Color kButtonColor = Color::Hex(0x2E4053);
constexpr const char* kOffPicture = kSwitchOffPicture;
constexpr const char* kOnPicture = kSwitchOnPicture;
// DejaVu's multiplication x: sharp at any size, no picture needed.
constexpr const char* kCloseGlyph = "\u2715";

constexpr SpriteArt kPictures[] = {
    {"settings_button", ArtKind::Panel}, {"settings_gear", GameArt::Gear}, {"window_back", ArtKind::Square}, {"window_panel", ArtKind::Panel},
    {"privacy_button", ArtKind::Panel},  {"close_button", ArtKind::Disc},
};

// A button with light press feedback; its label, if any, is the caller's.
Button* MakeButton(Image* image) {
    // Both components go on the picture's own object, so the picture is the area that takes the
    // press.
    image->gameObject().AddComponent<ButtonHaptick>();
    return image->gameObject().AddComponent<Button>();
}

Image* AddSwitchRow(Scene& scene, GameObject* panel, const char* name, const char* key, float y) {
    Text* label = AddText(scene, name, panel, 54, FontStyle::Normal);
    label->SetAlignment(TextAnchor::MiddleLeft);
    // On the 780 wide panel the label runs from 70 to 490 and the switch from 510 to 710, so a
    // longer translation has just 20 units to spare before it meets the switch.
    label->rectTransform()->Place({0, 1}, {0, 0.5f}, {70, y}, {420, 100});
    UILocalization::Bind(*label, key);
    Image* picture = AddSwitchPicture(scene, "Switch", panel, kSwitchSize);
    picture->rectTransform()->Place({1, 1}, {1, 0.5f}, {-70, y}, kSwitchSize);
    // The caller needs the picture twice: as the controller's plug for showing the state and as
    // the object that becomes the button.
    return picture;
}

void AddSettingsButton(Scene& scene, GameObject* canvas) {
    Image* back = AddImage(scene, kSettingsButtonName, canvas, "settings_button", kButtonColor);
    back->rectTransform()->Place({1, 1}, {1, 1}, kButtonMargin, kButtonSize);
    auto* feedback = back->gameObject().AddComponent<ButtonFeetback>();
    // The listener lives on the button's own object, so the button can be built without a pointer
    // to the window.
    MakeButton(back)->onClick.AddListener(feedback, &ButtonFeetback::OpenSettings);
    Image* gear = AddImage(scene, "Gear", &back->gameObject(), "settings_gear", Color::Hex(0xD6EAF8));
    // The gear lies over the button's back and must not take the touch from it.
    gear->SetRaycastTarget(false);
    // An inset of 18 on each side leaves a gear of 94 by 94 on the 130 unit button.
    gear->rectTransform()->Stretch({18, 18}, {-18, -18});
}

SettingWindowController* AddWindow(Scene& scene, GameObject* canvas) {
    // The dimmed backdrop catches every touch while the window is up.
    Image* backdrop = AddImage(scene, kSettingsWindowName, canvas, "window_back", Color{0, 0, 0, 0.6f});
    backdrop->rectTransform()->Stretch();
    GameObject* root = &backdrop->gameObject();
    // The group sits on the root, so its alpha fades the backdrop and the panel together. It
    // starts at 0, which keeps the window unseen although its object is active.
    auto* group = root->AddComponent<CanvasGroup>();
    group->SetAlpha(0);

    Image* panel = AddImage(scene, "SettingsPanel", root, "window_panel", kPanelColor);
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, kPanelSize);
    GameObject* p = &panel->gameObject();

    Text* title = AddText(scene, "Title", p, 68, FontStyle::Bold);
    // Clear of the close button in the top right corner on both sides.
    title->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -50}, {kPanelSize.x - 300, 100});
    UILocalization::Bind(*title, "settings_title");

    auto* window = root->AddComponent<SettingWindowController>();
    window->FadeWindow = group;
    // The controller gets the panel alone to animate; the backdrop, which is the root, must go on
    // covering the screen.
    window->AnimateWindow = Ref<GameObject>(p);
    // Both switches use the same pair of pictures, off first and on second; keep that order.
    window->CheckSoundTexture = window->CheckHapticTexture = {Sprites::Id(kOffPicture), Sprites::Id(kOnPicture)};
    window->SoundCheck = AddSwitchRow(scene, p, "SoundLabel", "settings_sound", kSoundRowY);
    window->HapticCheck = AddSwitchRow(scene, p, "HapticLabel", "settings_vibration", kHapticRowY);
    MakeButton(window->SoundCheck.Get())->onClick.Bind(window, &SettingWindowController::ChangeSoundSetting, true);
    MakeButton(window->HapticCheck.Get())->onClick.Bind(window, &SettingWindowController::ChangeHapticSetting, true);

    float rowY = kFirstWideRowY;
    // Each call takes the next free row and moves rowY on, so the order of the calls is the order
    // on the panel, and a button that is not offered leaves no gap. With reminders alone, that
    // button gets the first row at -560.
    auto addWideButton = [&](const char* name, const char* key) {
        Image* button = AddImage(scene, name, p, "privacy_button", kButtonColor);
        button->rectTransform()->Place({0.5f, 1}, {0.5f, 0.5f}, {0, rowY}, kWideButtonSize);
        Text* label = AddText(scene, "Text", &button->gameObject(), 44, FontStyle::Bold);
        label->rectTransform()->Stretch();
        UILocalization::Bind(*label, key);
        rowY += kWideRowStep;
        return button;
    };
    // Export and import depend on the same condition, so they appear together or not at all.
    if (SaveFiles::Current().available()) {
        MakeButton(addWideButton(kSettingsExportName, "settings_export"))->onClick.AddListener(window, &SettingWindowController::ExportSave);
        MakeButton(addWideButton(kSettingsImportName, "settings_import"))->onClick.AddListener(window, &SettingWindowController::ImportSave);
    }
    if (Services::notifications().NeedsPermission()) {
        Image* ask = addWideButton(kSettingsRemindersName, "settings_reminders");
        MakeButton(ask)->onClick.AddListener(window, &SettingWindowController::AllowReminders);
        // Where no permission is needed this plug stays empty, so the controller's code must allow
        // for that.
        window->RemindersButton = Ref<GameObject>(&ask->gameObject());
    }
    // rowY has moved 130 down for each button added: three buttons leave it at -950, so the extra
    // height is 390 and the panel becomes 1250 high. No buttons give 0 and the panel keeps its
    // size.
    const float extraHeight = kFirstWideRowY - rowY;
    // The panel is placed by its centre and so grows equally up and down. The rows hang from its
    // top edge and the privacy button stands on its bottom edge, so the gap of 175 between the
    // last row and the privacy button is the same for any number of rows.
    if (extraHeight > 0) panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {kPanelSize.x, kPanelSize.y + extraHeight});

    Image* privacy = AddImage(scene, kSettingsPrivacyName, p, "privacy_button", kButtonColor);
    privacy->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 80}, kPrivacySize);
    MakeButton(privacy)->onClick.AddListener(window, &SettingWindowController::OpenPP);
    Text* privacyText = AddText(scene, "Text", &privacy->gameObject(), 46, FontStyle::Bold);
    privacyText->rectTransform()->Stretch();
    UILocalization::Bind(*privacyText, "settings_privacy");

    Image* close = AddImage(scene, kSettingsCloseName, p, "close_button", kButtonColor);
    close->rectTransform()->Place({1, 1}, {1, 1}, {-30, -30}, {110, 110});
    MakeButton(close)->onClick.Bind(window, &SettingWindowController::CloseWindow, true);
    Text* x = AddText(scene, "X", &close->gameObject(), 64, FontStyle::Bold);
    x->SetText(kCloseGlyph);
    x->rectTransform()->Stretch();
    return window;
}

}  // namespace

void AddSettingsObjects(Scene& scene) {
    // The pictures are registered first, since the builders below refer to them by name.
    Sprites::Register(kPictures);
    RectTransform* canvasRect = RectTransform::Create(scene, kSettingsCanvasName);
    canvasRect->gameObject().AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder);
    canvasRect->gameObject().AddComponent<GraphicRaycaster>();
    GameObject* canvas = &canvasRect->gameObject();

    // The window stays active while the scene loads: being enabled sets the vibration gate from
    // the saved switch, and it hides itself before the first frame is drawn.
    SettingWindowController* window = AddWindow(scene, canvas);
    AddSettingsButton(scene, canvas);

    // The entry can be read after the window is gone, so it holds a Ref and reports 0 for both
    // counts then.
    RunSummary::Add("settings", [ref = Ref<SettingWindowController>(window)] {
        const SettingWindowController* w = ref.Get();
        nlohmann::json figure;
        figure["opened"] = w ? w->timesOpened() : 0;
        figure["switch_flips"] = w ? w->switchFlips() : 0;
        return figure;
    });
}

}  // namespace rb::game
