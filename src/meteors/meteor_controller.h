#pragma once
// MeteorController: one pooled meteor. What it holds and gives out (its stack of coloured
// layers, the money of the current layer, the glow under a beam, the registries the guns pick
// targets from) is in meteor_controller.cpp; its life around that (activation by the pool,
// flight, freeze, visibility, switch-off, explosion, the level-up sweep) in meteor_life.cpp.
//
// The template is a root object with a Rigidbody2D (kinematic; the flight sets its velocity)
// and the meteor object as its child; the meteor object carries this component, the trigger
// `Collider` on the "Meteor" layer and the renderer whose visibility drives OnBecameVisible /
// OnBecameInvisible. Every reference below is set by the template's builder.
//
// Money is signed 64-bit and saturates; a layer always holds at least 1.
//
// Registries: a meteor is in `MeteorsOutside` from its activation until it is first seen (or
// parked), and in `MeteorsCurrent` from then until it is switched off or parked. Both lists only
// ever hold meteors whose object is active (parking takes a meteor out of both, in OnDisable),
// so the raw pointers in them never dangle. They start empty at every launch.
#include <cstdint>
#include <vector>

#include "frame/shared_types.h"
#include "meteors/type_meteorit.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/statics.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace rb::game {

class MeteorController : public Component {
public:
    // How long a destroyed meteor stays out, exploding, before its copy goes back to the pool.
    static constexpr float kExplodeSeconds = 2.85f;

    // Raised with the meteor when a layer is exhausted and another follows; subscribers still
    // see the old layer's values.
    static inline StaticEvent<MeteorController*> LayerChange;
    static inline StaticValue<std::vector<MeteorController*>> MeteorsCurrent{{}};
    static inline StaticValue<std::vector<MeteorController*>> MeteorsOutside{{}};

    // --- template data ---
    Ref<GameObject> CorePart;
    std::vector<Ref<Renderer>> ToAlphaSprites;
    std::vector<Ref<Renderer>> FreezeTextures;
    Ref<GameObject> BonusIcon;
    TypeMeteorit Type = TypeMeteorit::minis;
    Ref<Collider2D> Collider;
    Ref<Renderer> CrystallSprite;
    Ref<GameObject> ToAnim;
    Ref<GameObject> Particle;         // may be empty
    Ref<GameObject> ParticleDestroy;
    std::vector<Ref<ParticleSystem>> ParticleToColor;

    // --- state others read ---
    Color ColorLayer = Color::White();
    Color ColorFont = Color::White();  // ColorLayer x 1.8, alpha too; channels may pass 1
    float PercentMining = 1;
    bool isDestroy = false;
    int64_t DefaultMoney = 0;
    bool isVisible = false;
    int32_t LevelLayer = 0;
    int32_t CountMinings = 0;
    int64_t CountMoney = 0;  // may go negative on the last take

    // --- layers and money (meteor_controller.cpp) ---
    // Deals the layers right after a spawn: 0 for minis, 1 for midle, 2 for big.
    void SetLayers(int32_t countLayer);
    void SetNewLayer();
    void SetTexture(bool anim);
    void SetScaleVolume();
    // Takes up to `money` out of the current layer; returns what was taken.
    int64_t GetMoney(int64_t money, bool haptic, bool faceXP);
    void CheckMoney(bool haptic, bool faceXP);
    bool CheckResurce() const { return CountMoney > 0; }
    void CoreAnimate(bool status);
    void AddAnim(Renderer& sprite, bool status);
    // A random meteor in play for an automatic gun, dropping invisible ones it draws on the way.
    static MeteorController* GetTaretMeteor();

    // --- life (meteor_life.cpp) ---
    void SetFreeze(bool status);
    void RotateBoom(float power);
    void DisableMeteor();
    void DestroyMeteorit();
    static void DestroyAllMeteorits();
    void OffFunction(bool delayed);
    void OffMeteor(bool status);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void OnTriggerEnter(Collider2D& other) override;
    void OnTriggerExit(Collider2D& other) override;
    void OnApplicationQuit() override;

    // --- for the scene's figures and tests ---
    float speed() const { return _speed; }
    bool isBonus() const { return _isBonus; }
    GameObject* root() const { return _parent.Get(); }
    std::size_t layersToCome() const { return _setLayers.size(); }
    Vec3 newScale() const { return _newScale; }
    // Meteors that exploded since the launch (mining, bonuses and the level-up sweep).
    static int64_t destroyedCount() { return s_destroyed; }
    // Meteors on screen now, and the most there were at once since the launch.
    static int32_t visibleCount() { return s_visible; }
    static int32_t peakVisible() { return s_peakVisible; }

private:
    void Tick();            // flight, on UpdateManager::UpdateThis
    void OffMeteorTick();   // the delayed collider switch, on UpdateThis
    void Destruction(bool haptic, bool faceXP);
    void ReturnToPool();
    void SetVelocity(float unitsPerSecond);
    static void Unlist(std::vector<MeteorController*>& list, MeteorController* m);
    static void Enlist(std::vector<MeteorController*>& list, MeteorController* m);
    static void UpdateGunTargets();

    std::vector<MeteorLayer> _setLayers;
    float _speed = 0;
    Ref<GameObject> _parent;
    Ref<Rigidbody2D> _body;
    Vec3 _startScale{1, 1, 1};
    Vec3 _startScaleCore{1, 1, 1};
    int32_t _startLayer = 0;
    int32_t _countLayer = 0;
    int32_t _countIteration = 0;
    bool _isBonus = false;
    bool _isContact = false;
    bool _exploded = false;  // the destruction ran in this life
    bool _ticking = false;
    bool _offPending = false;
    bool _offStatus = false;
    MeteorLayer _currentLayer;
    Color _alphaColor{1, 1, 1, 0};
    Vec3 _newScale{};
    Vec3 _oldScale{};
    // The colour each sprite of ToAlphaSprites returns to at activation (its template colour at
    // full alpha): our shapes carry their colour in the tint that a textured sprite keeps white.
    std::vector<Color> _restColors;
    int64_t _offStep = 0;  // physics step count when OffMeteor was asked for
    uint32_t _life = 0;    // bumps at every activation, so a wait from an earlier life is void

    static inline StaticValue<int64_t> s_destroyed{0};
    static inline StaticValue<int32_t> s_visible{0};
    static inline StaticValue<int32_t> s_peakVisible{0};
    static inline StaticValue<std::vector<MeteorController*>> s_sweep{{}};
    static inline StaticValue<bool> s_warmingUp{false};

public:
    // Room for a level-up sweep of this many meteors, made before play so that the first
    // level-up allocates nothing.
    static void ReserveSweep(std::size_t meteors) { s_sweep.Get().reserve(meteors); }
    // While set, activations are the pools' warm-up before play, not meteors in play: they roll
    // no bonus.
    static void SetWarmingUp(bool on) { s_warmingUp = on; }
    static bool warmingUp() { return s_warmingUp; }

private:
};

}  // namespace rb::game
