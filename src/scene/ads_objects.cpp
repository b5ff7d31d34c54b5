/*
 * Builds the rewarded-ad objects of the scene and wires them together. AddAdsObjects makes the
 * broker first, because the guns, mining links and player level are then given it as their ads
 * port. If the upgrade row exists, each kBoosts entry becomes a panel there, and the panel's
 * controller is passed to a badge on the money canvas, so both follow the same boost. The summary
 * and trace figures are registered last; their callbacks look up the broker and window when
 * called, so they hold no pointers to scene objects.
 */
#include "scene/ads_objects.h"

#include <charconv>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "ads/ad_button_controller.h"
#include "ads/ad_reward_controller.h"
#include "ads/ads_bonus_controller.h"
#include "ads/boost_badge.h"
#include "ads/no_connection_controller.h"
#include "economy/player_level_controller.h"
#include "guns/auto_laser_toggle.h"
#include "guns/main_auto_laser_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/services/run_counters.h"
#include "platform/services/run_summary.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scene/money_objects.h"
#include "scene/progress_objects.h"
#include "scene/scroll_arrow_objects.h"
#include "scene/ui_parts.h"
#include "frame/ui_localization.h"

namespace rb::game {
namespace {

// --- scene values (1080 x 1920 reference canvas units) ---
// The boost panels match the upgrade panels they sit beside.
constexpr Vec2 kPanelSize{330, 300};
// Shared by the button box and the countdown box; 290 in a panel 330 wide leaves 20 on each side.
constexpr Vec2 kButtonSize{290, 96};
constexpr Vec2 kWindowPanelSize{820, 560};
// The running boosts' badges, under the level bar at the left edge.
constexpr Vec2 kBadgeSize{330, 62};
constexpr float kBadgeMargin = 24, kBadgeTop = 270;
// Above the game's own windows, below the sponsor break.
constexpr int kNoConnectionSortingOrder = 60;

// One boost as data. The name is the panel's object name and the stem of its badge's; type and
// purpose go to two different controllers on the same panel, so they must mean the same boost.
struct BoostLook {
    const char* name;
    const char* title;
    const char* titleKey;
    const char* effect;
    const char* effectKey;
    AdsBonusController::ListBonus type;
    ListRewardAds purpose;
    Color color;
};
// The order here is the order in which panels join the row and badges stack downwards.
constexpr BoostLook kBoosts[] = {
    {kDoubleXPPanelName, "Double XP", "boost_double_xp", "XP x2", "boost_double_xp_effect", AdsBonusController::ListBonus::DoubleXP, ListRewardAds::reward_DoubleXP,
     Color::Hex(0x117A65)},
    {kDoubleMoneyPanelName, "Double Money", "boost_double_money", "$ x2", "boost_double_money_effect", AdsBonusController::ListBonus::DoubleMoney,
     ListRewardAds::reward_DoubleMoney, Color::Hex(0xA04000)},
};

// A label whose text comes from the language files (the English one until the binder starts).
Text* AddText(Scene& scene, const char* name, GameObject* parent, std::string_view english, const char* key, int fontSize) {
    // Qualified because the overload being defined hides the one in the enclosing namespace, which
    // has a different parameter list.
    Text* text = rb::game::AddText(scene, name, parent, fontSize, FontStyle::Bold);
    text->SetText(english);
    // The countdown labels pass a null key: they start empty and get no language binding.
    if (key) UILocalization::Bind(*text, key);
    return text;
}

// A boost panel: title and effect, then either the button (two faces: "Watch" while a video can
// be asked for, "No video" while none is ready) or the countdown. Everything on it catches
// touches ("NoControll"), so pressing it never aims the gun.
AdsBonusController* AddBoostPanel(Scene& scene, GameObject* row, const BoostLook& look) {
    Image* background = AddImage(scene, look.name, row, "upgrade_panel", look.color);
    GameObject* panel = background->owner();
    panel->SetTag("NoControll");
    background->rectTransform()->SetSizeDelta(kPanelSize);

    // 310 wide (330 - 20), so a long title keeps 10 units clear of each side of the panel.
    AddText(scene, "Title", panel, look.title, look.titleKey, 40)->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -18}, {kPanelSize.x - 20, 56});
    AddText(scene, "Effect", panel, look.effect, look.effectKey, 52)->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 22},
                                                                             {kPanelSize.x - 20, 70});

    // Holds both faces of the button. It has the same placement and size as the timer box below,
    // so the countdown takes exactly the button's spot.
    RectTransform* available = RectTransform::Create(scene, "BoxAvailable", panel);
    available->Place({0.5f, 0}, {0.5f, 0}, {0, 18}, kButtonSize);
    Image* watch = AddImage(scene, kBoostWatchName, available->owner(), "upgrade_button", Color::Hex(0x1B2631));
    watch->rectTransform()->Stretch();
    watch->owner()->SetTag("NoControll");
    AddText(scene, "Label", watch->owner(), "Watch", "boost_watch", 42)->rectTransform()->Stretch();
    auto* button = watch->owner()->AddComponent<Button>();
    Image* noVideo = AddImage(scene, kBoostNoVideoName, available->owner(), "upgrade_button", Color::Hex(0x566573, 0.8f));
    noVideo->rectTransform()->Stretch();
    noVideo->owner()->SetTag("NoControll");
    AddText(scene, "Label", noVideo->owner(), "No video", "reward_no_video", 36)->rectTransform()->Stretch();
    // A button that cannot be pressed: the grey face of the same button.
    noVideo->owner()->AddComponent<Button>()->SetInteractable(false);
    // The starting state is the Watch face shown, with this face and the timer box off, so the
    // panel looks right before any controller has run.
    noVideo->owner()->SetActive(false);

    Image* timerBox = AddImage(scene, kBoostTimerName, panel, "upgrade_button", Color::Hex(0x0B0F14, 0.85f));
    timerBox->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 18}, kButtonSize);
    timerBox->owner()->SetTag("NoControll");
    Text* timer = AddText(scene, "TextTimer", timerBox->owner(), "", nullptr, 46);
    timer->rectTransform()->Stretch();
    timerBox->owner()->SetActive(false);

    // Sits on the box rather than on a face, so switching a face off does not switch off the
    // component that chooses between them.
    auto* faces = available->owner()->AddComponent<AdButtonController>();
    faces->TypeAds = look.purpose;
    faces->OnButton = watch->owner();
    faces->OffButton = noVideo->owner();

    // On the panel itself, the parent of both boxes, so the controller's own object stays active
    // whichever box is shown.
    auto* boost = panel->AddComponent<AdsBonusController>();
    boost->Type = look.type;
    boost->seconds = kBoostSeconds;
    boost->BoxAvailable = available->owner();
    boost->BoxTimer = timerBox->owner();
    boost->TextTimer = timer;
    // The Watch button is the one wired to the boost; the button on the grey face gets no listener
    // here.
    button->onClick.AddListener(boost, &AdsBonusController::GetBonus);
    return boost;
}

