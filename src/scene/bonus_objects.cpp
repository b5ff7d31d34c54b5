#include "scene/bonus_objects.h"

// Sections: scene values; pictures (the outlines of each kind); the template builders; the
// pools and their warm-up; AddBonusObjects.
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "bonuses/bonus_class.h"
#include "bonuses/bonus_crystal.h"
#include "bonuses/bonus_crystal_controller.h"
#include "bonuses/bonus_level_up_controller.h"
#include "bonuses/bonus_stats.h"
#include "bonuses/bonus_super_laser.h"
#include "bonuses/chest_bonus.h"
#include "bonuses/fire_bonus.h"
#include "bonuses/ice_bonus.h"
#include "bonuses/meteor_bonus_spawn_controller.h"
#include "bonuses/speed_controller.h"
#include "bonuses/visible_trigget.h"
#include "economy/upgrade_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/layers.h"
#include "platform/physics/physics_world.h"
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"
#include "platform/render/particle_system.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/services/run_counters.h"
#include "platform/services/run_figures.h"
#include "platform/services/run_summary.h"
#include "platform/ui/slider.h"
#include "pool/vesk_pool_game_object.h"

namespace rb::game {
namespace {

// Free upgrade levels granted (not merely chosen: one that finds its upgrade maxed grants none).
int64_t FreeLevelsGranted() {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    return upgrades ? upgrades->freeLevelsGranted() : 0;
}

// --- scene values ---------------------------------------------------------------------------

// Right of the view (half width 5.4 in portrait, 7.65 on a 3:4 tablet), within the main gun's
// reach once they drift in: fire and freeze high and low, the chest in the middle band.
constexpr std::array<Vec3, 3> kBonusSpawnPoints{{{9.0f, 5.6f, 0}, {9.0f, 3.9f, 0}, {9.0f, 2.2f, 0}}};
constexpr std::array<Vec3, 2> kChestSpawnPoints{{{9.2f, 4.7f, 0}, {9.2f, 3.0f, 0}}};

// Scene values the bonus controllers leave open.
constexpr float kSuperLaserChance = 10;
constexpr float kSuperLaserPower = 2;
constexpr float kSuperLaserSeconds = 10;
constexpr float kFreezeSeconds = IceBonus::kDefaultSeconds;

// Copies made before play. A flying bonus crosses the view in about 21 s; fire and freeze come
// at most every 20 s (the 3.5 s guard only postpones), the chest every 75 s; crystals come from
// small bonus meteors (about one in nine, at least one every 20 s, each living up to ~20 s); a
// free-upgrade icon lives 1 s.
constexpr int kFireCopies = 3, kFreezeCopies = 3, kChestCopies = 2, kCrystalCopies = 6, kIconCopies = 3;

constexpr int kOutlineOrder = 16, kPieceOrder = 17, kDetailOrder = 18, kCoreOrder = 19, kBurstOrder = 21;
constexpr Color kOutlineColor{0.05f, 0.04f, 0.08f, 0.6f};
// The pictures below are drawn about a unit across; in play they show this much larger, a little
// under a medium meteor, so they stand out among the rocks.
constexpr float kLookScale = 1.3f;

// --- pictures --------------------------------------------------------------------------------

// Fades every renderer of a bonus picture as one, for the animator's clips (whose own alpha track
// only reaches the renderers on the animated object).
class PictureFade final : public Component {
public:
    static constexpr std::size_t kMax = 8;
    std::array<Ref<Renderer>, kMax> parts{};
    std::array<float, kMax> restAlpha{};
    std::size_t count = 0;

