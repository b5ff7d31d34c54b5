#include "economy/mining_controller.h"

#include <array>
#include <cmath>

#include "economy/extensions.h"
#include "economy/new_level_reward.h"
#include "economy/player_level_controller.h"
#include "economy/score_text_label.h"
#include "economy/upgrade_manager.h"
#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/saturate.h"
#include "platform/store/prefs.h"
#include "platform/ui/rect_transform.h"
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
    _countMoney = GetMoney(true);
    if (Text* text = TextCount.Get()) {
        std::string shown = "$ ";
        Extensions::AppendThiusendString(shown, _countMoney);
        text->SetText(shown);
    }
    InvokeRepeating(&MiningController::SaveScore, 0.0f, kSaveInterval);
    if (UpgradeManager* upgrades = Upgrades.Get()) upgrades->ChangeActive();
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
            position.y += static_cast<float>(Rand::Range(55, 64)) / a;
            position.x -= static_cast<float>(Rand::Range(40, 69)) / a;
        } else {
            position.y += static_cast<float>(Rand::Range(40, 49)) / a;
            position.x += static_cast<float>(Rand::Range(30, 39)) / a;
        }
    }
    const NewLevelReward* window = LevelReward.Get();
    GameObject* parent = window && window->isShow() ? ParentScoreBack.Get() : ParentScore.Get();
    GameObject* score = VeskPoolObject::VeskPool::Spawn(PrefabScore, position, 0.0f, parent);
    if (!score) return;
    // The label's box in the world (its scale comes with ShowScore below), and the width of its
    // text: "+$" and the amount, each glyph about 0.4 of the box's height wide (halved below).
    if (const auto* rt = score->GetComponent<RectTransform>()) {
        Vec3 corners[4];
        rt->GetWorldCorners(corners);
        // A copy from the pool may still carry the scale of its last showing: take it out.
        const float own = std::fabs(score->localScale().y);
        const float height = std::fabs(corners[1].y - corners[0].y) / (own > 1e-6f ? own : 1.0f) * scale;
        std::array<char, Extensions::kMaxThiusendLength> digits;
        std::size_t glyphs = 2;  // "+$", then the digits and the suffix (the thin hair spaces left out)
        for (const char c : Extensions::FormatThiusend(newCount, false, digits)) glyphs += static_cast<unsigned char>(c) < 0x80;
        // The copy may be one that was recent a moment ago and is already back (a pool reuses).
        for (RecentLabel& r : recent_)
            if (r.label.Get() == score) r.label = Ref<GameObject>{};
        const float now = Time::time();
        position = ClearOfRecent(position, 0.2f * height * static_cast<float>(glyphs), height, now);
        recent_[recentNext_] = {position.xy(), 0.2f * height * static_cast<float>(glyphs), height, now, Ref<GameObject>(score)};
        recentNext_ = (recentNext_ + 1) % recent_.size();
    }
    // The pool places the copy in its parent's space; the label belongs at the world point.
    score->SetPosition(position);
    _score = Ref<GameObject>(score);
    ScoreTextLabel* label = score->GetComponentInChildren<ScoreTextLabel>();
    _text = Ref<ScoreTextLabel>(label);
    if (label) label->ShowScore(newCount, color, scale);
}

Vec3 MiningController::ClearOfRecent(Vec3 position, float halfWidth, float height, float now) const {
    // Each recent label it would cover lifts it above that one; a few rounds settle it (there are
    // only so many recent labels).
    for (std::size_t round = 0; round < recent_.size(); ++round) {
        bool moved = false;
        for (const RecentLabel& r : recent_) {
            if (now - r.time > kStackSeconds || now < r.time) continue;
            if (const GameObject* label = r.label.Get(); !label || !label->activeInHierarchy()) continue;
            const float gap = 0.5f * (height + r.height) * 0.8f;  // glyphs fill about 80% of a box
            if (std::fabs(position.x - r.at.x) >= halfWidth + r.halfWidth || std::fabs(position.y - r.at.y) >= gap) continue;
            position.y = r.at.y + gap;
            moved = true;
        }
        if (!moved) break;
    }
    return position;
}

void MiningController::UpdateCount() {
    if (_cacheMoney == 0) return;
    if (UpgradeManager* upgrades = Upgrades.Get()) upgrades->ChangeActive();
    Extensions::ChangeNumberIncrease(TextCount.Get(), SubSat(_countMoney, _cacheMoney), _countMoney, kCountTime,
                                     "$ ", "", kCountSteps);
    _cacheMoney = 0;
}

float MiningController::GetGunMain() {
    const UpgradeManager* upgrades = Upgrades.Get();
    return upgrades ? upgrades->GetGunMain() : NullEconomyPort::Instance().GetGunMain();
}

float MiningController::GetSpeed() {
    const UpgradeManager* upgrades = Upgrades.Get();
    return upgrades ? upgrades->GetSpeed() : NullEconomyPort::Instance().GetSpeed();
}

Event<>& MiningController::UpradeChange() {
    UpgradeManager* upgrades = Upgrades.Get();
    return upgrades ? upgrades->UpradeChange : NullEconomyPort::Instance().UpradeChange();
}

void MiningController::AddXP(TypeMeteorit meteor, GameObject* node, bool faceXP) {
    if (PlayerLevelController* levels = Levels.Get()) levels->AddXP(meteor, node, faceXP);
}

}  // namespace rb::game
