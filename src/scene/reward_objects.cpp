#include "scene/reward_objects.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/ad_button_controller.h"
#include "ads/ad_reward_controller.h"
#include "bonuses/prize_controller.h"
#include "economy/mining_controller.h"
#include "economy/new_level_reward.h"
#include "economy/offline_controller.h"
#include "economy/player_level_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/sprites.h"
#include "platform/services/run_counters.h"
#include "platform/services/run_summary.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "frame/ui_localization.h"
#include "scene/ui_parts.h"

namespace rb::game {
namespace {

// --- scene values (1080 x 1920 reference canvas units) ---
// Over the balance (10) and the panels (5).
constexpr int kCanvasOrder = 20;
constexpr Vec2 kPanelSize{900, 720};
constexpr Vec2 kButtonSize{380, 130};
constexpr float kButtonGap = 40;
constexpr float kButtonBottom = 56;
constexpr Color kDim = Color::Hex(0x000000, 0.6f);
constexpr Color kButtonDark = Color::Hex(0x1B2631);
constexpr Color kButtonGreen = Color::Hex(0x1E8449);
constexpr Color kButtonGrey = Color::Hex(0x566573, 0.8f);
constexpr Color kOfflineColor = Color::Hex(0xB7950B);  // the Offline upgrade panel's
constexpr Color kLevelColor = Color::Hex(0x2E86C1);    // the Experience upgrade panel's
constexpr Color kPrizeColor = Color::Hex(0x7D3C98);
// The chest window slides down from above the screen to rest over the upper field.
constexpr Vec2 kPrizePanelSize{860, 560};
// Heights of the panel's centre above the canvas centre. At 1400 the 560 high panel has its lower
// edge at 1120, beyond the canvas's top edge at 960 on the reference size; at 330 it covers 50 to
// 610.
constexpr float kPrizeRestY = 330;
constexpr float kPrizeAwayY = 1400;
constexpr float kPrizeSlideInSeconds = 0.35f;
constexpr float kPrizeSlideOutSeconds = 0.3f;

// The windows' pictures: rounded panels and buttons like the upgrade panels', a round close
// button.
constexpr SpriteArt kRewardPictures[] = {
    {"window_panel", ArtKind::Panel},
    {"window_button", ArtKind::Panel},
    {"window_box", ArtKind::Panel},
    {"window_close_disc", ArtKind::Disc},
};

// A label whose text comes from the language files (the English one until the binder starts).
Text* AddLabel(Scene& scene, const char* name, GameObject* parent, int fontSize, FontStyle style, const char* english,
               const char* key) {
    Text* text = AddText(scene, name, parent, fontSize, style);
    text->SetText(english);
    UILocalization::Bind(*text, key);
    return text;
}

// A button with its label at `x` along the panel's bottom edge.
Button* AddButton(Scene& scene, const char* name, GameObject* panel, const char* label, const char* key, Color color,
                  float x, Vec2 size, RectTransform*& rect) {
    Image* back = AddImage(scene, name, panel, "window_button", color);
    back->gameObject().SetTag("NoControll");
    // Handed back through the reference because callers place the button anew or pass its rect to
    // a controller.
    rect = back->rectTransform();
    // Anchor and pivot are both the bottom centre, so x measures from the panel's middle to the
    // button's middle and kButtonBottom is the space left under the button.
    rect->Place({0.5f, 0}, {0.5f, 0}, {x, kButtonBottom}, size);
    AddLabel(scene, "Label", &back->gameObject(), 50, FontStyle::Bold, label, key)->rectTransform()->Stretch();
    return back->gameObject().AddComponent<Button>();
}

// An advert button: two faces in one place, the green button while a video can be asked for
// and a grey "No video" while none is ready (AdButtonController picks the face).
struct AdvertButton {
    // Only the green face is handed out, for the caller's listener and the controller's button
    // field. The grey one needs neither and is known to AdButtonController alone.
    Button* watch = nullptr;
    RectTransform* watchRect = nullptr;
};
AdvertButton AddAdvertButton(Scene& scene, const char* name, GameObject* panel, const char* label, const char* key,
                             float x, Vec2 size, ListRewardAds purpose) {
    RectTransform* box = RectTransform::Create(scene, name, panel);
    box->Place({0.5f, 0}, {0.5f, 0}, {x, kButtonBottom}, size);
    AdvertButton b;
    b.watch = AddButton(scene, "Watch", &box->gameObject(), label, key, kButtonGreen, 0, size, b.watchRect);
    // AddButton has just placed the face with a bottom offset meant for a panel. The box already
    // has that offset, so the face must fill the box instead.
    b.watchRect->Stretch();
    RectTransform* noVideoRect = nullptr;
    AddButton(scene, "NoVideo", &box->gameObject(), "No video", "reward_no_video", kButtonGrey, 0, size, noVideoRect);
    noVideoRect->Stretch();
    // A press on the grey face does nothing, as no video is there.
    noVideoRect->gameObject().GetComponent<Button>()->SetInteractable(false);
    // Both faces fill the same box, so just one may show at the start: the green one.
    noVideoRect->gameObject().SetActive(false);
    // The component sits on the box and not on a face, because a face is switched off while the
    // other shows and would take the component with it.
    auto* faces = box->gameObject().AddComponent<AdButtonController>();
    faces->TypeAds = purpose;
    faces->OnButton = &b.watchRect->gameObject();
    faces->OffButton = &noVideoRect->gameObject();
    return b;
}

// Carries the parts from AddAmountWindow to the caller and is dropped once they are copied into a
// controller. It owns nothing; the objects belong to the scene.
struct Window {
    GameObject* root = nullptr;   // the controller's object
    GameObject* box = nullptr;    // shown while a reward waits
    CanvasGroup* group = nullptr;
    GameObject* panel = nullptr;
    Text* amount = nullptr;
    Button* collect = nullptr;
    AdvertButton doubled;
    RectTransform* collectRect = nullptr;
};

// The look the offline and level-up windows share: the screen dimmed behind a coloured panel
// with a title, a line of explanation, the amount, and "Collect" beside "x2" (a rewarded video).
struct WindowTexts {
    const char* title;
    const char* titleKey;
    const char* line;
    const char* lineKey;
};

// Nests root, box and then the dimmed screen and panel. The root stays active so that the
// controller added to it by the caller is not switched off with the box. No button does anything
// yet when this returns: the caller connects "Collect" and "x2" to its own controller type.
Window AddAmountWindow(Scene& scene, GameObject* canvas, const char* controllerName, const char* windowName,
                       const WindowTexts& texts, Color color, ListRewardAds purpose) {
    Window w;
    RectTransform* root = RectTransform::Create(scene, controllerName, canvas);
    root->Stretch();
    w.root = &root->gameObject();

    RectTransform* box = RectTransform::Create(scene, windowName, w.root);
    box->Stretch();
    w.box = &box->gameObject();
    w.group = w.box->AddComponent<CanvasGroup>();
    // The window starts transparent, and the two flags below keep it from taking presses in that
    // state. The controller receives this group and has to undo all three settings when it opens
    // the window.
    w.group->SetAlpha(0);
    w.group->SetInteractable(false);
    w.group->SetBlocksRaycasts(false);

    // The dimmed screen catches every touch, so nothing behind the window is pressed.
    Image* dim = AddImage(scene, "Dim", w.box, "", kDim);
    dim->rectTransform()->Stretch();

    // Made after the dimming image so that it is drawn over it.
    Image* panel = AddImage(scene, "Panel", w.box, "window_panel", color);
    panel->gameObject().SetTag("NoControll");
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, kPanelSize);
    w.panel = &panel->gameObject();