    void Add(Renderer* r) {
        if (!r || count >= kMax) return;
        parts[count] = r;
        restAlpha[count] = r->color().a;
        ++count;
    }
    void Fade(float k) {
        for (std::size_t i = 0; i < count; ++i)
            if (Renderer* r = parts[i].Get()) r->SetAlpha(restAlpha[i] * k);
    }
};

void Opaque(Animator& a, float) {
    if (auto* f = a.gameObject().GetComponent<PictureFade>()) f->Fade(1);
}
void FadeOut(Animator& a, float t) {
    if (auto* f = a.gameObject().GetComponent<PictureFade>()) f->Fade(Clamp01(1 - t));
}
void Hidden(Animator& a, float) {
    if (auto* f = a.gameObject().GetComponent<PictureFade>()) f->Fade(0);
}

// "Start" pops the picture in (and is the state a copy starts in, since enabling the animator
// drops any trigger set before it); "Fly" breathes; "Touch" trembles for the hold time while the
// beam is on; "Destroy" swells and fades, and the copy stays hidden until it is parked.
std::shared_ptr<const AnimatorController> BonusAnimations() {
    auto ctl = std::make_shared<AnimatorController>();
    const int start = ctl->AddState({
        .name = "Start",
        .duration = 0.4f,
        .clip = {.scale = {{0, {0.2f, 0.2f, 1}}, {0.6f, {1.15f, 1.15f, 1}}, {1, {1, 1, 1}}}, .custom = &Opaque},
    });
    const int fly = ctl->AddState({
        .name = "Fly",
        .duration = 1.6f,
        .loop = true,
        .clip = {.scale = {{0, {1, 1, 1}}, {0.5f, {1.07f, 1.07f, 1}}, {1, {1, 1, 1}}},
                 .rotation = {{0, 0}, {0.25f, 4}, {0.75f, -4}, {1, 0}},
                 .custom = &Opaque},
    });
    const int touch = ctl->AddState({
        .name = "Touch",
        .duration = BonusClass::kHoldSeconds,
        .clip = {.scale = {{0, {1, 1, 1}}, {0.2f, {0.88f, 0.88f, 1}}, {0.4f, {1.1f, 1.1f, 1}},
                           {0.6f, {0.9f, 0.9f, 1}}, {0.8f, {1.14f, 1.14f, 1}}, {1, {1.2f, 1.2f, 1}}},
                 .rotation = {{0, 0}, {0.15f, 9}, {0.3f, -9}, {0.45f, 9}, {0.6f, -9}, {0.75f, 6}, {1, 0}},
                 .custom = &Opaque},
    });
    const int destroy = ctl->AddState({
        .name = "Destroy",
        .duration = 0.45f,
        .clip = {.scale = {{0, {1.2f, 1.2f, 1}}, {1, {1.8f, 1.8f, 1}}}, .custom = &FadeOut},
    });
    const int gone = ctl->AddState({.name = "Gone", .duration = 1, .loop = true, .clip = {.custom = &Hidden}});
    ctl->SetDefaultState(start);
    ctl->AddExitTransition(start, fly);
    ctl->AddExitTransition(touch, fly);
    ctl->AddExitTransition(destroy, gone);
    ctl->AddTransition(AnimatorController::kAnyState, start, "Start");
    ctl->AddTransition(AnimatorController::kAnyState, touch, "Touch");
    ctl->AddTransition(AnimatorController::kAnyState, destroy, "Destroy");
    return ctl;
}

// A star of `points` tips: tips at radius `outer`, notches at `inner`, the first tip straight up.
std::vector<Vec2> Star(int points, float outer, float inner, float turnDegrees = 0) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (90.0f + turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
        const float r = (i % 2 == 0) ? outer : inner;
        out.push_back({std::cos(a) * r, std::sin(a) * r});
    }
    return out;
}

std::vector<Vec2> Scaled(std::span<const Vec2> in, float k) {
    std::vector<Vec2> out;
    for (Vec2 v : in) out.push_back(v * k);
    return out;
}

// A flame: round at the bottom, a tip at the top, leaning a little; star-shaped around the origin.
std::vector<Vec2> Flame(float size, float lean) {
    std::vector<Vec2> out;
    constexpr int kSteps = 20;
    for (int i = 0; i < kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;  // 0 at the tip, going counter-clockwise
        const float a = (90.0f + 360.0f * t) * kDeg2Rad;
        // Radius: long at the tip, a full round belly below.
        const float up = std::sin(a);
        const float r = size * (0.62f + 0.55f * std::max(up, 0.0f) * std::max(up, 0.0f) * std::max(up, 0.0f));
        float x = std::cos(a) * r * (up > 0 ? 1.0f - 0.45f * up : 1.0f);
        const float y = up * r - size * 0.1f;
        x += lean * std::max(up, 0.0f) * size;
        out.push_back({x, y});
    }
    return out;
}

std::vector<Vec2> Box(float halfW, float halfH) {
    return {{halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}, {-halfW, -halfH}};
}

// The drawing rounds an outline of few corners into a smooth curve (a lumpy rock, a round box);
// three points on every edge keep a crystal's or a star's corners sharp.
std::vector<Vec2> Crisp(std::span<const Vec2> in) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < in.size(); ++i) {
        const Vec2 a = in[i], b = in[(i + 1) % in.size()];
        for (int k = 0; k < 3; ++k) out.push_back(Vec2::Lerp(a, b, static_cast<float>(k) / 3.0f));
    }
    return out;
}

