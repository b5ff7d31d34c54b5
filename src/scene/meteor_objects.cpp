#include "scene/meteor_objects.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <nlohmann/json.hpp>
#include <vector>

#include "bonuses/ice_bonus.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/polygon_split.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/services/run_summary.h"
#include "pool/vesk_pool_game_object.h"

namespace rb::game {
namespace {

// --- scene values ---------------------------------------------------------------------------

struct MeteorLook {
    TypeMeteorit type;
    const char* name;
    float radius;  // world units
    int sides;
    // For sizing the pool: the slowest flight at normal speed (units per second), the chain's
    // shortest delay between two spawns (seconds) and its farthest spawn point (x).
    float slowest, shortestDelay, farthestX;
};
constexpr std::array<MeteorLook, 3> kLooks{{
    {TypeMeteorit::minis, "Meteor Mini", 0.55f, 10, 2.0f / 145.0f * 1.15f * 100.0f, 19.0f / 8.0f, 9.0f},
    {TypeMeteorit::midle, "Meteor Middle", 0.85f, 12, 2.0f / 145.0f * 1.15f * 100.0f, 32.0f / 8.0f, 9.2f},
    {TypeMeteorit::big, "Meteor Big", 1.25f, 14, 1.0f / 145.0f * 1.15f * 100.0f, 120.0f / 8.0f, 9.8f},
}};

// Index order matters: 0-2 feed the minis chain, 2-3 the midle one, 4 the big one; 5 is spare.
constexpr std::array<Vec3, 6> kSpawnPoints{{
    {9.0f, 6.2f, 0}, {9.0f, 4.4f, 0}, {9.0f, 2.6f, 0}, {9.2f, 0.8f, 0}, {9.8f, 3.6f, 0}, {9.0f, -1.0f, 0},
}};

// Twelve saturated colours going round the colour wheel, so neighbouring layers always differ.
constexpr std::array<unsigned, 12> kPalette{
    0xFF2D2D, 0xFF8A00, 0xFFE000, 0x8CFF00, 0x00E640, 0x00FFB0,
    0x00E5FF, 0x0090FF, 0x3040FF, 0x9A30FF, 0xFF30E0, 0xFF3080,
};

constexpr Color kHaloColor{0.05f, 0.04f, 0.08f, 0.55f};
constexpr Color kRockColor = Color::Hex(0x5B4F47);
constexpr Color kCoreColor = Color::Hex(0xFFF4D0);
constexpr Color kIceColor = Color::Hex(0xBFEFFF);
constexpr float kHaloScale = 1.08f;  // the meteor's own outline, a little outside the crystal
constexpr float kRockScale = 0.74f;  // the stone inside the crystal; the ring between shows the layer

// Keeps the templates alive for as long as the scene (and the pools that copy them) exists.
class MeteorTemplates : public Component {
public:
    std::array<Template, 3> templates;
};

// The most copies of one size its chain can have out at once: a copy lives from its spawn point
// until its outline is past the left edge of the view, plus what a freeze bonus holds it back,
// plus the explosion of one destroyed just before it would have left (`exploding`), and the
// chain spawns at most once per shortest delay (the spawn points' rests never bind tighter).
int MostOut(const MeteorLook& look, float viewHalfWidth, float exploding) {
    const float distance = look.farthestX + viewHalfWidth + look.radius * kHaloScale;
    const float flight = distance / look.slowest + IceBonus::HoldBack(IceBonus::kDefaultSeconds) + exploding;
    return static_cast<int>(flight / look.shortestDelay) + 1;
}

// Makes every copy the field can need before the first frame, by taking them all out under the
// flight parent at once and parking them again: the pools, the flight parent's and the pools'
// child lists, the frame event's subscriber list and the renderer lists all reach their size
// here instead of while the field fills up, so play allocates nothing for meteors.
//
// A copy taken out draws its turn and speed from the game's generator. The pools were once sized
// without the explosion time, and a seed's run is kept as it was then: those copies (`copies`)
// draw from the generator, the ones the explosion time adds (`spares`) from a copy of it, and
// they go back first, so the copies come out in play in the order they always did.
class MeteorPoolWarmer : public Component {
public:
    std::array<Ref<VeskPoolObject::VeskPoolGameObject>, 3> pools;
    std::array<int, 3> copies{};
    std::array<int, 3> spares{};
    Ref<GameObject> parent;