// While a boost runs, a badge under the level bar with its effect and its countdown, seen
// wherever the row is scrolled: one a row, at the left edge.
void AddBoostBadge(Scene& scene, GameObject* canvas, AdsBonusController& panel, const BoostLook& look, int index) {
    // Gives, for example, "DoubleXPPanelBadge". The temporary string lives until the call to
    // Create has returned.
    RectTransform* holder = RectTransform::Create(scene, (std::string(look.name) + "Badge").c_str(), canvas);
    // Badges stack downwards with a gap of 12: index 0 sits at y = -270, index 1 at -(270 + 62 +
    // 12) = -344.
    holder->Place({0, 1}, {0, 1}, {kBadgeMargin, -(kBadgeTop + static_cast<float>(index) * (kBadgeSize.y + 12))}, kBadgeSize);
    Image* face = AddImage(scene, "Face", holder->owner(), "upgrade_button", look.color);
    // Unlike the panels, the badge face is left out of touch tests, as it lies over the game
    // outside the row.
    face->SetRaycastTarget(false);
    face->rectTransform()->Stretch();
    Text* effect = AddText(scene, "Effect", face->owner(), look.effect, look.effectKey, 32);
    effect->SetAlignment(TextAnchor::MiddleLeft);
    // The effect runs from 16 to 165 of the 330 units and the timer from 155 to 314. They overlap
    // by 10, but each is aligned to its own outer end, so short texts stay apart.
    effect->rectTransform()->Stretch({16, 0}, {kBadgeSize.x * 0.5f, 0});
    Text* timer = AddText(scene, "Timer", face->owner(), "", nullptr, 32);
    timer->SetAlignment(TextAnchor::MiddleRight);
    timer->rectTransform()->Stretch({kBadgeSize.x * 0.5f - 10, 0}, {16, 0});
    // On the holder and not on the face, so the face can be switched off without stopping the
    // component that controls it.
    auto* badge = holder->owner()->AddComponent<BoostBadge>();
    badge->Panel = Ref<AdsBonusController>(&panel);
    badge->Face = face->owner();
    badge->Timer = timer;
}

