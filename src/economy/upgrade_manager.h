#pragma once
// UpgradeManager: the four upgrades the player buys with money, level by level, and the panel
// that shows them. A scene singleton.
//
//   float take = UpgradeManager::Single()->GetGunMain();
//   economy.UpradeChange().Add(this, &MiningData::UpdateData);  // a gun, through the port
//   UpgradeManager::Single()->UpgradeSpeedOn();        // what the Speed buy button does
//
// Levels are not kept in memory: every query reads the saved level ("UpgrGunMain", "UpgrXP",
// "UpgrSpeed", "UpgrOffline"; 0 when missing) and a level gained is written back at once, then
// the store is flushed together with the charged balance, so a purchase is never half on disk.
// Levels run from 0 to _maxLevl.
//
// Prices and effects (L = the saved level, each upgrade with its own price coefficient c):
//   price    c * (PriceDefault + PriceCount * (L + 1)^2) in float, truncated, raised to the next
//            multiple of 5 (a multiple of 5 still gains 5), then cut like the abbreviated number
//            display cuts it (to thousands above ten million, and so on), so "$ 10 020K" hides no
//            digit. A price beyond the 64-bit range saturates.
//   GunMain  GunMainParamDefault * (GunMainParamCount * L + 1)
//   XP       XPParamDefault + L * XPParamCount                    (32-bit, saturating)
//   Speed    (SpeedParamDefault + L * SpeedParamCount) / 10       (the sum 32-bit, saturating)
//   Offline  OfflineParamDefault + OfflineParamCount * L^2        (L^2 32-bit, saturating)
//
// The field initialisers give a Speed of 0.5 at level 0, which the mining tick cannot use (it
// takes a logarithm to that base): the scene sets SpeedParamDefault and SpeedParamCount.
//
// UpradeChange is raised after every purchase attempt, refused ones included. The earlier
// folders reach GetGunMain, GetSpeed and UpradeChange through the economy's port.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/mono_singleton.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "shell/shell_port.h"

namespace rb {
class Image;
class Text;
}  // namespace rb

namespace rb::game {

class PurchaseFeedback;

// The upgrade index order: the order of the panels and of the free-upgrade choice.
enum class UpgradeKind : int32_t { GunMain = 0, XP = 1, Speed = 2, Offline = 3 };
inline constexpr int kUpgradeCount = 4;

class UpgradeManager final : public MonoSingleton<UpgradeManager> {
public:
    static constexpr const char* kName = "UpgradeManager";

    // Raised after each purchase attempt (the guns and the mining links re-read their values).
    Event<> UpradeChange;

    // --- scene values ---
    std::array<Ref<GameObject>, kUpgradeCount> UpdatePatels{};  // the four panels, index order
    float PriceDefault = 30;
    float PriceCount = 10;
    float GunMainCoefficient = 1;
    float XPCoefficient = 1;
    float SpeedCoefficient = 1;
    float OfflineCoefficient = 1;
    float GunMainParamDefault = 5;
    float GunMainParamCount = 2;
    Ref<Text> LevelGunMain, CountUpgradeGunMain;
    Ref<Image> GunMainFonImage;
    int32_t XPParamDefault = 5;
    int32_t XPParamCount = 2;
    Ref<Text> LevelXP, CountUpgradeXP;
    Ref<Image> XPFonImage;
    int32_t SpeedParamDefault = 5;  // tenths
    int32_t SpeedParamCount = 2;    // tenths per level
    Ref<Text> LevelSpeed, CountUpgradeSpeed;
    Ref<Image> SpeedFonImage;
    float OfflineParamDefault = 5;
    float OfflineParamCount = 2;
    Ref<Text> LevelOffline, CountUpgradeOffline;
    Ref<Image> OfflineFonImage;

    static constexpr int32_t _maxLevl = 20000;
    // Panel looks (alpha of the background image and of the price label).
    static constexpr float kDimImageAlpha = 0.4f;
    static constexpr float kDimPriceAlpha = 0.5f;
    static constexpr float kFadeSeconds = 0.1f;

    // --- effects at the saved levels ---
    float GetGunMain() const;
    int32_t GetXP() const;
    float GetSpeed() const;
    float GetOffline() const;

    // --- purchases (the buy buttons call these with free false) ---
    void UpgradeGunMainOn(bool free = false) { Upgrade(UpgradeKind::GunMain, free); }
    void UpgradeXPOn(bool free = false) { Upgrade(UpgradeKind::XP, free); }
    void UpgradeSpeedOn(bool free = false) { Upgrade(UpgradeKind::Speed, free); }
    void UpgradeOfflineOn(bool free = false) { Upgrade(UpgradeKind::Offline, free); }
    void Upgrade(UpgradeKind kind, bool free);

    // Fades each panel to show whether the live balance covers its price.
    void ChangeActive();
    // Grants one free level after timeDelay seconds: alternately the lowest upgrade (first in
    // index order on a tie) and a random one, starting with the lowest. Returns where the chosen
    // panel was when the manager first became active (the caller flies an effect there).
    Vec3 UpgradeLow(float timeDelay);

    // --- queries ---
    static int32_t Level(UpgradeKind kind);
    // The price of the next level at the saved level (also shown, and dimmed by, at max level).
    int64_t GetPrice(UpgradeKind kind) const;
    // The cut of the abbreviated display: above 10^13 to billions, above 10^10 to millions,
    // above 10^7 to thousands (truncating); smaller prices stay.
    static void RoundPrice(int64_t& price);
    // All money paid for upgrades since the launch (saturating).
    int64_t moneySpent() const { return _moneySpent; }
    // Free levels actually granted since the launch (a free upgrade that finds its upgrade at
    // the maximum grants nothing and is not counted).
    int64_t freeLevelsGranted() const { return _freeLevelsGranted; }
    // The index the last UpgradeLow chose (-1 before the first).
    int lastFreeChoice() const { return _lastFreeChoice; }

    // The scroll panel a purchase turns to the upgrades (a NullShellPort until the scene hands
    // over the real shell).
    void SetShell(ShellPort& shell) { _shell = &shell; }

    void Awake() override;
    void Start() override;

    // A refused purchase shakes its buy button sideways (interface units, seconds).
    static constexpr float kRefusedShakeStrength = 14;
    static constexpr float kRefusedShakeSeconds = 0.35f;

private:
    void ShakeBuyButton(UpgradeKind kind);
    // The panel's purchase look (shell/purchase_feedback.h), or nullptr.
    PurchaseFeedback* FeedbackOf(UpgradeKind kind) const;
    int64_t PriceAt(UpgradeKind kind, int32_t level) const;
    bool CheckPoint(int64_t price);
    void UpdateText();
    void UpdateText(UpgradeKind kind);
    Text* EffectLabel(UpgradeKind kind) const;
    Text* PriceLabel(UpgradeKind kind) const;
    Image* Background(UpgradeKind kind) const;

    std::array<Vec3, kUpgradeCount> _updatePatelsPosition{};
    // The panel texts are put together here, in room made at Awake (an amount of any size fits).
    std::string effectText_, priceText_, shownText_;
    bool _firstUpgradeLow = false;
    int64_t _moneySpent = 0;
    int64_t _freeLevelsGranted = 0;
    int _lastFreeChoice = -1;
    ShellPort* _shell = &NullShellPort::Instance();
};

}  // namespace rb::game
