/*
 * Builds the economy objects piece by piece inside a test scene and keeps plain pointers to them,
 * so a test creates only what it needs and then reads widgets, sounds and saved values directly.
 * Money, upgrades and level refer to each other, and the builders make those links in either
 * order: MakeMoney takes whatever already exists, while MakeUpgrades and MakeLevel add themselves
 * to a money manager made earlier. Saved levels and balances go into the store before the
 * component that reads them is created. Tests then advance frames and compare the results.
 */
#pragma once
// Shared by the upgrade and player-level tests: a headless engine with fake services, and small
// builders for the pieces these tests need (the sound manager, the money manager with a given
// balance, the upgrade panel's widgets, the level bar), wired as the scene wires them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "economy/mining_controller.h"
#include "economy/player_level_controller.h"
#include "economy/upgrade_manager.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "frame/save_manager.h"
#include "frame/sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/store/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "pool/vesk_pool_game_object.h"
#include "scene/progress_objects.h"
#include "support/step_seconds.h"

namespace rb::game::progress_test {

// The order is also the index order of the widget arrays and of UpdatePatels below, and tests cast
// a kind to an int to pick its save key. XP is 1 in all of them, so reordering this list alone
// would check the wrong panel.
inline constexpr UpgradeKind kAllKinds[kUpgradeCount] = {UpgradeKind::GunMain, UpgradeKind::XP, UpgradeKind::Speed,
                                                         UpgradeKind::Offline};

class ProgressTest : public frame_test::FrameTest {
protected:
    // The scene advances in whole frames of kDt, so a time in seconds is first turned into a frame
    // count.
    void StepSeconds(float seconds) { StepFrames(test::FramesIn(seconds, kDt)); }

    void MakeSound() {
        // Sound is switched on in the saved settings first, so that a test counting plays does not
        // depend on a stored or default setting.
        Prefs::SetInt(SaveKeys::SoundOn, 1);
        Scene::Construction building(scene());
        GameObject* root = scene().CreateObject("Sound");
        sound = root->AddComponent<SoundController>();
        sound->MainAudioSource = scene().CreateObject("fx", root)->AddComponent<AudioSource>();
        // Each clip is stored under the numeric value of its Sounds entry, which is what lets
        // lastPlayWas find the expected clip by index.
        for (int i = 0; i < kSoundCount; ++i)
            sound->SoundsList[static_cast<std::size_t>(i)] = AudioClips::Get(SoundClipName(static_cast<Sounds>(i)));
    }
    // A running count, so tests note it before an action and compare afterwards.
    uint64_t plays() const { return services.audio.oneShotCount(); }
    bool lastPlayWas(Sounds s) const {
        // The count is checked first so that the newest entry is only read when there is one. Once
        // something has played, MakeSound must have been called, because `sound` is dereferenced.
        return plays() > 0 && services.audio.RecentOneShot(0).clip == sound->SoundsList[static_cast<std::size_t>(s)];
    }

    // The money manager, loading `balance` as the saved balance.
    MiningController* MakeMoney(int64_t balance) {
        // Must come before AddComponent: the new manager starts from the saved balance, not from a
        // value passed to it.
        SaveManager::SetInt64(SaveKeys::TotalMoney, balance);
        money = scene().CreateObject(MiningController::kName)->AddComponent<MiningController>();
        // Null when MakeMoney runs first; MakeUpgrades and MakeLevel then fill in their link
        // later.
        money->Upgrades = upgrades;
        money->Levels = level;
        return money;
    }