ShapeRenderer* AddShape(Scene& s, GameObject* on, std::span<const Vec2> outline, Color fill, int order,
                        PictureFade& fade, Color ring = Color::Clear(), float ringWidth = 0,
                        std::string_view picture = {}) {
    auto* shape = on->AddComponent<ShapeRenderer>();
    shape->SetVertices(outline);
    if (!picture.empty()) shape->SetSprite(Sprites::Id(picture));
    shape->SetColor(fill);
    shape->SetSortingOrder(order);
    if (ringWidth > 0) {
        shape->SetRingColor(ring);
        shape->SetRingWidth(ringWidth);
    }
    fade.Add(shape);
    (void)s;
    return shape;
}

// A part of the picture that does not contain the picture's centre sits on its own object.
// A flat-coloured detail on an object of its own: a part that does not contain the picture's
// centre cannot share its object (outlines are fanned from their object's origin).
ShapeRenderer* AddPart(Scene& s, GameObject* picture, const char* name, Vec3 at, std::span<const Vec2> outline,
                       Color fill, int order, PictureFade& fade) {
    GameObject* part = s.CreateObject(name, picture);
    part->SetLocalPosition(at);
    return AddShape(s, part, outline, fill, order, fade, Color::Clear(), 0, "bonus_flat");
}

enum class Look : uint8_t { Fire, Freeze, Crystal, Chest };

// The picture of each kind on `picture` (which the animator moves); returns the radius of its
// trigger circle.
float DrawPicture(Scene& s, GameObject* picture, Look look, PictureFade& fade) {
    switch (look) {
        case Look::Fire: {
            const std::vector<Vec2> outer = Flame(0.62f, 0.08f);
            AddShape(s, picture, Scaled(outer, 1.1f), kOutlineColor, kOutlineOrder, fade);
            AddShape(s, picture, outer, Color::Hex(0xFF4A12), kPieceOrder, fade, Color::Hex(0xFF9A3C), 0.07f);
            AddPart(s, picture, "FlameInner", {0.02f, -0.08f, 0}, Flame(0.36f, -0.05f), Color::Hex(0xFFB21E),
                    kDetailOrder, fade);
            AddPart(s, picture, "FlameCore", {0.0f, -0.16f, 0}, Flame(0.17f, 0.0f), Color::Hex(0xFFF6C8),
                    kCoreOrder, fade);
            return 0.6f;
        }
        case Look::Freeze: {
            std::vector<Vec2> hex;
            for (int i = 0; i < 6; ++i) {
                const float a = (90.0f + 60.0f * static_cast<float>(i)) * kDeg2Rad;
                hex.push_back({std::cos(a) * 0.6f, std::sin(a) * 0.6f});
            }
            AddShape(s, picture, Crisp(Scaled(hex, 1.1f)), kOutlineColor, kOutlineOrder, fade);
            AddShape(s, picture, Crisp(hex), Color::Hex(0x7CC8FF), kPieceOrder, fade, Color::Hex(0xD6F3FF), 0.07f,
                     "bonus_ice");
            AddPart(s, picture, "Snowflake", {}, Crisp(Star(6, 0.44f, 0.08f)), Color::Hex(0xF4FCFF), kDetailOrder, fade);
            AddPart(s, picture, "FlakeCore", {}, Crisp(Star(6, 0.15f, 0.09f, 30)), Color::Hex(0x9ADCFF), kCoreOrder,
                    fade);
            return 0.6f;
        }
        case Look::Crystal: {
            const std::vector<Vec2> gem{{0, 0.55f}, {-0.38f, 0.16f}, {-0.3f, -0.3f}, {0, -0.55f}, {0.3f, -0.3f},
                                        {0.38f, 0.16f}};
            // Listed clockwise above; a shape wants counter-clockwise.
            const std::vector<Vec2> ccw(gem.rbegin(), gem.rend());
            AddShape(s, picture, Crisp(Scaled(ccw, 1.12f)), kOutlineColor, kOutlineOrder, fade);
            AddShape(s, picture, Crisp(ccw), Color::Hex(0x33F0DC), kPieceOrder, fade, Color::Hex(0xB8FFF6), 0.06f,
                     "bonus_gem");
            const std::vector<Vec2> top{{0.2f, 0.1f}, {0, 0.34f}, {-0.2f, 0.1f}, {0, -0.12f}};
            AddPart(s, picture, "Facet", {}, Crisp(top), Color::Hex(0xE4FFFB).WithAlpha(0.8f), kDetailOrder, fade);
            AddPart(s, picture, "Glint", {0.14f, 0.26f, 0}, Crisp(Star(4, 0.12f, 0.03f)), Color::White(), kCoreOrder,
                    fade);
            return 0.45f;
        }
        case Look::Chest: {
            AddShape(s, picture, Box(0.62f, 0.48f), kOutlineColor, kOutlineOrder, fade);
            AddShape(s, picture, Box(0.56f, 0.42f), Color::Hex(0x8A4B1F), kPieceOrder, fade, Color::Hex(0xB8702F), 0.07f);
            AddPart(s, picture, "Lid", {0, 0.1f, 0}, Box(0.56f, 0.06f), Color::Hex(0xFFC93A), kDetailOrder, fade);
            AddPart(s, picture, "BandLeft", {-0.34f, -0.15f, 0}, Box(0.05f, 0.27f), Color::Hex(0xFFC93A), kDetailOrder,
                    fade);
            AddPart(s, picture, "BandRight", {0.34f, -0.15f, 0}, Box(0.05f, 0.27f), Color::Hex(0xFFC93A), kDetailOrder,
                    fade);
            AddPart(s, picture, "Lock", {0, 0.02f, 0}, Box(0.1f, 0.12f), Color::Hex(0xFFF1B0), kCoreOrder, fade);
            return 0.6f;
        }
    }
    return 0.5f;
}