    Text* heading = AddLabel(scene, "Title", w.panel, 64, FontStyle::Bold, texts.title, texts.titleKey);
    // Measured down from the panel's top edge: the title takes 44 to 134 units and the explanation
    // below it 150 to 260. A taller title or a third line of explanation needs these offsets moved
    // together.
    heading->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -44}, {kPanelSize.x - 60, 90});
    Text* explanation = AddLabel(scene, "Line", w.panel, 38, FontStyle::Normal, texts.line, texts.lineKey);
    explanation->SetWrap(true);
    explanation->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -150}, {kPanelSize.x - 100, 110});

    Image* well = AddImage(scene, "AmountBack", w.panel, "window_box", Color::Hex(0x17202A, 0.55f));
    well->SetRaycastTarget(false);
    // Centred 10 above the middle of the 720 high panel, the box runs from 265 to 435 below the
    // top edge. That is just under the explanation, which ends at 260, and leaves 285 at the
    // bottom, where the buttons reach up to 56 + 130 = 186.
    well->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {kPanelSize.x - 120, 170});
    w.amount = AddText(scene, "CountMining", &well->gameObject(), 104, FontStyle::Bold);
    w.amount->SetColor(Color::Hex(0xF4D03F));
    w.amount->rectTransform()->Stretch();

    // Half of one button plus half of the gap: (380 + 40) / 2 = 210. "Collect" is centred at -210
    // and "x2" at +210, so each covers 20 to 400 units from the middle, within the panel's half
    // width of 450.
    const float offset = (kButtonSize.x + kButtonGap) * 0.5f;
    w.collect = AddButton(scene, "CollectButton", w.panel, "Collect", "reward_collect", kButtonDark, -offset, kButtonSize,
                          w.collectRect);
    w.doubled = AddAdvertButton(scene, "DoubleButton", w.panel, "x2  Video", "reward_double", offset, kButtonSize, purpose);

    // Switched off only here, after all its parts exist. The controllers get this object as well
    // as the group, since an active box with alpha 0 and an inactive box are separate states.
    w.box->SetActive(false);
    return w;
}

