#pragma once
// MainAutoLaserController: auto mining of the main gun. While auto mining is on (the adverts'
// StatusBonusAutoMining) and the player is not aiming, it picks a target - a bonus first, then
// the meteor the main beam last hit while the player aimed, then a random one - turns the main
// gun towards it and switches the gun on (MainLaser::OnLaser(true)) and off.
//
// It sits on the main gun's turning object (the one MainLaser turns) and turns that object.
// Its per-late-frame step runs on UpdateManager::LateUpdateThis, subscribed only while auto mining
// is on: every ChangeStatus(true) adds a subscription and every ChangeStatus(false) removes one,
// so on and off must come in pairs (the auto-mining switch makes sure they do).
//
// The bonus aimed at is typed BonusClass (bonuses/), which this header only declares so that the
// guns do not depend on the bonuses; the setter is a template so the caller's complete type
// gives us the bonus's object to aim at.
#include "ads/ads_port.h"
#include "frame/mono_singleton.h"
#include "guns/mining_gun.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb::game {

class BonusClass;
class MiningData;
class MeteorController;

class MainAutoLaserController : public MonoSingleton<MainAutoLaserController>, public MiningGun {
public:
    static constexpr const char* kName = "MainAutoLaserController";

    float SpeedRotate = 15;
    // The main gun's mining link; the main gun sets it when it first wakes.
    Ref<MiningData> MiningGetData;
    // Still turning towards a newly chosen meteor: the TargetMeteor setter ignores new values.
    bool isMoveToTarget = false;

    MeteorController* TargetMeteor() const;
    // Ignored while isMoveToTarget; a meteor hit while the player aims is remembered too.
    void SetTargetMeteor(MeteorController* meteor) override;
    void ClearMoveToTarget() override { isMoveToTarget = false; }

    // The bonus aimed at first (nullptr when none or it is gone).
    BonusClass* TargetBonus() const { return _targetBonusLive.Get() ? _targetBonus : nullptr; }
    // If a bonus was already stored, auto aiming becomes active; then the new one is stored.
    // Called by a bonus with itself; the bonus's object is what the gun turns to.
    template <class Bonus>
    void SetTargetBonus(Bonus* bonus) {
        StoreTargetBonus(bonus, bonus);
    }
    void ClearTargetBonus() { StoreTargetBonus(nullptr, nullptr); }

    // Auto aiming on (true) or off (false); the main gun calls it on every AutoMiningAction.
    void ChangeStatus(bool status);
    // Keeps a visible target; otherwise picks one and switches the main gun on, or off when
    // there is none.
    void SetTarget();

    // If auto mining is on and the player is not aiming: SetTarget() on the singleton.
    static void UpdateTarget();

    // The auto-mining state it follows (a NullAdsPort until the scene hands over the adverts).
    void SetAds(AdsPort& ads) { _ads = &ads; }

    // --- for tests ---
    bool isEnabled() const { return _enable; }
    MeteorController* cachedTouchMeteor() const;

    void Awake() override;

private:
    void StoreTargetBonus(BonusClass* bonus, Component* asComponent);
    void UpdateThis();
    void OffTarget();
    void Move(Vec3 target, float correct, float speed);
    // Auto mining is on and the player is not aiming.
    bool AutoMiningWithoutPlayer() const;

    Ref<MeteorController> _cachTouchMeteor;
    Ref<MeteorController> _targetMeteor;
    // The bonus as its owners know it, and as a component: the weak reference says whether it is
    // still there.
    BonusClass* _targetBonus = nullptr;
    Ref<Component> _targetBonusLive;
    bool _enable = false;
    Vec3 _difference{};
    AdsPort* _ads = &NullAdsPort::Instance();
};

}  // namespace rb::game