ParticleSystem* AddBurst(Scene& s, GameObject* parent, Color color) {
    GameObject* go = s.CreateObject("ParticleBox", parent);
    auto* fx = go->AddComponent<ParticleSystem>(ParticleSettings{
        .maxParticles = 36,
        .duration = 1.2f,
        .loop = false,
        .startLifetime = {0.5f, 1.1f},
        .startSpeed = {1.5f, 4.0f},
        .startSize = {0.08f, 0.2f},
        .startColor = color,
        .rateOverTime = 0,
        .bursts = {{{0, 36}}},
        .shape = ParticleShape::Circle,
        .shapeRadius = 0.3f,
        .colorOverLifetimeEnabled = true,
        .colorOverLifetime = {Color::White(), Color::White().WithAlpha(0)},
        .sizeAtEnd = 0.2f,
        .sprite = Sprites::Id("spark"),
    });
    fx->SetSortingOrder(kBurstOrder);
    go->SetActive(false);  // replays each time it is switched on
    return fx;
}

// --- template builders -----------------------------------------------------------------------

template <class Kind>
GameObject* BuildBonus(Scene& s, const char* name, Look look, Color burst,
                       const std::shared_ptr<const AnimatorController>& animations) {
    const int layer = PhysicsLayers::NameToLayer("OnlyMain");
    GameObject* root = s.CreateObject(name);
    GameObject* bonusObject = s.CreateObject("Bonus", root);
    bonusObject->SetLayer(layer);
    auto* bonus = bonusObject->AddComponent<Kind>();

    // The animator sets the picture's own scale; the size of the whole look sits above it.
    GameObject* size = s.CreateObject("Size", bonusObject);
    size->SetLocalScale({kLookScale, kLookScale, 1});
    GameObject* picture = s.CreateObject("Picture", size);
    auto* fade = picture->AddComponent<PictureFade>();
    const float radius = DrawPicture(s, picture, look, *fade) * kLookScale;
    auto* animator = picture->AddComponent<Animator>(animations);
    auto* proxy = picture->AddComponent<VisibleTrigget>();
    proxy->ToTrigger = bonus;

    auto* collider = bonusObject->AddComponent<CircleCollider2D>(radius);
    collider->SetIsTrigger(true);
    collider->SetEnabled(false);  // on from the moment the bonus is seen

    bonus->Colliders = {collider};
    bonus->MainAminator = animator;
    bonus->ParticleBox = &AddBurst(s, bonusObject, burst)->gameObject();
    return root;
}

// The free-upgrade icon: an arrow pointing up, green with a light edge.
GameObject* BuildUpgradeIcon(Scene& s) {
    GameObject* root = s.CreateObject("Upgrade Icon");
    GameObject* image = s.CreateObject("Image", root);
    const std::vector<Vec2> arrow{{0.42f, -0.02f}, {0, 0.5f},      {-0.42f, -0.02f}, {-0.16f, -0.02f},
                                  {-0.16f, -0.5f}, {0.16f, -0.5f}, {0.16f, -0.02f}};
    auto* shape = image->AddComponent<ShapeRenderer>();
    // A star-shaped outline is fanned from the origin; this arrow is star-shaped around (0, 0).
    const std::vector<Vec2> ccw(arrow.rbegin(), arrow.rend());
    shape->SetVertices(ccw);
    shape->SetColor(Color::Hex(0x3BE36A).WithAlpha(0));
    shape->SetRingColor(Color::Hex(0xD4FFD9));
    shape->SetRingWidth(0.06f);
    shape->SetSortingOrder(40);
    return root;
}