OfflineController* AddOfflineWindow(Scene& scene, GameObject* canvas) {
    const Window w = AddAmountWindow(scene, canvas, OfflineController::kName, kOfflineWindowName,
                                     {"Offline earnings", "offline_title", "Your station kept mining while you were away",
                                      "offline_line"},
                                     kOfflineColor, ListRewardAds::reward_DoubleOffline);
    // How long the player was away, over the amount in its well.
    GameObject* well = w.amount->gameObject().parent();
    Text* away = AddLabel(scene, "AwayTime", well, 44, FontStyle::Bold, "Away for 0 min", "offline_away_minutes");
    away->SetColor(Color::Hex(0xD6EAF8));
    away->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -6}, {kPanelSize.x - 160, 56});
    w.amount->rectTransform()->Stretch({0, 0}, {0, 50});
    auto* controller = w.root->AddComponent<OfflineController>();
    controller->AwayTime = away;
    controller->BoxWindow = w.box;
    controller->MiningWindow = w.group;
    controller->CountMining = w.amount;
    controller->AnimateWindow = w.panel;
    controller->CollectButton = w.collectRect;
    controller->DoubleButton = w.doubled.watchRect;
    w.collect->onClick.Bind(controller, &OfflineController::CloseWindowMining, false);
    w.doubled.watch->onClick.AddListener(controller, &OfflineController::DoubleScore);
    return controller;
}

NewLevelReward* AddLevelRewardWindow(Scene& scene, GameObject* canvas) {
    const Window w = AddAmountWindow(scene, canvas, NewLevelReward::kName, kLevelRewardWindowName,
                                     {"New level!", "reward_level_title", "Your reward for reaching it", "reward_level_line"},
                                     kLevelColor, ListRewardAds::reward_DoubleNewLevel);
    auto* controller = w.root->AddComponent<NewLevelReward>();
    controller->Window = w.box;
    controller->FadeWindow = w.group;
    controller->CountMining = w.amount;
    controller->AnimateWindow = w.panel;
    controller->CollectButton = w.collectRect;
    controller->DoubleButton = w.doubled.watchRect;
    w.collect->onClick.Bind(controller, &NewLevelReward::CloseWindow, false);
    w.doubled.watch->onClick.AddListener(controller, &NewLevelReward::DoubleScore);
    // The player level opens it; the labels and icons go behind it while it is open.
    if (auto* level = scene.FindObjectOfType<PlayerLevelController>(true)) level->LevelReward = controller;
    if (auto* money = scene.FindObjectOfType<MiningController>(true)) money->LevelReward = controller;
    return controller;
}