// Canvas, then the full-screen dimming window, then the panel with title, message and OK button.
// The controller goes on the window and is wired last, once the parts it refers to exist.
void AddNoConnectionWindow(Scene& scene) {
    RectTransform* canvasRect = RectTransform::Create(scene, kNoConnectionCanvasName);
    canvasRect->owner()->AddComponent<Canvas>()->SetSortingOrder(kNoConnectionSortingOrder);
    // This canvas is separate from the game's, so it needs a raycaster of its own for the OK
    // button to receive presses.
    canvasRect->owner()->AddComponent<GraphicRaycaster>();

    // The window dims the game and catches every touch while it is open.
    Image* window = AddImage(scene, kNoConnectionWindowName, canvasRect->owner(), "", Color{0, 0, 0, 0.55f});
    window->rectTransform()->Stretch();
    window->owner()->SetTag("NoControll");
    auto* group = window->owner()->AddComponent<CanvasGroup>();
    // Starts fully transparent; the controller receives this group below as the one to fade.
    group->SetAlpha(0);

    Image* panel = AddImage(scene, "Panel", window->owner(), "window_panel", Color::Hex(0x1F2A44));
    panel->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kWindowPanelSize);
    panel->owner()->SetTag("NoControll");
    AddText(scene, "Title", panel->owner(), "No connection", "no_connection_title", 64)
        ->rectTransform()->Place({0.5f, 1}, {0.5f, 1}, {0, -40}, {kWindowPanelSize.x - 40, 90});
    Text* message = AddText(scene, "Message", panel->owner(), "Videos need the internet. Check your connection and try again.",
                            "no_connection_line", 42);
    // The message has 740 units (820 - 80); wrapping lets a longer translation run on to further
    // lines instead of past the panel.
    message->SetWrap(true);
    message->SetAlignment(TextAnchor::MiddleCenter);
    message->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {kWindowPanelSize.x - 80, 200});

    Image* close = AddImage(scene, kNoConnectionCloseName, panel->owner(), "upgrade_button", Color::Hex(0xF4B41A));
    close->rectTransform()->Place({0.5f, 0}, {0.5f, 0}, {0, 40}, {360, 120});
    close->owner()->SetTag("NoControll");
    Text* ok = AddText(scene, "Label", close->owner(), "OK", "no_connection_ok", 56);
    ok->SetColor(Color::Hex(0x10131A));
    ok->rectTransform()->Stretch();
    auto* button = close->owner()->AddComponent<Button>();

    // Fading covers the whole window, dimming included, while the animation is given just the
    // panel, so the dimmed background stays in place.
    auto* controller = window->owner()->AddComponent<NoConnectionController>();
    controller->FadeWindow = group;
    controller->ToAnimateWindow = panel->owner();
    button->onClick.AddListener(controller, &NoConnectionController::CloseWindow);
}

// The sponsor break (the desktop's video) in the player's language: made with the scene, so its
// words are bound before it is ever shown.
void AddSponsorBreakWords(Scene& scene) {
    SponsorBreak& view = SponsorBreak::InScene(scene);
    const std::pair<Text*, const char*> labels[] = {
        {view.titleText(), "sponsor_title"}, {view.messageText(), "sponsor_line"},
        {view.countdownText(), "sponsor_reward_in"}, {view.skipText(), "sponsor_skip"},
        {view.closeText(), "sponsor_close"},
    };
    // A label the view does not have is skipped, and the others are still bound.
    for (const auto& [label, key] : labels)
        if (label) UILocalization::Bind(*label, key);
    // Captures nothing: the binder is found from the label at each call, and a label without one
    // is left as it is.
    view.SetCountdownWriter([](Text& label, int secondsLeft) {
        UILocalization* binder = UILocalization::Of(label);
        if (!binder) return;
        char digits[16];
        // 16 characters hold any 32-bit value, the longest being the 11 of -2147483648, so the
        // error code needs no check. No terminator is written, hence the explicit length below.
        const auto done = std::to_chars(digits, digits + sizeof digits, secondsLeft);
        // With 5 seconds left the text is "sponsor_reward_in" with "5"; at 0 or below the key
        // changes to "sponsor_reward_earned".
        binder->Show(secondsLeft > 0 ? "sponsor_reward_in" : "sponsor_reward_earned",
                     std::string_view(digits, static_cast<std::size_t>(done.ptr - digits)));
    });
}

