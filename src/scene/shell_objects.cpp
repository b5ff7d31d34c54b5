#include "scene/shell_objects.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "frame/start_scene_setting.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/visibility_system.h"
#include "platform/render/sprites.h"
#include "scene/game_scene.h"
#include "shell/camera_controller.h"
#include "shell/camera_shake.h"
#include "shell/parallax_controller.h"
#include "shell/parallax_layer.h"
#include "shell/shell_controller.h"

namespace rb::game {
namespace {

constexpr Color kSpaceColor = Color::Hex(0x070B1E);
// The stars cover more than any phone's view, with room for a shake.
constexpr float kFieldHalfWidth = 8.5f;
constexpr float kFieldHalfHeight = 13.5f;

struct LayerLook {
    const char* name;
    const char* sprite;
    int count;
    float minSize, maxSize;     // world units
    float minAlpha, maxAlpha;
    float ratio;                // parallax: 1 stays on the screen, 0 stays in the world
    float drift;                // units per second, leftwards
    float twinkle;              // share of the alpha that twinkles
};
constexpr std::array<LayerLook, 3> kLayers{{
    {"Stars Far", "star_far", 110, 0.10f, 0.17f, 0.30f, 0.70f, 0.92f, 0.04f, 0.35f},
    {"Stars Middle", "star_mid", 46, 0.17f, 0.28f, 0.50f, 0.90f, 0.82f, 0.10f, 0.25f},
    {"Stars Near", "star_near", 14, 0.32f, 0.52f, 0.75f, 1.00f, 0.65f, 0.22f, 0.15f},
}};
constexpr std::array<Color, 3> kStarColors{Color{0.92f, 0.95f, 1.0f, 1}, Color{0.72f, 0.82f, 1.0f, 1},
                                           Color{1.0f, 0.9f, 0.76f, 1}};

// The background's own generator: the engine's must not see these draws.
struct Scatter {
    uint64_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<float>(state >> 40) / 16777216.0f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
};

// Moves a layer's stars slowly to the left (wrapping round the field) and lets them twinkle.
// Works on its children's local positions: the layer's own position is the parallax's.
class StarDrift : public Component {
public:
    struct Star {
        Ref<SpriteRenderer> sprite;
        float alpha = 1, phase = 0, rate = 1;
    };
    std::vector<Star> stars;
    float speed = 0;
    float twinkle = 0;

    void Update() override {
        const float dt = Time::unscaledDeltaTime();
        time_ += dt;
        // Nothing but the picture depends on the stars: without a window, leave them be.
        if (!VisibilitySystem::Get().drawing()) return;
        for (const Star& s : stars) {
            SpriteRenderer* r = s.sprite.Get();
            if (!r) continue;
            GameObject& g = r->gameObject();
            Vec3 p = g.localPosition();
            p.x -= speed * dt;
            if (p.x < -kFieldHalfWidth) p.x += 2 * kFieldHalfWidth;
            g.SetLocalPosition(p);
            if (twinkle > 0) r->SetAlpha(s.alpha * (1 - twinkle * (0.5f + 0.5f * std::sin(s.phase + time_ * s.rate))));
        }
    }

private:
    float time_ = 0;
};

void BuildLayer(Scene& scene, GameObject* root, const LayerLook& look, int order, Scatter& rng) {
    GameObject* layerObject = scene.CreateObject(look.name, root);
    auto* layer = layerObject->AddComponent<ParallaxLayer>();
    layer->xRatio = layer->yRatio = look.ratio;
    auto* drift = layerObject->AddComponent<StarDrift>();
    drift->speed = look.drift;
    drift->twinkle = look.twinkle;
    drift->stars.reserve(static_cast<std::size_t>(look.count));
    const SpriteId sprite = Sprites::Id(look.sprite);
    for (int i = 0; i < look.count; ++i) {
        GameObject* star = scene.CreateObject("Star", layerObject);
        star->SetLocalPosition({rng.Range(-kFieldHalfWidth, kFieldHalfWidth), rng.Range(-kFieldHalfHeight, kFieldHalfHeight), 0});
        const float size = rng.Range(look.minSize, look.maxSize);
        const Color color = kStarColors[static_cast<std::size_t>(rng.Next() * 2.999f)];
        const float alpha = rng.Range(look.minAlpha, look.maxAlpha);
        auto* r = star->AddComponent<SpriteRenderer>(sprite, Vec2{size, size}, color.WithAlpha(alpha));
        r->SetSortingLayer(kBackgroundSortingLayer);
        r->SetSortingOrder(order);
        drift->stars.push_back({r, alpha, rng.Range(0.0f, 6.2831853f), rng.Range(0.6f, 2.2f)});
    }
}

void FitCamera(Scene& scene) {
    GameObject* cameraObject = scene.Find(kMainCameraName);
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    camera->SetBackgroundColor(kSpaceColor);
    // The component does it when it wakes; doing it now as well lets the builders that come
    // after this one size their pools and placements for the view the player will see.
    camera->SetOrthographicSize(CameraController::SizeForAspect(Screen::aspect()));
    cameraObject->AddComponent<CameraController>();
    cameraObject->AddComponent<CameraShake>();
}

}  // namespace

void AddShellObjects(Scene& scene, Links& links) {
    FitCamera(scene);
    links.shell = scene.CreateObject(ShellController::kName)->AddComponent<ShellController>();
    // Start-up, built before the shell, brings up the reminder scheduler through it.
    if (auto* start = scene.FindObjectOfType<StartSceneSetting>(true)) start->SetShell(*links.shell);

    GameObject* root = scene.CreateObject(kStarfieldName);
    Scatter rng{0x5EED5EED12345678ull};
    for (std::size_t i = 0; i < kLayers.size(); ++i) BuildLayer(scene, root, kLayers[i], static_cast<int>(i), rng);
    // After the layers, so that its first activation finds them all.
    scene.CreateObject(ParallaxController::kName)->AddComponent<ParallaxController>();
    // The one "EventSystem" object comes with the input objects (gun_objects.cpp): two of them
    // would let a window switch one off while a drag goes on in the other.
}

}  // namespace rb::game
