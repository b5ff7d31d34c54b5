/*
 * Builds the start-up, dispatcher and sound objects as separate roots, then registers a summary
 * figure. The sound root is the only one with children: four audio sources, two of them made by
 * AddLoop, which the controller receives along with its clip table.
 */
#include "scene/frame_objects.h"

#include <nlohmann/json.hpp>

#include "frame/sound_controller.h"
#include "frame/start_scene_setting.h"
#include "frame/statistic_controller.h"
#include "frame/update_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/services/run_summary.h"

namespace rb::game {
namespace {

// The loops run from the start, silent: the beam raises the gun's loop while the super laser
// runs, and the mining links only ever fade theirs out.
AudioSource* AddLoop(Scene& scene, GameObject* parent, const char* name, const char* clip) {
    auto* source = scene.CreateObject(name, parent)->AddComponent<AudioSource>();
    source->clip = AudioClips::Get(clip);
    source->loop = true;
    source->playOnAwake = true;
    source->SetVolume(0.0f);
    return source;
}

void AddSoundController(Scene& scene) {
    GameObject* root = scene.CreateObject(SoundController::kName);
    auto* sound = root->AddComponent<SoundController>();
    // Gets no clip here, and neither does AutoLaserSource below; the two loops have theirs from
    // the start.
    sound->MainAudioSource = scene.CreateObject("MainAudioSource", root)->AddComponent<AudioSource>();
    sound->MainLaserSource = AddLoop(scene, root, "MainLaserSource", "MainLaserLoop");
    sound->MiningAudioSource = AddLoop(scene, root, "MiningAudioSource", "MiningLoop");
    sound->AutoLaserSource = scene.CreateObject("AutoLaserSource", root)->AddComponent<AudioSource>();
    // The enum value is also the slot number, so Sounds has to run from 0 to kSoundCount - 1
    // without gaps: slot 2 holds the clip named for value 2.
    for (int i = 0; i < kSoundCount; ++i)
        sound->SoundsList[static_cast<std::size_t>(i)] = AudioClips::Get(SoundClipName(static_cast<Sounds>(i)));
}

}  // namespace

void AddFrameObjects(Scene& scene) {
    scene.CreateObject(StartSceneSetting::kName)->AddComponent<StartSceneSetting>();
    scene.CreateObject(UpdateManager::kName)->AddComponent<UpdateManager>();
    AddSoundController(scene);
    // The callback reads the count when it is called, not while the scene is built.
    RunSummary::Add("events_sent", [] { return nlohmann::json(StatisticController::eventsSent()); });
}

}  // namespace rb::game
