#pragma once
// MiningController: the player's money. Holds the live balance and the part of it the balance
// label has not counted up to yet, saves the balance, and pops up the "+$" labels where money
// is earned. Every payment and charge of the game goes through SetMoney.
//
//   MiningController::Single()->SetMoney(take);
//   MiningController::Single()->AddScore(take, meteor->position(), color, 0.87f, true, false);
//
// Money is signed 64-bit and saturates at its limits: a sum that would overflow stays at
// INT64_MAX (or INT64_MIN) instead of wrapping round.
//
// Saving: "TotalMoney" is written and the store flushed every 3 game seconds from creation (the
// first time at once), when the application is paused and when it quits; a purchase saves too
// (its caller calls SaveScore). A kill of the process loses what was earned since the last
// save, never more.
//
// The balance label: at creation it shows "$ " and the saved balance; every 0.1 s, if the
// balance changed, the upgrade panels are refreshed and the label counts from what it showed
// to the balance in 8 steps over 0.2 s.
//
// As the economy's port it also answers for the upgrades and the player level, which the scene
// hands it (Upgrades, Levels): without them the upgrades read as the null port's and experience
// goes nowhere.
#include <array>
#include <cstddef>
#include <cstdint>

#include "economy/economy_port.h"
#include "economy/score_text_label.h"
#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace rb {
class Text;
}

namespace rb::game {

class NewLevelReward;
class PlayerLevelController;
class UpgradeManager;

class MiningController : public MonoSingleton<MiningController>, public EconomyPort {
public:
    static constexpr const char* kName = "MiningController";

    // --- scene values ---
    Ref<Text> TextCount;                // the balance label
    Ref<GameObject> ParentScore;        // parent of new money labels
    Ref<GameObject> ParentScoreBack;    // their parent while the level-up reward window is open
    const Template* PrefabScore = nullptr;  // the money label template (with a ScoreTextLabel)
    Ref<UpgradeManager> Upgrades;       // refreshed as the balance changes; the port's upgrade values
    Ref<PlayerLevelController> Levels;  // where the port's experience goes
    Ref<NewLevelReward> LevelReward;    // while its window is open, labels go under ParentScoreBack

    // Adds `money` (negative for a charge) to the balance and to the pending count. Nothing is
    // shown or saved at once. A credit is also tallied under `source`, for the balance report.
    void SetMoney(int64_t money, MoneySource source = MoneySource::Other) override;
    // inSave false: the live balance. true: the saved "TotalMoney"; 0 when it is missing or not
    // a 64-bit decimal integer.
    int64_t GetMoney(bool inSave) const;
    // Writes the balance under "TotalMoney" and flushes the store.
    void SaveScore();
    // Pops up a "+$newCount" label at `position` (world). Off the main gun the label is moved
    // off the side gun that earned it (left or right), less so for bigger labels. A label that
    // would cover one popped up in the last kStackSeconds (three beams on one rock) goes just
    // above it instead. Does not touch the balance: callers call SetMoney first. Nothing for an
    // amount of 0 or less.
    void AddScore(int64_t newCount, Vec3 position, Color color, float scale, bool mainLaser, bool leftLaser) override;
    // Refreshes the balance label when the balance changed (repeating every 0.1 s).
    void UpdateCount();

    // --- the rest of the port: the scene's upgrades and player level ---
    float GetGunMain() override;
    float GetSpeed() override;
    Event<>& UpradeChange() override;
    void AddXP(TypeMeteorit meteor, GameObject* node, bool faceXP) override;

    // The change the balance label has not been told about yet.
    int64_t pendingCount() const { return _cacheMoney; }
    // Every credit (positive SetMoney) since the launch, saturating: the headless "money_earned".
    int64_t moneyEarned() const { return _moneyEarned; }
    // The credits tallied under one source since the launch, saturating (they add up to
    // moneyEarned() unless that saturated).
    int64_t earnedFrom(MoneySource source) const { return _earnedFrom[static_cast<std::size_t>(source)]; }
    // The last money label spawned and its label component (empty before the first).
    GameObject* lastScore() const { return _score.Get(); }
    ScoreTextLabel* lastText() const { return _text.Get(); }

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // How long a label keeps the place it popped up at from the next ones.
    static constexpr float kStackSeconds = 0.45f;

private:
    struct RecentLabel {
        Vec2 at;
        float halfWidth = 0, height = 0;
        float time = -1e9f;
        Ref<GameObject> label;  // a label back in its pool covers nothing
    };
    // Where `position` has to go so that a label of that size covers no recent one.
    Vec3 ClearOfRecent(Vec3 position, float halfWidth, float height, float now) const;

    std::array<RecentLabel, 8> recent_{};
    std::size_t recentNext_ = 0;
    Ref<ScoreTextLabel> _text;
    Ref<GameObject> _score;
    int64_t _countMoney = 0;
    int64_t _cacheMoney = 0;
    int64_t _moneyEarned = 0;
    std::array<int64_t, kMoneySourceCount> _earnedFrom{};
};

}  // namespace rb::game
