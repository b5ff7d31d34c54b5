#include "economy/player_level_controller.h"

#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>

#include "economy/icon_flight.h"
#include "economy/mining_controller.h"
#include "economy/new_level_reward.h"
#include "economy/upgrade_manager.h"
#include "frame/constant.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "guns/touch_controller.h"
#include "meteors/meteor_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/render/camera.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace rb::game {
namespace {

constexpr int32_t kDoubleXPExtraIcons = 4;

// Decimal text of a number in a small buffer (the level-up's analytics and level text).
struct Decimal {
    explicit Decimal(int64_t v) { n = std::snprintf(buf, sizeof buf, "%" PRId64, v); }
    std::string_view view() const { return {buf, static_cast<std::size_t>(n)}; }
    char buf[24];
    int n = 0;
};

void SetUiInput(bool on) {
    if (GameObject* eventSystem = Constant::EventSystem()) eventSystem->SetActive(on);
}

}  // namespace

void PlayerLevelController::AddXP(TypeMeteorit meteor, GameObject* tr, bool faceXP) {
    int32_t base = 0;
    int32_t icons = 0;
    switch (meteor) {
        case TypeMeteorit::big: base = XPtoBig, icons = 9; break;
        case TypeMeteorit::midle: base = XPtoSmal, icons = 7; break;
        case TypeMeteorit::minis: base = XPtoMinis, icons = 5; break;
        default: break;
    }
    int32_t gain = AddSat32(base, UpgradeManager::Single()->GetXP());
    if (_ads->StatusBonusDoubleXP()) {
        gain = ToInt(static_cast<float>(gain) * 2.0f);
        icons += kDoubleXPExtraIcons;
    }
    int32_t newXP = AddSat32(Prefs::GetInt(SaveKeys::CurrentXP, 0), gain);

    const NewLevelReward* window = LevelReward.Get();
    GameObject* parent = window && window->isShow() ? ParentToBack.Get() : ParentToIcon.Get();
    const Vec3 from = tr ? tr->position() : Vec3{};
    if (icons > 0 && GOToSpawn) {
        IconFlight::FlyIcon(from, IconTarget(), GOToSpawn, parent, icons, kIconSeconds, kIconScale);
        _iconsSent += icons;
    }
    if (faceXP) return;

    bool levelUp = false;
    if (_toNextLevel <= static_cast<float>(newXP)) {
        levelUp = true;
        // Subtracted in 64 bits: negating a need that saturated to INT_MIN would overflow.
        newXP = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(newXP) - ToInt(_toNextLevel), INT32_MIN, INT32_MAX));
        const int32_t level = Prefs::GetInt(SaveKeys::CurrentLvl, 0);
        // The meteors' layer offset first: whatever reads the level sees the richer field too.
        Prefs::SetInt(SaveKeys::CurrentLayers, AddSat32(Prefs::GetInt(SaveKeys::CurrentLayers, 0), 1));
        Prefs::SetInt(SaveKeys::CurrentLvl, AddSat32(level, 1));
        MeteorController::DestroyAllMeteorits();
        TouchController::Single()->DeActivate();
        SetUiInput(false);
        shared::BonusSuperLaser::DeactivateSuperLaser();
        const Decimal shown(static_cast<int64_t>(level) + 2);
        const Decimal saved(MiningController::Single()->GetMoney(true));
        StatisticController::SendEvent(ListCategoryStat::PlayerLevel, shown.view(), saved.view());
    }
    Prefs::SetInt(SaveKeys::CurrentXP, newXP);

    tw::NewSequence()
        .AppendInterval(kEffectsDelay)
        .AppendCallback([this, levelUp] {
            if (levelUp) AfterLevelUp();
        })
        .AppendInterval(kBarDelay)
        .AppendCallback([this, levelUp, newXP] {
            if (levelUp) UpdateData();
            UpdateLevelBar(static_cast<float>(newXP), true);
        })
        .SetTarget(this);
}

void PlayerLevelController::AfterLevelUp() {
    FireWorkOn();
    SoundController::Single()->PlaySound(Sounds::NewLevel, 0.75f);
    shared::BonusSuperLaser::DeactivateSuperLaser();
    // The reward window gives UI input back when it closes; without one, nothing would.
    if (NewLevelReward* window = LevelReward.Get()) window->OpenWindow();
    else SetUiInput(true);
}

void PlayerLevelController::UpdateData() {
    const int32_t level = Prefs::GetInt(SaveKeys::CurrentLvl, 0);
    if (Text* text = TextLevel.Get()) text->SetText(Decimal(static_cast<int64_t>(level) + 1).view());
    const int64_t need = static_cast<int64_t>(DefaultLevelXP) + static_cast<int64_t>(level) * CounttLevelXP;
    _toNextLevel = static_cast<float>(need);
}

void PlayerLevelController::UpdateLevelBar(float xp, bool anim) {
    Slider* bar = LevelSlider.Get();
    if (!bar) return;
    const float v = xp / (_toNextLevel / 100.0f);
    // Only the newest fill moves the bar: a burst of meteors schedules one each.
    tw::Kill(bar);
    if (bar->value() > v) bar->SetValue(0.0f);
    if (anim)
        tw::SliderValue(bar, v, kBarSeconds);
    else
        bar->SetValue(v);
}

void PlayerLevelController::FireWorkOn() {
    tw::NewSequence()
        .AppendInterval(0.1f)
        .AppendCallback([this] { SetFireWorks(1, true); })
        .AppendInterval(0.1f)
        .AppendCallback([this] { SetFireWorks(2, true); })
        .AppendInterval(0.025f)
        .AppendCallback([this] { SetFireWorks(3, true); })
        .AppendInterval(1.5f)
        .AppendCallback([this] { SetFireWorks(0, false); })
        .SetTarget(this);
}

// on: switches on the effect upTo - 1 (the earlier ones are on already); off: all of them.
void PlayerLevelController::SetFireWorks(int upTo, bool on) {
    if (on) {
        if (GameObject* effect = FireWork[static_cast<std::size_t>(upTo - 1)].Get()) effect->SetActive(true);
        return;
    }
    for (const Ref<GameObject>& ref : FireWork)
        if (GameObject* effect = ref.Get()) effect->SetActive(false);
}

// The level bar usually sits on a screen canvas, whose units are screen pixels; the icons fly
// among the meteors in world units, so a screen-canvas target is brought into the world through
// the main camera, wherever screen fitting has put the bar.
Vec3 PlayerLevelController::IconTarget() const {
    const GameObject* target = TargetIcon.Get();
    if (!target) return {};
    RectTransform* rect = target->GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    const Camera* camera = Camera::main();
    if (!canvas || !camera || canvas->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay)
        return target->position();
    const Rect screen = rect->ScreenRect();
    Vec3 world = camera->ScreenToWorldPoint({screen.center().x, screen.center().y, 0});
    world.z = 0;
    return world;
}

// The need is known from creation on, so a meteor destroyed before the first frame is tested
// against the saved level's need, not against 0.
void PlayerLevelController::Awake() { UpdateData(); }

void PlayerLevelController::Start() {
    IconFlight::Prewarm(GOToSpawn, ParentToIcon.Get(), WarmIcons);
    IconFlight::Prewarm(GOToSpawn, ParentToBack.Get(), WarmIcons);
    UpdateData();
    UpdateLevelBar(static_cast<float>(Prefs::GetInt(SaveKeys::CurrentXP, 0)), false);
}

}  // namespace rb::game
