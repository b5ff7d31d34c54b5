#pragma once
// BonusClass: a flying bonus (freeze, fire, crystal or chest), the base of the four kinds.
//
// A bonus template is a root object with the bonus object as its child. The child carries this
// component (of one kind), its circle trigger colliders on the "OnlyMain" layer, and the picture
// that the animator plays ("Start", "Touch", "Destroy"); the root is what the pool hands out and
// parks, and what the flight moves. A picture on another object than this one reaches the
// visibility handlers through a VisibleTrigget.
//
// Life of a copy:
//   parked -> enabled (flying left at 100/145 units a second, colliders off) -> visible
//   (colliders on, collectable) -> held by the main beam for _timeActivateBonus seconds
//   (StartEffect pending; leaving early makes it collectable again) -> collected: the kind's
//   effect, then the exit (colliders off, flight stopped, "Destroy", the burst) and the root back
//   to the pool 3.5 s later. Going out of view returns the root at once.
//
// Only the main gun's beam collects (the collider tagged "MainLaser"); the side guns' beams and
// everything else are ignored. BonusClass.isActive (the shared flag the beams read) is one flag
// for all bonuses: the last contact that begins or ends sets it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/physics/collider.h"
#include "platform/render/animator.h"

namespace rb::game {

class BonusClass : public Component {
public:
    // How long the beam must stay on a bonus; every kind sets it when it first becomes active.
    static constexpr float kHoldSeconds = 0.65f;
    // The exit animation's length before the root goes back to the pool.
    static constexpr float kExitSeconds = 3.5f;
    static constexpr float kFlightSpeed = 1.0f / 145.0f;

    // --- template data ---
    std::vector<Ref<Collider2D>> Colliders;
    Ref<Animator> MainAminator;
    Ref<GameObject> ParticleBox;  // may be empty

    // Handlers that VisibleTrigget forwards to.
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    void OnApplicationQuit() override;

    // Scheduled when the beam starts holding the bonus.
    void StartEffect();

    // --- for tests and the simulated player ---
    bool collectable() const { return _enable && !_collected; }
    // The effect ran in this life of the copy (the exit may still be playing).
    bool collected() const { return _collected; }
    // Counts the copy's lives (enables), so a holder can tell a reused copy from the one it saw.
    uint32_t life() const { return _life; }
    float holdSeconds() const { return _timeActivateBonus; }
    GameObject* root() const { return _parent.Get(); }
    // The kind's name in the run summary ("fire", "freeze", "crystal", "chest").
    virtual std::string_view kindName() const = 0;

protected:
    virtual void isVisible() {}
    virtual void ActivateBonus() {}
    void DestroyBonus();

    float _timeActivateBonus = 0.45f;

private:
    void Fly();
    void StopFlight();
    void SetColliders(bool on);
    void PlayAnimate(std::string_view anim);
    void ReturnToPool();
    void ClearGunTarget();
    static bool IsMainBeam(const Collider2D& other);

    Ref<GameObject> _parent;
    float _speed = kFlightSpeed;
    bool _enable = false;
    bool _flying = false;
    bool _collected = false;
    uint32_t _life = 0;  // bumps at every enable, so the exit's delayed return of an earlier life is void
};

}  // namespace rb::game
