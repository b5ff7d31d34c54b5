#include "scene/game_scene.h"

#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "scene/ads_objects.h"
#include "scene/links.h"
#include "scene/auto_gun_objects.h"
#include "scene/bonus_objects.h"
#include "scene/frame_objects.h"
#include "scene/game_tables.h"
#include "scene/gun_objects.h"
#include "scene/localization_objects.h"
#include "scene/shell_objects.h"
#include "scene/meteor_objects.h"
#include "scene/money_objects.h"
#include "scene/wave_objects.h"
#include "scene/presentation_objects.h"
#include "scene/progress_objects.h"
#include "scene/reminder_objects.h"
#include "scene/reward_objects.h"
#include "scene/settings_objects.h"
#include "scene/trace_columns.h"
#include "scene/tuning.h"
#include "platform/services/run_summary.h"

namespace rb::game {
namespace {

// The portrait reference frame is 1080 x 1920 pixels at 100 pixels per unit: 9.6 units above
// and below the centre. Screen fitting adjusts the size to the real aspect at start.
constexpr float kCameraHalfHeight = 9.6f;
// In front of everything the scene places at z = 0.
constexpr float kCameraZ = -10.0f;

void BuildCamera(Scene& scene) {
    GameObject* go = scene.CreateObject(kMainCameraName);
    go->SetTag("MainCamera");
    go->SetLocalPosition({0, 0, kCameraZ});
    auto* camera = go->AddComponent<Camera>();
    camera->SetOrthographicSize(kCameraHalfHeight);
}

}  // namespace

void BuildGameScene(Engine& engine, const LaunchOptions& options) {
    RegisterGameTables();  // the layers, pictures and sounds the builders name
    Scene& scene = engine.scene();
    Scene::Construction building(scene);
    Links links;
    BuildCamera(scene);
    AddFrameObjects(scene);  // before anything else that reads the saved state
    AddLocalizationObjects(scene);  // before every text that shows a key's text
    AddShellObjects(scene, links);  // fits the camera before the builders that size things by it
    AddMeteorObjects(scene, links);
    AddMoneyObjects(scene, links);  // hands the money to the meteor spawner
    AddWaveObjects(scene);
    AddProgressObjects(scene, links);
    AddGunObjects(scene, links);  // after the canvases whose ray casters the touch reader uses
    AddAutoGunObjects(scene, links);  // on the guns, and the switch in the upgrade row; hands the guns to the meteors
    AddSettingsObjects(scene);  // after the input objects, whose ray casters the window switches
    AddReminderObjects(scene);
    AddTraceColumns(scene);  // once the money and upgrade objects exist
    AddAdsObjects(scene, links);    // the boost panels after the switch; trace columns after the core ones
    AddBonusObjects(scene, links);  // pays through the money objects, aims the main gun
    AddRewardObjects(scene, links);  // over the panels; their trace columns after the core ones
    AddPresentationObjects(scene);  // on the objects above: the hand's hint, the row's touch area, effects
    // Before any Awake: the objects start with the tuned numbers.
    ApplyTuning(scene, options.tuning);
    RunSummary::Add("tuning", [hash = TuningHash(options.tuning)] { return nlohmann::json(hash); });
}

}  // namespace rb::game