// The guns, their mining links and the player level are built before the adverts: they are
// handed the port here, before they wake.
void HandOverBoosts(Scene& scene, AdsPort& ads) {
    // All mining links get the port, while the four below are looked up singly and skipped when
    // the scene has none.
    for (MiningData* link : scene.FindObjectsOfTypeAll<MiningData>()) link->SetAds(ads);
    if (auto* gun = scene.FindObjectOfType<MainLaser>(true)) gun->SetAds(ads);
    if (auto* aim = scene.FindObjectOfType<MainAutoLaserController>(true)) aim->SetAds(ads);
    if (auto* toggle = scene.FindObjectOfType<AutoLaserToggle>(true)) toggle->SetAds(ads);
    if (auto* level = scene.FindObjectOfType<PlayerLevelController>(true)) level->SetAds(ads);
}

void AddSummaryFigures() {
    RunSummary::Add("adverts", [] {
        // Either object may be absent when the summary is taken; its figures then read 0, so the
        // set of keys stays the same.
        const AdRewardController* broker = AdRewardController::Cached();
        const NoConnectionController* window = NoConnectionController::Cached();
        nlohmann::json adverts;
        adverts["shown"] = broker ? broker->shown() : 0;
        adverts["rewarded"] = broker ? broker->rewarded() : 0;
        adverts["closed_early"] = broker ? broker->closedEarly() : 0;
        adverts["no_connection"] = window ? window->opened() : 0;
        return adverts;
    });
    RunSummary::Add("boosts", [] {
        nlohmann::json boosts;
        // The granted counts are static, so they can be read even if no boost panel was built.
        boosts["DoubleXP"] = AdsBonusController::granted(AdsBonusController::ListBonus::DoubleXP);
        boosts["DoubleMoney"] = AdsBonusController::granted(AdsBonusController::ListBonus::DoubleMoney);
        return boosts;
    });
    // The same numbers for the trace, one column each.
    RunCounters::Add("adverts_shown", [] {
        const AdRewardController* broker = AdRewardController::Cached();
        // The typed zero keeps the result 64 bits wide on both branches.
        return broker ? broker->shown() : int64_t{0};
    });
    RunCounters::Add("adverts_rewarded", [] {
        const AdRewardController* broker = AdRewardController::Cached();
        return broker ? broker->rewarded() : int64_t{0};
    });
    RunCounters::Add("adverts_closed_early", [] {
        const AdRewardController* broker = AdRewardController::Cached();
        return broker ? broker->closedEarly() : int64_t{0};
    });
    RunCounters::Add("adverts_no_connection", [] {
        const NoConnectionController* window = NoConnectionController::Cached();
        return window ? window->opened() : int64_t{0};
    });
    RunCounters::Add("boosts_double_xp", [] { return AdsBonusController::granted(AdsBonusController::ListBonus::DoubleXP); });
    RunCounters::Add("boosts_double_money",
                     [] { return AdsBonusController::granted(AdsBonusController::ListBonus::DoubleMoney); });
}

}  // namespace

void AddAdsObjects(Scene& scene, Links& links) {
    // Must come before HandOverBoosts, which is passed the dereferenced pointer.
    links.ads = scene.CreateObject(AdRewardController::kName)->AddComponent<AdRewardController>();
    HandOverBoosts(scene, *links.ads);
    AddNoConnectionWindow(scene);
    AddSponsorBreakWords(scene);
    // Without the upgrade row there are no panels or badges, but the broker, the window and the
    // figures are still set up.
    if (GameObject* row = scene.FindIncludingInactive(kUpgradeContentName)) {
        GameObject* canvas = scene.FindIncludingInactive(kMoneyCanvasName);
        int index = 0;
        for (const BoostLook& look : kBoosts) {
            AdsBonusController* panel = AddBoostPanel(scene, row, look);
            if (links.shell) panel->SetShell(*links.shell);
            // The canvas does not change during the loop, so index equals the boost's place in the
            // table whenever badges are made.
            if (canvas) AddBoostBadge(scene, canvas, *panel, look, index++);
        }
    }
    AddScrollArrowObjects(scene);  // the row is complete now
    AddSummaryFigures();
}

}  // namespace rb::game
