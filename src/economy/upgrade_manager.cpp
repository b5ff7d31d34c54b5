#include "economy/upgrade_manager.h"

// Why the purchase saves after the level, not inside the charge: the balance is flushed at the
// moment of buying so that a purchase survives a killed process, and the flush must carry the
// new level too. Charging, writing the level and then flushing once puts both on disk in one
// transaction; flushing the charge before the level is written could keep the money paid and
// lose what it bought.
#include <cinttypes>
#include <cstdio>
#include <limits>
#include <string>

#include "economy/extensions.h"
#include "economy/mining_controller.h"
#include "frame/safety_action.h"
#include "frame/save_keys.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "economy/purchase_feedback.h"
#include "frame/ui_localization.h"
#include "platform/ui/ui_tweens.h"
#include "frame/local_text.h"

namespace rb::game {
namespace {

struct UpgradeInfo {
    std::string_view key;
    std::string_view eventName;  // the analytics name
};
constexpr UpgradeInfo kInfo[kUpgradeCount] = {
    {SaveKeys::UpgrGunMain, "Main Laser"},
    {SaveKeys::UpgrXP, "XP"},
    {SaveKeys::UpgrSpeed, "Speed"},
    {SaveKeys::UpgrOffline, "Offline"},
};

const UpgradeInfo& Info(UpgradeKind kind) { return kInfo[static_cast<int>(kind)]; }

int32_t ClampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The shortest general form of a float: at most 7 significant digits, no trailing zeros, and
// the exponent form for numbers too long for that ("1.234568E+07").
void AppendGeneral(std::string& out, float v) {
    char buf[32];
    const int n = std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    for (int i = 0; i < n && i < static_cast<int>(sizeof buf); ++i) out.push_back(buf[i] == 'e' ? 'E' : buf[i]);
}

void AppendInt(std::string& out, int64_t v) {
    char buf[24];
    const int n = std::snprintf(buf, sizeof buf, "%" PRId64, v);
    out.append(buf, static_cast<std::size_t>(n));
}

// Fades a widget's alpha, ending any fade still running on it. Nothing when it is already
// there, so the refresh after every balance change costs nothing on a steady panel.
void FadeTo(Graphic* g, float alpha) {
    if (!g) return;
    const bool running = tw::IsTweening(g);
    if (!running && g->alpha() == alpha) return;
    if (running) tw::Kill(g);
    tw::Fade(g, alpha, UpgradeManager::kFadeSeconds);
}

MiningController* Money() { return MiningController::Single(); }

}  // namespace

// --- effects ---

int32_t UpgradeManager::Level(UpgradeKind kind) { return Prefs::GetInt(Info(kind).key, 0); }

float UpgradeManager::GetGunMain() const {
    const int32_t level = Level(UpgradeKind::GunMain);
    return GunMainParamDefault * (GunMainParamCount * static_cast<float>(level) + 1.0f);
}

int32_t UpgradeManager::GetXP() const {
    const int64_t level = Level(UpgradeKind::XP);
    return ClampToInt32(static_cast<int64_t>(XPParamDefault) + level * XPParamCount);
}

float UpgradeManager::GetSpeed() const {
    const int64_t level = Level(UpgradeKind::Speed);
    const int32_t tenths = ClampToInt32(static_cast<int64_t>(SpeedParamDefault) + level * SpeedParamCount);
    return static_cast<float>(tenths / 10.0);
}

float UpgradeManager::GetOffline() const {
    const int64_t level = Level(UpgradeKind::Offline);
    const int32_t squared = ClampToInt32(level * level);
    return OfflineParamDefault + OfflineParamCount * static_cast<float>(squared);
}

// --- prices ---

void UpgradeManager::RoundPrice(int64_t& price) {
    if (price > 10'000'000'000'000) price = price / 1'000'000'000 * 1'000'000'000;
    else if (price > 10'000'000'000) price = price / 1'000'000 * 1'000'000;
    else if (price > 10'000'000) price = price / 1'000 * 1'000;
}

int64_t UpgradeManager::PriceAt(UpgradeKind kind, int32_t level) const {
    static constexpr float UpgradeManager::*kCoefficient[kUpgradeCount] = {
        &UpgradeManager::GunMainCoefficient, &UpgradeManager::XPCoefficient, &UpgradeManager::SpeedCoefficient,
        &UpgradeManager::OfflineCoefficient};
    // Squared in 64 bits: the same as 32 bits over the levels the game reaches, and no
    // overflow for a level a damaged store might hold.
    const int64_t next = static_cast<int64_t>(level) + 1;
    const float squared = static_cast<float>(next * next);
    const float raw = this->*kCoefficient[static_cast<int>(kind)] * (PriceDefault + PriceCount * squared);
    int64_t price = SaturatingCast<int64_t>(raw);
    price = AddSat(price, 5 - price % 5);
    RoundPrice(price);
    return price;
}

int64_t UpgradeManager::GetPrice(UpgradeKind kind) const { return PriceAt(kind, Level(kind)); }

bool UpgradeManager::CheckPoint(int64_t price) {
    MiningController* money = Money();
    if (!money || money->GetMoney(false) < price) return false;
    money->SetMoney(SubSat(0, price));
    _moneySpent = AddSat(_moneySpent, price);
    return true;
}

// --- purchases ---

void UpgradeManager::Upgrade(UpgradeKind kind, bool free) {
    _shell->ChangePosition(true);
    const int32_t level = Level(kind);
    const int64_t price = GetPrice(kind);
    // Above the maximum only a damaged store could take it; it counts as maxed too.
    if (level >= _maxLevl) return;

    if (free || CheckPoint(price)) {
        Prefs::SetInt(Info(kind).key, level + 1);
        if (free) _freeLevelsGranted = AddSat(_freeLevelsGranted, 1);
        if (MiningController* money = Money()) money->SaveScore();
        UpdateText(kind);
        std::string parameter = "Level: ";
        AppendInt(parameter, static_cast<int64_t>(level) + 1);
        StatisticController::SendEvent(ListCategoryStat::Upgrades, Info(kind).eventName, parameter);
        if (!free) SoundController::Single()->PlaySound(Sounds::PurchaseSound, 1.0f);
        if (PurchaseFeedback* feedback = FeedbackOf(kind)) feedback->Bought();
    } else {
        SoundController::Single()->PlaySound(Sounds::Unavail, 1.0f);
        ShakeBuyButton(kind);
        if (PurchaseFeedback* feedback = FeedbackOf(kind)) feedback->Refused();
    }
    SafetyAction::SafeInvoke(UpradeChange);
    ChangeActive();
}

PurchaseFeedback* UpgradeManager::FeedbackOf(UpgradeKind kind) const {
    GameObject* panel = UpdatePatels[static_cast<std::size_t>(kind)].Get();
    return panel ? panel->GetComponent<PurchaseFeedback>() : nullptr;
}

void UpgradeManager::ShakeBuyButton(UpgradeKind kind) {
    GameObject* panel = UpdatePatels[static_cast<std::size_t>(kind)].Get();
    GameObject* button = panel ? panel->FindChild("BuyButton") : nullptr;
    if (!button) return;
    // A refused purchase shows on the button the finger is on: a short sideways shake, which
    // first finishes an earlier one so the button always comes back to its place.
    tw::Complete(button);
    tw::ShakePosition(button, kRefusedShakeSeconds, Vec3{kRefusedShakeStrength, 0, 0}, 18, 0, true);
}

void UpgradeManager::ChangeActive() {
    const int64_t points = Money() ? Money()->GetMoney(false) : 0;
    for (int i = 0; i < kUpgradeCount; ++i) {
        const auto kind = static_cast<UpgradeKind>(i);
        const bool dim = GetPrice(kind) > points;
        FadeTo(Background(kind), dim ? kDimImageAlpha : 1.0f);
        FadeTo(PriceLabel(kind), dim ? kDimPriceAlpha : 1.0f);
    }
}

Vec3 UpgradeManager::UpgradeLow(float timeDelay) {
    int index = 0;
    if (_firstUpgradeLow) {
        _firstUpgradeLow = false;
        index = Rand::Range(0, kUpgradeCount - 1);
    } else {
        _firstUpgradeLow = true;
        int32_t lowest = Level(UpgradeKind::GunMain);
        for (int i = 1; i < kUpgradeCount; ++i) {
            const int32_t level = Level(static_cast<UpgradeKind>(i));
            if (level < lowest) lowest = level, index = i;
        }
    }
    _lastFreeChoice = index;
    const auto kind = static_cast<UpgradeKind>(index);
    tw::NewSequence()
        .AppendInterval(timeDelay)
        .AppendCallback([this, kind] { Upgrade(kind, true); })
        .SetTarget(this);
    return _updatePatelsPosition[static_cast<std::size_t>(index)];
}

// --- panel texts ---

void UpgradeManager::UpdateText() {
    for (int i = 0; i < kUpgradeCount; ++i) UpdateText(static_cast<UpgradeKind>(i));
}

namespace {

// The panel texts: the key a label shows with its number in place of "{0}", and the English
// text a label without a binder shows.
struct PanelPattern {
    const char* key;
    std::string_view english;
};
constexpr PanelPattern kEffectPatterns[kUpgradeCount] = {
    {"upgrade_effect_gun_main", "{0} gw"},
    {"upgrade_effect_xp", "+{0} XP"},
    {"upgrade_effect_speed", "+{0}%"},
    {"upgrade_effect_offline", "+${0}/min"},
};
constexpr PanelPattern kPricePattern{"upgrade_price", "$ {0}"};
constexpr const char* kMaxKey = "upgrade_max";

// Shows `number` in the label through its binder, or in the English text without one.
void ShowNumber(Text& label, const PanelPattern& pattern, std::string_view number, std::string& scratch) {
    if (auto* binder = UILocalization::Of(label)) {
        binder->Show(pattern.key, number);
        return;
    }
    scratch.clear();
    UILocalization::AppendFormatted(scratch, pattern.english, number);
    label.SetText(scratch);
}

}  // namespace

void UpgradeManager::UpdateText(UpgradeKind kind) {
    std::string& effect = effectText_;
    effect.clear();
    switch (kind) {
        case UpgradeKind::GunMain: {
            const float v = 2.0f * GunMainParamDefault + GetGunMain() * 10.0f / GunMainParamDefault;
            AppendGeneral(effect, v);
            // A decimal comma would read as a thousands mark next to the other labels.
            for (char& c : effect)
                if (c == ',') c = '.';
            break;
        }
        case UpgradeKind::XP:
            AppendInt(effect, GetXP());
            break;
        case UpgradeKind::Speed:
            AppendGeneral(effect, GetSpeed() - 100.0f);
            break;
        case UpgradeKind::Offline:
            AppendInt(effect, ToInt(GetOffline()));
            break;
    }
    if (Text* label = EffectLabel(kind))
        ShowNumber(*label, kEffectPatterns[static_cast<int>(kind)], effect, shownText_);

    if (Text* price = PriceLabel(kind)) {
        if (Level(kind) >= _maxLevl) {
            if (auto* binder = UILocalization::Of(*price)) binder->Show(kMaxKey, {});
            else price->SetText(LocalText::Single()->TextByKey(kMaxKey));
        } else {
            std::string& text = priceText_;
            text.clear();
            Extensions::AppendThiusendString(text, GetPrice(kind), false);
            ShowNumber(*price, kPricePattern, text, shownText_);
        }
    }
}

Text* UpgradeManager::EffectLabel(UpgradeKind kind) const {
    const Ref<Text>* labels[kUpgradeCount] = {&LevelGunMain, &LevelXP, &LevelSpeed, &LevelOffline};
    return labels[static_cast<int>(kind)]->Get();
}

Text* UpgradeManager::PriceLabel(UpgradeKind kind) const {
    const Ref<Text>* labels[kUpgradeCount] = {&CountUpgradeGunMain, &CountUpgradeXP, &CountUpgradeSpeed,
                                              &CountUpgradeOffline};
    return labels[static_cast<int>(kind)]->Get();
}

Image* UpgradeManager::Background(UpgradeKind kind) const {
    const Ref<Image>* images[kUpgradeCount] = {&GunMainFonImage, &XPFonImage, &SpeedFonImage, &OfflineFonImage};
    return images[static_cast<int>(kind)]->Get();
}

// --- lifecycle ---

void UpgradeManager::Awake() {
    effectText_.reserve(Text::kRoomUpFront);
    priceText_.reserve(Text::kRoomUpFront);
    shownText_.reserve(Text::kRoomUpFront);
    UpdateText();
    ChangeActive();
}

void UpgradeManager::Start() {
    for (std::size_t i = 0; i < UpdatePatels.size(); ++i) {
        const GameObject* panel = UpdatePatels[i].Get();
        _updatePatelsPosition[i] = panel ? panel->position() : Vec3{};
    }
}

}  // namespace rb::game