// Keeps the templates alive for as long as the scene (and the pools that copy them) exists.
class BonusTemplates : public Component {
public:
    Template fire, freeze, crystal, chest, icon;
};

// Takes every copy the bonuses can need out of its pool before the first frame and parks it
// again, so the pools, the flight parent's child list and the frame event's list have their room
// before play.
class BonusPoolWarmer : public Component {
public:
    std::vector<std::pair<Ref<VeskPoolObject::VeskPoolGameObject>, int>> pools;
    Ref<GameObject> parent;

    void Awake() override {
        std::vector<std::pair<VeskPoolObject::VeskPoolGameObject*, GameObject*>> out;
        for (auto& [ref, copies] : pools)
            if (auto* pool = ref.Get())
                for (int n = 0; n < copies; ++n)
                    if (GameObject* copy = pool->Spawn({}, 0, parent.Get())) out.emplace_back(pool, copy);
        for (auto& [pool, copy] : out) pool->Despawn(copy);
    }
};

VeskPoolObject::VeskPoolGameObject* AddPool(Scene& scene, const Template* tmpl) {
    GameObject* go = scene.CreateObject(std::string("Pool (") + tmpl->name + ")");
    auto* pool = go->AddComponent<VeskPoolObject::VeskPoolGameObject>();
    pool->Template = tmpl;
    return pool;
}

nlohmann::json BonusFigures() {
    nlohmann::json out = nlohmann::json::object();
    for (int i = 0; i < kBonusKinds; ++i) {
        const auto kind = static_cast<BonusKind>(i);
        const BonusStats::Counts& c = BonusStats::Of(kind);
        out[std::string(BonusStats::Name(kind))] = {{"spawned", c.spawned}, {"collected", c.collected}};
    }
    return out;
}

}  // namespace