// The end of the slide out hides the window (PrizeController.OffWindow).
class OffWindowOnExit : public StateMachineBehaviour {
public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        // The controller is looked up on the animator's own object at the moment of the exit; if
        // there is none, nothing happens.
        if (auto* prize = animator.gameObject().GetComponent<PrizeController>()) prize->OffWindow();
    }
};

// The states form a ring: Hidden, Open, Shown, Close and back to Hidden. "Open" and "Close" start
// the two slides, which move on by themselves when they end. Hidden and Shown loop over a single
// key, which holds the panel at its height for as long as the state lasts.
std::shared_ptr<const AnimatorController> MakePrizeSlide() {
    auto ctl = std::make_shared<AnimatorController>();
    const Vec3 away{0, kPrizeAwayY, 0}, rest{0, kPrizeRestY, 0};
    const int hidden = ctl->AddState({.name = "Hidden", .loop = true, .clip = {.position = {{0, away}}}});
    // Key times are fractions of the duration. At 0.8 of 0.35 s, which is 0.28 s in, the panel is
    // at 300, 30 below its resting height, and it springs back up to 330 by the end.
    const int open = ctl->AddState({.name = "Open", .duration = kPrizeSlideInSeconds,
                                    .clip = {.position = {{0, away}, {0.8f, rest - Vec3{0, 30, 0}}, {1, rest}}}});
    const int shown = ctl->AddState({.name = "Shown", .loop = true, .clip = {.position = {{0, rest}}}});
    const int close = ctl->AddState({.name = "Close", .duration = kPrizeSlideOutSeconds,
                                     .clip = {.position = {{0, rest}, {1, away}}}});
    ctl->AddTransition(hidden, open, "Open");
    ctl->AddExitTransition(open, shown);
    // Lets the window be closed while it is still sliding in; with the transition from Shown
    // alone, "Close" would have no way out of Open.
    ctl->AddTransition(open, close, "Close");
    ctl->AddTransition(shown, close, "Close");
    ctl->AddExitTransition(close, hidden);
    // Attached to Close and not to Hidden, because leaving Close is the moment the panel has
    // arrived above the screen.
    ctl->AddBehaviour(close, std::make_unique<OffWindowOnExit>());
    return ctl;
}

// The chest window: no dimmed screen, as play goes on under it; a "Get prize" button that starts
// the video and a close button in the panel's corner.
class PrizeAnimations : public Component {
public:
    // Holds the slide for as long as this scene object lives; the panel's Animator is created from
    // the same pointer.
    std::shared_ptr<const AnimatorController> slide;
};

