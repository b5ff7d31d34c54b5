#pragma once
// PlayerLevelController: experience from destroyed meteors, and the player level it buys. A
// scene singleton.
//
//   PlayerLevelController::Single()->AddXP(TypeMeteorit::big, meteorObject);
//
// Saved state (32-bit, 0 when missing): "CurrentLvl" (the level from 0; the player sees it + 1),
// "CurrentXP" (towards the next level) and "CurrentLayers" (+1 at every level-up; the meteors'
// layer offset). They are read whenever needed and written at once, in this order at a level-up:
// "CurrentLayers", "CurrentLvl", then "CurrentXP". Only the need of the current level is cached:
//   need = DefaultLevelXP + CurrentLvl * CounttLevelXP     (100, 160, 220, ... with the defaults)
//
// AddXP(type, node, faceXP):
//   gain = the size's base (5 / 15 / 25 XP with 5 / 7 / 9 icons; 0 and no icons for another
//   value) + the XP upgrade's amount; doubled (+4 icons) while the double-XP boost runs. The icons
//   fly from the node to the level bar at once. faceXP (the level-up sweep's meteors) shows the
//   icons and changes nothing else. Otherwise, when the gain reaches the need, one level is
//   gained (never two in one call; the rest stays in "CurrentXP"): the field is swept, the
//   player's aim and the super laser stop, UI input goes off until the level-up reward window
//   takes it over, and an analytics event carries the new shown level and the saved balance.
//   0.6 s later the fireworks, the sound and the reward window follow; 0.2 s after that the
//   level text and the need are refreshed and the bar fills to the new XP.
//
// The level-up reward window (LevelReward) is the scene's. In a scene without that window
// nothing would ever switch UI input on again, so the controller switches it back on itself when
// the window would have opened. The meteors reach AddXP through the economy's port.
#include <array>
#include <cstdint>

#include "ads/ads_port.h"
#include "frame/mono_singleton.h"
#include "meteors/type_meteorit.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"

namespace rb {
class Slider;
class Text;
}  // namespace rb

namespace rb::game {

class NewLevelReward;

class PlayerLevelController : public MonoSingleton<PlayerLevelController> {
public:
    static constexpr const char* kName = "PlayerLevelController";

    // --- scene values ---
    std::array<Ref<GameObject>, 3> FireWork{};  // switched on one after another at a level-up
    Ref<Slider> LevelSlider;                    // 0..100: percent of the current level's need
    Ref<Text> TextLevel;                        // the shown level
    Ref<GameObject> TargetIcon;                 // where the XP icons fly (a UI object or a world one)
    Ref<GameObject> ParentToIcon;               // parent of flying icons
    Ref<GameObject> ParentToBack;               // ... while the level-up reward window is open
    Ref<NewLevelReward> LevelReward;            // opened 0.6 s after a level-up
    const Template* GOToSpawn = nullptr;        // the XP icon template (pooled)
    int32_t DefaultLevelXP = 100;
    int32_t CounttLevelXP = 60;
    int32_t XPtoMinis = 5;
    int32_t XPtoSmal = 15;
    int32_t XPtoBig = 25;
    // Icons sent out and parked again under each icon parent at the first frame, so the swarms
    // in play allocate nothing (0: none).
    int32_t WarmIcons = 0;

    static constexpr float kEffectsDelay = 0.6f;  // level-up to fireworks and the reward window
    static constexpr float kBarDelay = 0.2f;      // fireworks to the bar refresh
    static constexpr float kBarSeconds = 0.3f;
    static constexpr float kIconSeconds = 1.3f;
    static constexpr float kIconScale = 1.5f;

    void AddXP(TypeMeteorit meteor, GameObject* tr, bool faceXP = false);

    // The need of the current level as last refreshed.
    float toNextLevel() const { return _toNextLevel; }
    // XP icons sent since the launch (the flights themselves are pooled copies).
    int64_t iconsSent() const { return _iconsSent; }

    // The double-experience boost (a NullAdsPort until the scene hands over the adverts).
    void SetAds(AdsPort& ads) { _ads = &ads; }

    void Awake() override;
    void Start() override;

private:
    void UpdateData();
    void UpdateLevelBar(float xp, bool anim = true);
    void FireWorkOn();
    void SetFireWorks(int upTo, bool on);
    void AfterLevelUp();
    Vec3 IconTarget() const;

    float _toNextLevel = 0;
    int64_t _iconsSent = 0;
    AdsPort* _ads = &NullAdsPort::Instance();
};

}  // namespace rb::game