    void Awake() override {
        using Taken = std::vector<std::pair<VeskPoolObject::VeskPoolGameObject*, GameObject*>>;
        Taken out, spareOut;
        MeteorController::SetWarmingUp(true);
        auto take = [this](const std::array<int, 3>& counts, Taken& taken) {
            for (std::size_t i = 0; i < pools.size(); ++i)
                if (auto* pool = pools[i].Get())
                    for (int n = 0; n < counts[i]; ++n)
                        if (GameObject* copy = pool->Spawn({}, 0, parent.Get())) taken.emplace_back(pool, copy);
        };
        take(copies, out);
        Random& generator = Engine::Current().random();
        const Random kept = generator;
        take(spares, spareOut);
        generator = kept;
        for (auto& [pool, copy] : spareOut) pool->Despawn(copy);
        for (auto& [pool, copy] : out) pool->Despawn(copy);
        MeteorController::SetWarmingUp(false);
    }
};

// --- template builder ------------------------------------------------------------------------

void Scaled(std::span<const Vec2> in, float k, std::vector<Vec2>& out) {
    out.clear();
    for (Vec2 v : in) out.push_back(v * k);
}

ShapeRenderer* AddShape(Scene& s, GameObject* parent, const char* name, std::span<const Vec2> outline,
                        Color color, int order) {
    auto* shape = s.CreateObject(name, parent)->AddComponent<ShapeRenderer>();
    shape->SetVertices(outline);
    shape->SetColor(color);
    shape->SetSortingOrder(order);
    return shape;
}

ParticleSystem* AddBurst(Scene& s, GameObject* parent, const char* name, int count, float speed, float life) {
    GameObject* go = s.CreateObject(name, parent);
    auto* fx = go->AddComponent<ParticleSystem>(ParticleSettings{
        .maxParticles = count,
        .duration = life,
        .loop = false,
        .startLifetime = {life * 0.5f, life},
        .startSpeed = {speed * 0.5f, speed},
        .startSize = {0.06f, 0.16f},
        .rateOverTime = 0,
        .bursts = {{{0, count}}},
        .shape = ParticleShape::Circle,
        .shapeRadius = 0.2f,
        .colorOverLifetimeEnabled = true,
        .colorOverLifetime = {Color::White(), Color::White().WithAlpha(0)},
        .sizeAtEnd = 0.3f,
        .sprite = Sprites::Id("spark"),
    });
    fx->SetSortingOrder(20);
    go->SetActive(false);  // replays each time it is switched on
    return fx;
}

GameObject* BuildMeteor(Scene& s, const MeteorLook& look) {
    const int meteorLayer = PhysicsLayers::NameToLayer("Meteor");
    GameObject* root = s.CreateObject(look.name);
    root->SetLayer(meteorLayer);
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);

    GameObject* meteor = s.CreateObject("Meteor", root);
    meteor->SetLayer(meteorLayer);
    auto* m = meteor->AddComponent<MeteorController>();
    m->Type = look.type;

    // Each copy gets its own rock, drawn from the engine's generator: the crystal's outline,
    // which the halo, the stone, the ice and the collider follow.
    GameObject* toAnim = s.CreateObject("ToAnim", meteor);
    auto* crystal = s.CreateObject("Crystal", toAnim)->AddComponent<ShapeRenderer>();
    crystal->SetRock(look.radius, look.sides, 0.22f, Engine::Current().random());
    crystal->SetSortingOrder(11);
    const std::vector<Vec2> outline(crystal->vertices().begin(), crystal->vertices().end());

    std::vector<Vec2> ring;
    Scaled(outline, kHaloScale, ring);
    auto* halo = meteor->AddComponent<ShapeRenderer>();  // the meteor's own renderer: its visibility
    halo->SetVertices(ring);
    halo->SetColor(kHaloColor);
    halo->SetSortingOrder(10);

    // The beams hit the rock's hull, cut down to one convex piece: one broad-phase entry per
    // meteor instead of one per piece of a dented outline, for a shape no beam can tell apart.
    std::vector<Vec2> hull;
    physics::ConvexHull(outline, hull);
    std::vector<Vec2> hitShape;
    const std::size_t corners = std::min<std::size_t>(hull.size(), PolygonCollider2D::kMaxPieceVertices);
    for (std::size_t k = 0; k < corners; ++k) hitShape.push_back(hull[k * hull.size() / corners]);
    auto* collider = meteor->AddComponent<PolygonCollider2D>(std::span<const Vec2>(hitShape));
    collider->SetIsTrigger(true);
    collider->SetEnabled(false);  // on from the moment the meteor is seen

    Scaled(outline, kRockScale, ring);
    ShapeRenderer* rock = AddShape(s, toAnim, "Rock", ring, kRockColor, 12);

    GameObject* core = s.CreateObject("Core", toAnim);
    auto* coreShape = core->AddComponent<ShapeRenderer>();
    coreShape->SetRock(look.radius * 0.3f, 9, 0.3f, Engine::Current().random());
    coreShape->SetColor(kCoreColor);
    coreShape->SetSortingOrder(13);

