/*
 * Keeps the running balance in memory together with the part of it that the label has not yet been
 * told about. SetMoney changes both sums, and two timers started in Awake do the slower work: one
 * writes the balance to the save, the other hands the pending part to the label and clears it. The
 * popups take their own path through AddScore, which reads neither sum.
 */
#include "economy/mining_controller.h"

#include "economy/extensions.h"
#include "economy/score_text_label.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "pool/vesk_pool.h"

namespace rb::game {

namespace {
constexpr float kSaveInterval = 3.0f;
constexpr float kLabelRefresh = 0.1f;
constexpr float kCountTime = 0.2f;
constexpr int32_t kCountSteps = 8;
}  // namespace

void MiningController::Awake() {
    // The load has to come before the timers: SaveScore first runs with no delay and would
    // otherwise write the initial 0 over the saved money.
    _countMoney = GetMoney(true);
    if (Text* text = TextCount.Get()) {
        std::string shown = "$ ";
        Extensions::AppendThiusendString(shown, _countMoney);
        text->SetText(shown);
    }
    InvokeRepeating(&MiningController::SaveScore, 0.0f, kSaveInterval);
    // UpdateCount leaves early while nothing is pending, so without this call the panels would
    // wait for the first change of balance.
    shared::UpgradeManager::ChangeActive();
    InvokeRepeating(&MiningController::UpdateCount, kLabelRefresh, kLabelRefresh);
}

void MiningController::SetMoney(int64_t money, MoneySource source) {
    // With 100 shown, a credit of 30 and a charge of 50 leave a balance of 80 and -20 pending.
    _countMoney = AddSat(_countMoney, money);
    _cacheMoney = AddSat(_cacheMoney, money);
    if (money > 0) {
        _moneyEarned = AddSat(_moneyEarned, money);
        // The source is used directly as an index, so a new enumerator needs kMoneySourceCount
        // raised with it.
        int64_t& tally = _earnedFrom[static_cast<std::size_t>(source)];
        tally = AddSat(tally, money);
    }
}

int64_t MiningController::GetMoney(bool inSave) const {
    if (!inSave) return _countMoney;
    return SaveManager::GetInt64(SaveKeys::TotalMoney).value_or(0);
}

void MiningController::SaveScore() {
    SaveManager::SetInt64(SaveKeys::TotalMoney, _countMoney);
    Prefs::Save();
}

void MiningController::OnApplicationPause(bool paused) {
    if (paused) SaveScore();
}

void MiningController::OnApplicationQuit() { SaveScore(); }

void MiningController::AddScore(int64_t newCount, Vec3 position, Color color, float scale, bool mainLaser,
                                bool leftLaser) {
    if (newCount <= 0) return;
    const float a = 150.0f * scale;
    // A label of no size would be pushed to infinity; it is shown where it was earned instead.
    if (!mainLaser && a > 0) {
        if (leftLaser) {
            // At scale 1 the divisor is 150, so a draw of 60 raises the label by 0.4; at scale 0.5
            // the same draw gives 0.8.
            position.y += static_cast<float>(Rand::Range(55, 64)) / a;
            position.x -= static_cast<float>(Rand::Range(40, 69)) / a;
        } else {
            position.y += static_cast<float>(Rand::Range(40, 49)) / a;
            position.x += static_cast<float>(Rand::Range(30, 39)) / a;
        }
    }
    GameObject* parent = shared::NewLevelReward::isShow ? ParentScoreBack.Get() : ParentScore.Get();
    GameObject* score = VeskPoolObject::VeskPool::Spawn(PrefabScore, position, 0.0f, parent);
    // When nothing is spawned, _score and _text keep pointing at the previous label.
    if (!score) return;
    // The pool places the copy in its parent's space; the label belongs at the world point.
    score->SetPosition(position);
    _score = Ref<GameObject>(score);
    ScoreTextLabel* label = score->GetComponentInChildren<ScoreTextLabel>();
    _text = Ref<ScoreTextLabel>(label);
    if (label) label->ShowScore(newCount, color, scale);
}

void MiningController::UpdateCount() {
    // Also true when credits and charges since the last refresh cancel out, in which case the
    // label already shows the right figure.
    if (_cacheMoney == 0) return;
    shared::UpgradeManager::ChangeActive();
    // The start is worked back from the two sums: a balance of 500 with 120 pending counts from
    // 380. A count lasts longer than the refresh interval, so under steady income the next one
    // cuts it short and starts from its target, not from the number on screen.
    Extensions::ChangeNumberIncrease(TextCount.Get(), SubSat(_countMoney, _cacheMoney), _countMoney, kCountTime,
                                     "$ ", "", kCountSteps);
    _cacheMoney = 0;
}

}  // namespace rb::game
