/*
 * Builds the three guns, their beams, the tutorial hand and the input objects, and wires them by
 * direct references. AddGunObjects fills the shared animation holder first, because building a
 * beam or the hand hands those controllers to animators. Each row of looks then goes through
 * AddGun, which makes a fixed stand and a turning gun, and AddBeam, which hangs the beam's parts
 * under the gun so that they turn with it. The beam comes back to AddGunObjects, which gives the
 * main one to MainLaser and connects each beam's mining link to the economy when there is one.
 */
#include "scene/gun_objects.h"

#include <memory>
#include <string>

#include "frame/constant.h"
#include "guns/control_manager.h"
#include "guns/learn_controller.h"
#include "guns/luch_controller.h"
#include "guns/main_laser.h"
#include "guns/mining_data.h"
#include "guns/touch_controller.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic_raycaster.h"

namespace rb::game {
namespace {

// --- scene values (world units; the view is 10.8 x 19.2 around the origin) ---
// The guns stand just above the upgrade panel, which covers the bottom 3.5 units of the screen.
constexpr Vec3 kMainGunPosition{0, -5.3f, 0};
constexpr Vec3 kLeftGunPosition{-4.2f, -5.0f, 0};
constexpr Vec3 kRightGunPosition{4.2f, -5.0f, 0};
// Rest poses: the main gun straight up, the side guns leaning in towards the field.
constexpr float kSideRestRotation = 22;
constexpr Vec2 kMainGunSize{0.95f, 1.2f};
constexpr Vec2 kSideGunSize{0.7f, 0.9f};
constexpr float kMainMuzzle = 0.55f;  // from the gun's pivot along its up axis
constexpr float kSideMuzzle = 0.4f;
// The body picture: 400 pixels at 100 a unit, so the idle length scale 4.25 shows the whole
// 17-unit reach of the ray.
constexpr float kBeamTexturePixels = 400;
constexpr float kMainBeamWidth = 0.2f;   // x 1.45 at rest (the super laser widens it to x 2)
constexpr float kSideBeamWidth = 0.16f;  // x 1 at rest (x 1.35)
constexpr Color kMainBeamColor = Color::Hex(0xFF3B5C);
constexpr Color kSideBeamColor = Color::Hex(0x39D5FF);
constexpr Color kSuperBeamColor = Color::Hex(0xFFD23F);
constexpr float kEndCapSize = 0.7f;
// About half the cap picture's half-width (0.35), so contact begins inside the drawn cap and not
// at its rim.
constexpr float kContactRadius = 0.18f;
constexpr int kBeamOrder = 25;  // over the meteors (10-20), under the guns
constexpr int kGunOrder = 30;
// The tutorial hand swings sideways over the lower field: drag sideways to aim.
constexpr float kLearnHandY = -2.6f;
// Half the travel: the picture goes from -1.3 to 1.3, 2.6 units across.
constexpr float kLearnSwing = 1.3f;

// One gun's row of values. The main flag picks the beam's width, colour and tag as well as the
// link's MainLaserGun; left only reaches the link's LeftLaser.
struct GunLook {
    const char* name;
    Vec3 position;
    float restRotation;
    Vec2 size;
    float muzzle;
    bool main;
    bool left;
};

// Keeps the shared animation controllers alive as long as the scene.
class GunAnimations : public Component {
public:
    std::shared_ptr<const AnimatorController> glow, hand;
};

// Swells the end glow by a quarter and back: 0.98 units wide at rest, about 1.23 at the peak. The
// first and last keys are equal so the loop closes without a jump.
std::shared_ptr<const AnimatorController> Pulse() {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState({.name = "Pulse",
                   .duration = 0.5f,
                   .loop = true,
                   .clip = {.scale = {{0, {1, 1, 1}}, {0.5f, {1.25f, 1.25f, 1}}, {1, {1, 1, 1}}}}});
    return ctl;
}

// The keys are local positions for the hand's picture, so they swing it around its parent; the
// parent keeps the height kLearnHandY.
std::shared_ptr<const AnimatorController> Swing() {
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddState({.name = "Swing",
                   .duration = 1.6f,
                   .loop = true,
                   .clip = {.position = {{0, {-kLearnSwing, 0, 0}}, {0.5f, {kLearnSwing, 0, 0}}, {1, {-kLearnSwing, 0, 0}}}}});
    return ctl;
}

// Takes the top speed; particles start between half of it and all of it, so 3.0 gives 1.5 to 3.0.
// With a zero rate and no bursts set, the system emits nothing by itself: the sparks have to be
// asked for through the references kept in MiningData. World space leaves sparks already in flight
// where they are while the cap moves on.
ParticleSystem* AddSparks(Scene& scene, GameObject* parent, const char* name, float speed, float angle) {
    GameObject* go = scene.CreateObject(name, parent);
    go->SetLocalRotation(180);  // back down the beam, towards the gun
    auto* sparks = go->AddComponent<ParticleSystem>(ParticleSettings{
        .maxParticles = 24,
        .startLifetime = {0.25f, 0.5f},
        .startSpeed = {speed * 0.5f, speed},
        .startSize = {0.05f, 0.12f},
        .simulationSpace = SimulationSpace::World,
        .rateOverTime = 0,
        .shape = ParticleShape::Cone,
        .shapeAngle = angle,
        .colorOverLifetimeEnabled = true,
        .sizeAtEnd = 0.3f,
        .sprite = Sprites::Id("spark"),
    });
    sparks->SetSortingOrder(kBeamOrder + 2);
    return sparks;
}

// The beam of one gun, under its turning object; returns the beam.
LuchController* AddBeam(Scene& scene, GameObject* gun, const GunLook& look, const GunAnimations& animations) {
    // In the gun's own space, so the ray's origin and the body both follow the muzzle as the gun
    // turns.
    const Vec3 muzzle{0, look.muzzle, 0};
    GameObject* origin = scene.CreateObject(kBeamName, gun);
    origin->SetLocalPosition(muzzle);
    auto* beam = origin->AddComponent<LuchController>();

    GameObject* body = scene.CreateObject(kBeamBodyName, gun);
    body->SetLocalPosition(muzzle);
    // Length is scaled here and width on the child picture, so either can change without
    // disturbing the other.
    body->SetLocalScale({1, LuchController::kIdleLength, 1});
    GameObject* picture = scene.CreateObject("LuchPicture", body);
    picture->SetLocalScale({look.main ? 1.45f : 1.0f, 1, 1});
    auto* sprite = picture->AddComponent<SpriteRenderer>(
        Sprites::Id("beam"), Vec2{look.main ? kMainBeamWidth : kSideBeamWidth, kBeamTexturePixels / 100.0f},
        look.main ? kMainBeamColor : kSideBeamColor);
    // Pivot at the bottom edge: stretching the body lengthens it away from the muzzle only, not in
    // both directions.
    sprite->SetPivot({0.5f, 0});
    sprite->SetSortingOrder(kBeamOrder);

    // A child of the gun and not of the body, otherwise the body's stretch would distort the cap,
    // its collider and its sparks.
    GameObject* end = scene.CreateObject(kBeamEndName, gun);
    end->SetLocalPosition(LuchController::kUpPosition);
    end->SetTag(look.main ? "MainLaser" : "AutoLaser");
    end->SetLayer(PhysicsLayers::NameToLayer("Laser"));
    auto* cap = end->AddComponent<SpriteRenderer>(Sprites::Id("beam_end"), Vec2{kEndCapSize, kEndCapSize},
                                                  look.main ? kMainBeamColor : kSideBeamColor);
    cap->SetSortingOrder(kBeamOrder + 1);
    auto* contact = end->AddComponent<CircleCollider2D>(kContactRadius);
    // A trigger reports overlaps without pushing what it touches.
    contact->SetIsTrigger(true);
    auto* link = end->AddComponent<MiningData>();
    link->MainLaserGun = look.main;
    link->LeftLaser = look.left;
    // Two layers of sparks: a slow wide spray and a fast narrow jet.
    link->ParticleSparks_1 = AddSparks(scene, end, "Sparks1", 3.0f, 35);
    link->ParticleSparks_2 = AddSparks(scene, end, "Sparks2", 5.0f, 12);

    GameObject* glow = scene.CreateObject("EndGlow", end);
    auto* glowSprite = glow->AddComponent<SpriteRenderer>(Sprites::Id("glow"), Vec2{kEndCapSize * 1.4f, kEndCapSize * 1.4f},
                                                          (look.main ? kMainBeamColor : kSideBeamColor).WithAlpha(0.6f));
    glowSprite->SetSortingOrder(kBeamOrder);
    auto* animator = glow->AddComponent<Animator>(animations.glow);

    // The controller gets its parts here by reference. MiningGetData must be set before returning,
    // since AddGunObjects reads it back for MainLaser and for the economy.
    beam->HeightTexture = kBeamTexturePixels;
    beam->_upBase = end;
    beam->_luch = body;
    beam->MiningGetData = link;
    beam->Collider = contact;
    beam->isMainLaser = look.main;
    beam->MainAminator = animator;
    beam->ToAnimLuch = picture;
    beam->LuchSprite = sprite;
    beam->ColorToLuch = kSuperBeamColor;
    return beam;
}

// Returns the turning gun and hands its beam out through the last parameter. The stand is a
// separate root object at the same position, so it stays still while the gun turns.
GameObject* AddGun(Scene& scene, const GunLook& look, const GunAnimations& animations, LuchController*& beam) {
    GameObject* stand = scene.CreateObject(std::string(look.name) + "Stand");
    stand->SetLocalPosition(look.position);
    auto* base = stand->AddComponent<SpriteRenderer>(Sprites::Id("stand_disc"), look.size * 0.9f, Color::Hex(0x3A4458));
    base->SetSortingOrder(kGunOrder - 1);

    GameObject* gun = scene.CreateObject(look.name);
    gun->SetLocalPosition(look.position);
    gun->SetLocalRotation(look.restRotation);
    auto* body = gun->AddComponent<SpriteRenderer>(Sprites::Id("gun"), look.size, Color::Hex(0xC9D3E6));
    // The gun turns about a point 30% up its picture. The main gun's picture reaches 0.7 x 1.2 =
    // 0.84 above that point while its muzzle is at 0.55, so the beam starts beneath the barrel,
    // hidden by the gun's higher sorting order.
    body->SetPivot({0.5f, 0.3f});
    body->SetSortingOrder(kGunOrder);
    beam = AddBeam(scene, gun, look, animations);
    return gun;
}

// The controller sits on the parent and the animator on the picture, so the swing moves only the
// picture.
void AddLearnHand(Scene& scene, const GunAnimations& animations) {
    GameObject* hand = scene.CreateObject(kLearnHandName);
    hand->SetLocalPosition({0, kLearnHandY, 0});
    hand->AddComponent<LearnController>();
    GameObject* picture = scene.CreateObject("HandPicture", hand);
    auto* sprite = picture->AddComponent<SpriteRenderer>(Sprites::Id("learn_arrow"), Vec2{0.9f, 0.9f},
                                                         Color::White().WithAlpha(0.85f));
    sprite->SetSortingOrder(kGunOrder + 5);
    picture->AddComponent<Animator>(animations.hand);
}

// Looks among inactive objects too, so a canvas that is switched off at build time is still found.
// Gives null when no canvas has that name, which is why the canvases must be built before the
// guns.
GraphicRaycaster* CasterOf(Scene& scene, const char* canvasName) {
    GameObject* canvas = scene.FindIncludingInactive(canvasName);
    return canvas ? canvas->GetComponent<GraphicRaycaster>() : nullptr;
}

// Objects wake in the order they are created, so changing the order of these lines changes which
// input object wakes first.
void AddInput(Scene& scene) {
    scene.CreateObject(Constant::kEventSystemName)->AddComponent<EventSystem>();
    scene.CreateObject(ControlManager::kName)->AddComponent<ControlManager>();
    auto* touch = scene.CreateObject(TouchController::kName)->AddComponent<TouchController>();
    // The upgrade panel's canvas holds the "NoControll" panels; the wave panel's is switched
    // off with it while the player aims.
    touch->Raycaster = CasterOf(scene, "ProgressCanvas");
    touch->RaycasterMain = CasterOf(scene, "WaveCanvas");
}

}  // namespace

// Needs the physics layers registered beforehand, as both the collision rule and the end caps look
// up "Laser" by name.
void AddGunObjects(Scene& scene, const Links& links) {
    const int laser = PhysicsLayers::NameToLayer("Laser");
    // The three end caps touch meteors and bonuses, never one another.
    PhysicsWorld::Get().SetLayerCollision(laser, laser, false);

    auto* animations = scene.CreateObject("GunAnimations")->AddComponent<GunAnimations>();
    animations->glow = Pulse();
    animations->hand = Swing();

    // The main gun must stay at index 0: it is built apart from the loop below, which starts at 1.
    // The side guns take opposite signs of the same lean, -22 on the left and 22 on the right, so
    // both point inwards.
    const GunLook looks[3] = {
        {kMainGunName, kMainGunPosition, 0, kMainGunSize, kMainMuzzle, true, false},
        {kLeftGunName, kLeftGunPosition, -kSideRestRotation, kSideGunSize, kSideMuzzle, false, true},
        {kRightGunName, kRightGunPosition, kSideRestRotation, kSideGunSize, kSideMuzzle, false, false},
    };
    LuchController* mainBeam = nullptr;
    GameObject* mainGun = AddGun(scene, looks[0], *animations, mainBeam);
    // Added after AddGun because it needs the finished beam and its link; the side guns get no
    // such controller here.
    auto* gun = mainGun->AddComponent<MainLaser>();
    gun->Luch = mainBeam;
    gun->MiningGetData = mainBeam->MiningGetData;
    LuchController* beams[3] = {mainBeam, nullptr, nullptr};
    for (int i = 1; i < 3; ++i) AddGun(scene, looks[i], *animations, beams[i]);
    // Without an economy port the links are left as they were built. By this point AddGun has
    // filled all three entries, so each beam can be used without a null check.
    if (links.economy)
        for (LuchController* beam : beams)
            if (MiningData* link = beam->MiningGetData.Get()) link->SetEconomy(*links.economy);

    AddLearnHand(scene, *animations);
    AddInput(scene);
}

}  // namespace rb::game