void AddBonusObjects(Scene& scene, const Links& links) {
    const int onlyMain = PhysicsLayers::NameToLayer("OnlyMain");
    PhysicsWorld::Get().SetLayerCollision(onlyMain, onlyMain, false);
    PhysicsWorld::Get().SetLayerCollision(onlyMain, PhysicsLayers::NameToLayer("Meteor"), false);

    GameObject* holder = scene.CreateObject("BonusTemplates");
    auto* templates = holder->AddComponent<BonusTemplates>();
    const std::shared_ptr<const AnimatorController> animations = BonusAnimations();
    templates->fire = Template{"Fire Bonus", [animations, shell = links.shell](Scene& s) {
                                   GameObject* root = BuildBonus<FireBonus>(s, "Fire Bonus", Look::Fire,
                                                                            Color::Hex(0xFFB040), animations);
                                   if (shell) root->GetComponentInChildren<FireBonus>(true)->SetShell(*shell);
                                   return root;
                               }};
    templates->freeze = Template{"Ice Bonus", [animations](Scene& s) {
                                     GameObject* root = BuildBonus<IceBonus>(s, "Ice Bonus", Look::Freeze,
                                                                             Color::Hex(0xBFEFFF), animations);
                                     root->GetComponentInChildren<IceBonus>(true)->_timeLeght = kFreezeSeconds;
                                     return root;
                                 }};
    templates->crystal = Template{"Crystal Bonus", [animations, ads = links.ads](Scene& s) {
                                      GameObject* root = BuildBonus<BonusCrystal>(s, "Crystal Bonus", Look::Crystal,
                                                                                  Color::Hex(0x9DFFF2), animations);
                                      if (ads) root->GetComponentInChildren<BonusCrystal>(true)->SetAds(*ads);
                                      return root;
                                  }};
    templates->chest = Template{"Chest Bonus", [animations](Scene& s) {
                                    return BuildBonus<ChestBonus>(s, "Chest Bonus", Look::Chest, Color::Hex(0xFFD860),
                                                                  animations);
                                }};
    templates->icon = Template{"Upgrade Icon", [](Scene& s) { return BuildUpgradeIcon(s); }};

    GameObject* flying = scene.CreateObject("Bonuses");
    GameObject* base = scene.CreateObject("BonusSpawnBase");

    // Pools first: objects wake in the order they were made, and the warmer needs them awake.
    const std::pair<const Template*, int> pooled[] = {{&templates->fire, kFireCopies},
                                                      {&templates->freeze, kFreezeCopies},
                                                      {&templates->crystal, kCrystalCopies},
                                                      {&templates->chest, kChestCopies},
                                                      {&templates->icon, kIconCopies}};
    std::vector<std::pair<VeskPoolObject::VeskPoolGameObject*, int>> made;
    for (const auto& [tmpl, copies] : pooled) made.emplace_back(AddPool(scene, tmpl), copies);
    auto* warmer = scene.CreateObject("BonusPoolWarmer")->AddComponent<BonusPoolWarmer>();
    warmer->parent = flying;
    for (auto& [pool, copies] : made) warmer->pools.emplace_back(pool, copies);

    auto* spawner = scene.CreateObject("MeteorBonusSpawnController")->AddComponent<MeteorBonusSpawnController>();
    spawner->ToParent = flying;
    spawner->MeteorBonus = {&templates->fire, &templates->freeze};
    spawner->ChestBonus = &templates->chest;
    if (links.ads) spawner->SetAds(*links.ads);
    for (Vec3 p : kBonusSpawnPoints) {
        GameObject* point = scene.CreateObject("BonusSpawnPoint", base);
        point->SetLocalPosition(p);
        spawner->SpawnBase.push_back(point);
    }
    for (Vec3 p : kChestSpawnPoints) {
        GameObject* point = scene.CreateObject("ChestSpawnPoint", base);
        point->SetLocalPosition(p);
        spawner->ChestSpawnBase.push_back(point);
    }

    auto* crystals = scene.CreateObject(BonusCrystalController::kName)->AddComponent<BonusCrystalController>();
    crystals->BonusPrefab = &templates->crystal;
    crystals->ToParent = flying;
    auto* levelUp = scene.CreateObject(BonusLevelUpController::kName)->AddComponent<BonusLevelUpController>();
    levelUp->BonusPrefab = &templates->icon;
    levelUp->ToParent = flying;
    if (links.shell) levelUp->SetShell(*links.shell);
    auto* superLaser = scene.CreateObject(BonusSuperLaser::kName)->AddComponent<BonusSuperLaser>();
    superLaser->PercenChance = kSuperLaserChance;
    superLaser->TimeLeght = kSuperLaserSeconds;
    superLaser->SetPowerPercent(kSuperLaserPower);

    GameObject* speedObject = scene.CreateObject(SpeedController::kName);
    auto* speed = speedObject->AddComponent<SpeedController>();
    auto* slider = speedObject->AddComponent<Slider>();
    slider->SetRange(0, SpeedController::kNormal);
    slider->SetValueWithoutNotify(SpeedController::kNormal);
    speed->SpeedSlider = slider;

    SpeedController::InstallPlugs();
    BonusCrystalController::InstallPlugs();
    BonusLevelUpController::InstallPlugs();
    BonusSuperLaser::InstallPlugs();

    RunSummary::Add("bonuses", [] { return BonusFigures(); });
    // The trace's columns: the bonuses' numbers one by one, sampled through the run.
    RunCounters::Add("bonuses_fire_spawned", [] { return BonusStats::Of(BonusKind::fire).spawned; });
    RunCounters::Add("bonuses_fire_collected", [] { return BonusStats::Of(BonusKind::fire).collected; });
    RunCounters::Add("bonuses_freeze_spawned", [] { return BonusStats::Of(BonusKind::freeze).spawned; });
    RunCounters::Add("bonuses_freeze_collected", [] { return BonusStats::Of(BonusKind::freeze).collected; });
    RunCounters::Add("bonuses_crystal_spawned", [] { return BonusStats::Of(BonusKind::crystal).spawned; });
    RunCounters::Add("bonuses_crystal_collected", [] { return BonusStats::Of(BonusKind::crystal).collected; });
    RunCounters::Add("bonuses_chest_spawned", [] { return BonusStats::Of(BonusKind::chest).spawned; });
    RunCounters::Add("bonuses_chest_collected", [] { return BonusStats::Of(BonusKind::chest).collected; });
    RunFigures::Add("free_upgrades", [] { return FreeLevelsGranted(); });
    RunFigures::Add("super_laser_runs", [] { return BonusStats::superLaserRuns.Get(); });
}

}  // namespace rb::game