    // The manager with the field initialisers (sceneValues false) or the scene's values, and
    // one panel per upgrade: a background image, an effect label and a price label.
    UpgradeManager* MakeUpgrades(bool sceneValues = true) {
        Scene::Construction building(scene());
        upgrades = scene().CreateObject(UpgradeManager::kName)->AddComponent<UpgradeManager>();
        if (money) money->Upgrades = upgrades;
        if (sceneValues) ApplyUpgradeSceneValues(*upgrades);
        for (int i = 0; i < kUpgradeCount; ++i) {
            RectTransform* panel = RectTransform::Create(scene(), "Panel");
            // The panels stand at x = 100, 200, 300 and 400, all at y = 50, so a returned position
            // tells which upgrade was meant: 200 is XP.
            panel->gameObject().SetLocalPosition({100.0f * static_cast<float>(i + 1), 50, 0});
            backgrounds[i] = panel->gameObject().AddComponent<Image>();
            effects[i] = RectTransform::Create(scene(), "Level", &panel->gameObject())->gameObject().AddComponent<Text>();
            prices[i] = RectTransform::Create(scene(), "Price", &panel->gameObject())->gameObject().AddComponent<Text>();
            upgrades->UpdatePatels[static_cast<std::size_t>(i)] = &panel->gameObject();
        }
        // The manager has separately named fields for each upgrade, while the tests loop over
        // arrays. Each group here must use the index of its kind, 0 to 3, or a loop would check
        // another upgrade's widgets.
        upgrades->LevelGunMain = effects[0], upgrades->CountUpgradeGunMain = prices[0];
        upgrades->GunMainFonImage = backgrounds[0];
        upgrades->LevelXP = effects[1], upgrades->CountUpgradeXP = prices[1], upgrades->XPFonImage = backgrounds[1];
        upgrades->LevelSpeed = effects[2], upgrades->CountUpgradeSpeed = prices[2];
        upgrades->SpeedFonImage = backgrounds[2];
        upgrades->LevelOffline = effects[3], upgrades->CountUpgradeOffline = prices[3];
        upgrades->OfflineFonImage = backgrounds[3];
        return upgrades;
    }

    // The level controller with its bar (0..100), level text, three fireworks, the icon target,
    // both icon parents and a pooled icon template.
    PlayerLevelController* MakeLevel() {
        Scene::Construction building(scene());
        level = scene().CreateObject(PlayerLevelController::kName)->AddComponent<PlayerLevelController>();
        if (money) money->Levels = level;
        bar = scene().CreateObject("Bar")->AddComponent<Slider>();
        bar->SetRange(0, 100);
        levelText = scene().CreateObject("TextLevel")->AddComponent<Text>();
        for (std::size_t i = 0; i < 3; ++i) {
            fireworks[i] = scene().CreateObject("FireWork");
            // They start hidden, so a firework found active later was switched on by the code
            // under test.
            fireworks[i]->SetActive(false);
            level->FireWork[i] = fireworks[i];
        }
        GameObject* target = scene().CreateObject("Target");
        target->SetLocalPosition(kIconTarget);
        iconParent = scene().CreateObject("Icons");
        iconBackParent = scene().CreateObject("IconsBack");
        iconTemplate.name = "XPIcon";
        // Builds one icon in the scene it is given. It captures nothing, so it can run at any time
        // without relying on locals of MakeLevel.
        iconTemplate.build = [](Scene& s) {
            GameObject* icon = s.CreateObject("XPIcon");
            icon->AddComponent<SpriteRenderer>();
            return icon;
        };
        iconPool = scene().CreateObject("Pool")->AddComponent<VeskPoolObject::VeskPoolGameObject>();
        iconPool->Template = &iconTemplate;
        iconPool->Preload = 20;
        level->LevelSlider = bar;
        level->TextLevel = levelText;
        level->TargetIcon = target;
        level->ParentToIcon = iconParent;
        level->ParentToBack = iconBackParent;
        // The same address as the pool's Template above, so the icons the level asks for are the
        // ones this pool was set up with.
        level->GOToSpawn = &iconTemplate;
        return level;
    }

    // A missing key reads as 0, the same as an upgrade that was never bought.
    static int32_t Saved(std::string_view key) { return Prefs::GetInt(key, 0); }

    static constexpr Vec3 kIconTarget{-2, 8, 0};

    // Null until the matching builder has run; the `if (money)` checks above rely on that.
    SoundController* sound = nullptr;
    MiningController* money = nullptr;
    UpgradeManager* upgrades = nullptr;
    std::array<Image*, kUpgradeCount> backgrounds{};
    std::array<Text*, kUpgradeCount> effects{};
    std::array<Text*, kUpgradeCount> prices{};

    PlayerLevelController* level = nullptr;
    Slider* bar = nullptr;
    Text* levelText = nullptr;
    std::array<GameObject*, 3> fireworks{};
    GameObject* iconParent = nullptr;
    GameObject* iconBackParent = nullptr;
    // Held by value as a member because the pool and the level controller keep its address after
    // MakeLevel returns; a local would leave both dangling.
    Template iconTemplate;
    VeskPoolObject::VeskPoolGameObject* iconPool = nullptr;
};

}  // namespace rb::game::progress_test