    Scaled(outline, 1.02f, ring);
    ShapeRenderer* ice = AddShape(s, toAnim, "Ice", ring, kIceColor.WithAlpha(0), 14);
    ice->SetSprite(Sprites::Id("ice_overlay"));
    ice->gameObject().SetActive(false);

    GameObject* icon = s.CreateObject("BonusIcon", toAnim);
    auto* iconSprite = icon->AddComponent<SpriteRenderer>(Sprites::Id("bonus_star"), Vec2{0.5f, 0.5f});
    iconSprite->SetSortingOrder(15);
    icon->SetActive(false);

    ParticleSystem* change = AddBurst(s, meteor, "ParticleLayer", 14, 2.0f, 0.6f);
    ParticleSystem* boom = AddBurst(s, meteor, "ParticleDestroy", 40, 3.5f, 1.4f);

    m->CorePart = core;
    m->ToAlphaSprites = {halo, crystal, rock, coreShape};
    m->FreezeTextures = {ice};
    m->BonusIcon = icon;
    m->Collider = collider;
    m->CrystallSprite = crystal;
    m->ToAnim = toAnim;
    m->Particle = &change->gameObject();
    m->ParticleDestroy = &boom->gameObject();
    m->ParticleToColor = {change, boom};
    return root;
}

}  // namespace

void AddMeteorObjects(Scene& scene, const Links& links) {
    const int meteorLayer = PhysicsLayers::NameToLayer("Meteor");
    PhysicsWorld::Get().SetLayerCollision(meteorLayer, meteorLayer, false);
    MeteorController::ReserveSweep(64);

    GameObject* holder = scene.CreateObject("MeteorTemplates");
    auto* templates = holder->AddComponent<MeteorTemplates>();
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        const MeteorLook look = kLooks[i];
        templates->templates[i] = Template{look.name, [look](Scene& s) { return BuildMeteor(s, look); }};
    }

    GameObject* flying = scene.CreateObject("Meteors");
    GameObject* base = scene.CreateObject("MeteorSpawnBase");

    // Pools first: objects wake in the order they were made, and the warmer needs them awake.
    std::array<VeskPoolObject::VeskPoolGameObject*, 3> pools{};
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        GameObject* poolObject = scene.CreateObject(std::string("Pool (") + kLooks[i].name + ")");
        pools[i] = poolObject->AddComponent<VeskPoolObject::VeskPoolGameObject>();
        pools[i]->Template = &templates->templates[i];
    }
    const Camera* camera = Camera::main();
    const float halfWidth = camera ? camera->HalfExtents().x : 5.4f;
    auto* warmer = scene.CreateObject("MeteorPoolWarmer")->AddComponent<MeteorPoolWarmer>();
    warmer->parent = flying;
    for (std::size_t i = 0; i < kLooks.size(); ++i) {
        warmer->pools[i] = pools[i];
        warmer->copies[i] = MostOut(kLooks[i], halfWidth, 0);
        warmer->spares[i] = MostOut(kLooks[i], halfWidth, MeteorController::kExplodeSeconds) - warmer->copies[i];
    }

    GameObject* go = scene.CreateObject(SpawnMeteorPoint::kName);
    auto* spawner = go->AddComponent<SpawnMeteorPoint>();
    if (links.shell) spawner->SetShell(*links.shell);
    spawner->ToParent = flying;
    for (std::size_t i = 0; i < 3; ++i) spawner->Meteors[i] = &templates->templates[i];
    for (std::size_t i = 0; i < kSpawnPoints.size(); ++i) {
        GameObject* point = scene.CreateObject("SpawnPoint", base);
        point->SetLocalPosition(kSpawnPoints[i]);
        spawner->SpawnBase.push_back(point);
    }
    spawner->DefautMeteorValue = 10;
    spawner->LayerValue = 1;
    spawner->RandomLayerValue = 0.5f;
    for (unsigned rgb : kPalette) spawner->MeteorLayers.push_back(MeteorLayer{Color::Hex(rgb)});

    const Ref<SpawnMeteorPoint> ref(spawner);
    RunSummary::Add("meteors_spawned", [] { return nlohmann::json(SpawnMeteorPoint::spawnedCount()); });
    RunSummary::Add("meteors_live", [ref] { return nlohmann::json(ref ? ref->MeteorsOut() : 0); });
    RunSummary::Add("meteors_peak", [] { return nlohmann::json(SpawnMeteorPoint::peakOut()); });
    RunSummary::Add("meteors_peak_on_screen", [] { return nlohmann::json(MeteorController::peakVisible()); });
    RunSummary::Add("pool_copies", [ref] { return nlohmann::json(ref ? ref->PoolCopies() : 0); });
}

}  // namespace rb::game
