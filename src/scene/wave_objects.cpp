#include "scene/wave_objects.h"

#include "meteors/wave_controller.h"
#include "meteors/wave_indicator.h"
#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace rb::game {
namespace {

// --- scene values ---
constexpr float kTimeWave = 20;   // seconds of spawning in a wave
constexpr float kTimePause = 10;  // seconds of the pause between waves
// The panel rests at the right edge, a little above the middle of the 1080 x 1920 screen, and
// slides in from 100 units further right.
constexpr Vec2 kPanelAnchor{1, 0.62f};
constexpr Vec2 kPanelSize{240, 330};
constexpr float kPanelMargin = 30;
constexpr Color kPanelColor{0.08f, 0.1f, 0.18f, 0.85f};
constexpr Color kTimerColor{0.45f, 0.85f, 1, 1};
constexpr Color kSkipColor{1, 0.78f, 0.25f, 1};

}  // namespace

void AddWaveObjects(Scene& scene) {
    auto* controller = scene.CreateObject(WaveController::kName)->AddComponent<WaveController>();
    controller->TimeWave = kTimeWave;
    controller->TimePause = kTimePause;

    RectTransform* canvasRect = RectTransform::Create(scene, kWaveCanvasName);
    GameObject& canvasObject = canvasRect->gameObject();
    canvasObject.AddComponent<Canvas>()->SetSortingOrder(20);
    canvasObject.AddComponent<GraphicRaycaster>();

    RectTransform* panel = RectTransform::Create(scene, kWavePanelName, &canvasObject);
    panel->Place(kPanelAnchor, {1, 0.5f}, {-kPanelMargin, 0}, kPanelSize);
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    auto* back = panel->gameObject().AddComponent<Image>();
    back->SetSprite(Sprites::Id("panel_wave"));
    back->SetType(ImageType::Sliced);
    back->SetColor(kPanelColor);

    RectTransform* timerRect = RectTransform::Create(scene, "TimerIcon", &panel->gameObject());
    timerRect->Place({0.5f, 1}, {0.5f, 1}, {0, -25}, {170, 170});
    auto* timer = timerRect->gameObject().AddComponent<Image>();
    timer->SetSprite(Sprites::Id("disc_timer"));
    timer->SetType(ImageType::Filled);
    timer->SetFillMethod(FillMethod::Radial360);
    timer->SetFillOrigin(2);  // from the top, clockwise, like a clock hand
    timer->SetFillClockwise(true);
    timer->SetFillAmount(0);
    timer->SetColor(kTimerColor);
    timer->SetRaycastTarget(false);

    RectTransform* skipRect = RectTransform::Create(scene, kWaveSkipButtonName, &panel->gameObject());
    skipRect->Place({0.5f, 0}, {0.5f, 0}, {0, 25}, {190, 100});
    auto* skipImage = skipRect->gameObject().AddComponent<Image>();
    skipImage->SetSprite(Sprites::Id("arrow_skip"));
    skipImage->SetColor(kSkipColor);
    auto* skip = skipRect->gameObject().AddComponent<Button>();

    // On the canvas, not the panel: the indicator switches the panel off and stays findable.
    auto* indicator = canvasObject.AddComponent<WaveIndicator>();
    indicator->ToAlpha = Ref<CanvasGroup>(group);
    indicator->ToAnimate = Ref<GameObject>(&panel->gameObject());
    indicator->TomerIcon = Ref<Image>(timer);
    skip->onClick.AddListener(indicator, &WaveIndicator::SkipTimer);
}

}  // namespace rb::game