PrizeController* AddPrizeWindow(Scene& scene, GameObject* canvas) {
    auto* animations = scene.CreateObject("PrizeAnimations")->AddComponent<PrizeAnimations>();
    animations->slide = MakePrizeSlide();

    Image* panel = AddImage(scene, kPrizeWindowName, canvas, "window_panel", kPrizeColor);
    panel->gameObject().SetTag("NoControll");
    RectTransform* rect = panel->rectTransform();
    rect->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, kPrizeAwayY}, kPrizePanelSize);
    GameObject* window = &panel->gameObject();

    Text* heading = AddLabel(scene, "Title", window, 60, FontStyle::Bold, "Treasure chest", "chest_title");
    // Clear of the close button in the top right corner on both sides.
    heading->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {kPrizePanelSize.x - 260, 84});
    Text* line = AddLabel(scene, "Line", window, 36, FontStyle::Normal, "Watch a video to take the prize", "chest_line");
    line->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -128}, {kPrizePanelSize.x - 80, 60});
    Image* well = AddImage(scene, "AmountBack", window, "window_box", Color::Hex(0x17202A, 0.55f));
    well->SetRaycastTarget(false);
    well->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {kPrizePanelSize.x - 120, 150});
    Text* amount = AddText(scene, "PriseCount", &well->gameObject(), 96, FontStyle::Bold);
    amount->SetColor(Color::Hex(0xF4D03F));
    amount->rectTransform()->Stretch();

    const AdvertButton get =
        AddAdvertButton(scene, "GetButton", window, "Get prize", "chest_get", 0, {460, kButtonSize.y}, ListRewardAds::reward_ChesReward);

    Image* closeBack = AddImage(scene, "CloseButton", window, "window_close_disc", kButtonDark);
    closeBack->gameObject().SetTag("NoControll");
    RectTransform* closeRect = closeBack->rectTransform();
    closeRect->Place({1, 1}, {0.5f, 0.5f}, {-70, -70}, {100, 100});
    Text* mark = AddText(scene, "Label", &closeBack->gameObject(), 56, FontStyle::Bold);
    mark->SetText("\u2715");  // a mark, not a word: the same in every language
    mark->rectTransform()->Stretch();
    Button* close = closeBack->gameObject().AddComponent<Button>();

    auto* animator = window->AddComponent<Animator>(animations->slide);
    auto* controller = window->AddComponent<PrizeController>();
    controller->MainAnimation = animator;
    controller->PriseCount = amount;
    controller->GetButton = get.watchRect;
    controller->CloseButton = closeRect;
    close->onClick.Bind(controller, &PrizeController::ClosePrize, true);
    get.watch->onClick.AddListener(controller, &PrizeController::GetPrize);
    PrizeController::InstallPlugs();
    return controller;
}

// {"offered": ..., "paid": ...} of one window, in money, and the same two as trace columns
// (key_offered, key_paid).
template <class Controller>
void AddFigure(const char* key, Controller* controller) {
    // The closures outlive this call, so they keep a Ref and not the raw pointer, and report 0
    // once the controller is gone.
    const Ref<Controller> ref(controller);
    RunSummary::Add(key, [ref] {
        const Controller* c = ref.Get();
        nlohmann::json figure;
        figure["offered"] = c ? c->offered() : 0;
        figure["paid"] = c ? c->paid() : 0;
        return figure;
    });
    // The key "offline", for example, gives the columns offline_offered and offline_paid.
    RunCounters::Add(std::string(key) + "_offered", [ref] { return ref ? ref->offered() : int64_t{0}; });
    RunCounters::Add(std::string(key) + "_paid", [ref] { return ref ? ref->paid() : int64_t{0}; });
}

}  // namespace

void AddRewardObjects(Scene& scene, const Links& links) {
    Sprites::Register(kRewardPictures);
    RectTransform* canvasRect = RectTransform::Create(scene, kRewardCanvasName);
    canvasRect->gameObject().AddComponent<Canvas>()->SetSortingOrder(kCanvasOrder);
    canvasRect->gameObject().AddComponent<GraphicRaycaster>();
    GameObject* canvas = &canvasRect->gameObject();
    // Drawn in this order: a level-up during the offline window's offer pops over it.
    PrizeController* prize = AddPrizeWindow(scene, canvas);
    OfflineController* offline = AddOfflineWindow(scene, canvas);
    NewLevelReward* level = AddLevelRewardWindow(scene, canvas);
    if (links.ads) {
        prize->SetAds(*links.ads);
        offline->SetAds(*links.ads);
        level->SetAds(*links.ads);
    }
    AddFigure("offline", offline);
    AddFigure("level_rewards", level);
    AddFigure("chest_prizes", prize);
}

}  // namespace rb::game
