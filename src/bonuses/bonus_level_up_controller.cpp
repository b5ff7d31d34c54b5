/*
 * Grants a free upgrade and shows it as an icon flying from the destroyed meteor to the upgraded
 * panel. AddBonus turns the scroll, asks the upgrade manager for the panel and converts its
 * position, then runs scale, turn, move and fade side by side on a pooled icon. The icon is only
 * show: if the pool gives none, the upgrade, sound and event still happen.
 */
#include "bonuses/bonus_level_up_controller.h"

#include <cmath>

#include "bonuses/bonus_stats.h"
#include "economy/upgrade_manager.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/sound_controller.h"
#include "frame/statistic_controller.h"
#include "platform/render/camera.h"
#include "platform/render/render_tweens.h"
#include "platform/render/renderer.h"
#include "platform/tween/shortcuts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "pool/vesk_pool.h"

namespace rb::game {

float BonusLevelUpController::IconRotationTarget(float localRotation) {
    // fmod keeps the sign, so -90 needs the added turn: it becomes 270 and yields 360. 450 becomes
    // 90 and yields 0, as does exactly 180.
    float z = std::fmod(localRotation, 360.0f);
    if (z < 0) z += 360.0f;
    return z > 180.0f ? 360.0f : 0.0f;
}

Vec3 BonusLevelUpController::PanelWorldPoint(Vec3 panelPosition, int panelIndex) {
    const UpgradeManager* upgrades = UpgradeManager::Cached();
    const GameObject* panel = nullptr;
    // An index outside the list leaves the panel null, and the position then passes through
    // unconverted with z at 0.
    if (upgrades && panelIndex >= 0 && panelIndex < static_cast<int>(upgrades->UpdatePatels.size()))
        panel = upgrades->UpdatePatels[static_cast<std::size_t>(panelIndex)].Get();
    const RectTransform* rect = panel ? panel->GetComponent<RectTransform>() : nullptr;
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    const Camera* camera = Camera::main();
    if (!canvas || !camera || canvas->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay)
        return {panelPosition.x, panelPosition.y, 0};
    Vec3 world = camera->ScreenToWorldPoint({panelPosition.x, panelPosition.y, 0});
    world.z = 0;
    return world;
}

void BonusLevelUpController::AddBonus(GameObject* pos) {
    if (!pos) return;
    _shell->ResetScrollPosition(false);
    _shell->ResetScroll(true);
    UpgradeManager* upgrades = UpgradeManager::Single();
    const Vec3 panel = upgrades->UpgradeLow(kUpgradeDelay);
    // Asked after UpgradeLow, so that index and position belong to the same choice.
    const Vec3 target = PanelWorldPoint(panel, upgrades->lastFreeChoice());

    GameObject* icon = VeskPoolObject::VeskPool::Spawn(BonusPrefab, ToParent.Get());
    if (icon) {
        // A reused copy may still have tweens from an earlier flight; SetTarget(icon) below is
        // what lets this call find them.
        tw::Kill(icon);
        icon->SetPosition(pos->position());
        icon->SetLocalScale({1, 1, 1});
        Renderer* image = icon->GetComponentInChildren<Renderer>();
        if (image) {
            // The picture is a tween target of its own, so killing the icon's tweens does not
            // reach it. The last flight faded it to 0, hence the fade back to 1.
            tw::Kill(image);
            tw::Fade(image, 1, 0.1f);
        }
        icon->SetLocalRotation(pos->localRotation());
        icon->SetLocalScale({0.6f, 0.6f, 0.6f});

        // Swells to 1.7, then shrinks to 0.3; 0.3 s + 0.7 s matches the 1.0 s move.
        tw::NewSequence()
            .Append(tw::Scale(icon, 0.6f + 1.1f, 0.3f))
            .Append(tw::Scale(icon, 0.3f, 0.7f))
            .SetEase(Ease::InQuad)
            .SetTarget(icon);
        tw::LocalRotate(icon, IconRotationTarget(pos->localRotation()), 0.75f, RotateMode::Shortest);
        const Ref<GameObject> flying(icon);
        tw::NewSequence()
            .Append(tw::Move(icon, target, 1.0f))
            .AppendCallback([flying] {
                // The Ref and the active check cover an icon destroyed or parked before landing,
                // which must not be despawned again.
                if (GameObject* g = flying.Get(); g && g->activeInHierarchy()) VeskPoolObject::VeskPool::Despawn(g);
            })
            .SetEase(Ease::InQuad)
            .SetTarget(icon);
        // 0.82 s + 0.18 s ends the fade just as the move lands.
        if (image) tw::NewSequence().AppendInterval(0.82f).Append(tw::Fade(image, 0, 0.18f)).SetTarget(image);
    }
    SoundController::Single()->PlaySound(Sounds::BoosterOpen, 0.35f);
    StatisticController::SendEvent(ListCategoryStat::LevelBonus, "Level Up", "Killed");
}

void BonusLevelUpController::InstallPlugs() {
    shared::BonusLevelUpController::GetBonus.Set([] { return Single()->GetBonus(); });
    shared::BonusLevelUpController::AddBonus.Set([](GameObject* pos) { Single()->AddBonus(pos); });
}

}  // namespace rb::game
