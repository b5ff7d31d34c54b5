// Cost of one frame of the game scene with 20 and with 200 meteors in play, flying, spinning and
// being seen, some of them under freeze overlays and glowing under beams. The 200 case should
// cost at most ten times the 20 case: per-frame work follows what is active. The program prints
// that ratio at the end.
//
// The meteors are put on screen in a grid 3 units apart (the camera pulled back so that 200 fit
// without touching: a real field is sparse, and rocks piled on each other would measure the
// trigger pass's overlaps instead of the cost per meteor), and the speed slider is turned down
// to 0.05 %, so they stay in view for the whole measurement and the count does not drift.
// Everything a normal frame does for a meteor (its tick, its body, its renderers, its collider,
// its tweens) still runs.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/alloc_counter.h"
#include "economy/mining_controller.h"
#include "economy/player_level_controller.h"
#include "frame/shared_economy_bonuses.h"
#include "frame/safety_action.h"
#include "meteors/meteor_controller.h"
#include "meteors/spawn_meteor_point.h"
#include "platform/audio/audio_backend.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/services/launch_options.h"
#include "platform/tween/tween_system.h"
#include "pool/vesk_pool.h"
#include "scene/game_scene.h"

namespace {

using rb::game::MeteorController;
using rb::game::SpawnMeteorPoint;
using VeskPoolObject::VeskPool;

// A field of `count` meteors in the game scene, settled, and the frame that plays it.
class MeteorField {
public:
    explicit MeteorField(int count) {
        rb::Log::SetQuiet(true);
        oldAudio_ = rb::Audio::SetBackend(&audio_);
        engine_ = std::make_unique<rb::Engine>();
        rb::Engine& engine = *engine_;
        rb::game::BuildGameScene(engine, rb::LaunchOptions{});
        engine.Step(1.0f / 60.0f);
        spawner_ = SpawnMeteorPoint::Single();
        spawner_->StartSpawn(false);
        VeskPool::DespawnAll();
        rb::game::shared::SpeedController::SpeedSlider.Set([] { return 0.05f; });
        if (rb::Camera* camera = rb::Camera::main()) camera->SetOrthographicSize(40.0f);
        // Level-ups would clear the field, so experience goes nowhere (the money is handed no
        // player level); 200 meteors keep more tweens going than the game's own capacity is set for.
        rb::game::MiningController::Single()->Levels = nullptr;
        rb::TweenSystem::Get().SetCapacity(1200, 400);
        for (int i = 0; i < count; ++i) {
            const int type = i % 3;
            rb::GameObject* copy = VeskPool::Spawn(spawner_->Meteors[static_cast<std::size_t>(type)], spawner_->ToParent.Get());
            copy->SetPosition({-19.5f + 3.0f * static_cast<float>(i % 14), -36.0f + 3.0f * static_cast<float>(i / 14), 0});
            copy->GetComponentInChildren<MeteorController>()->SetLayers(type);
        }
        for (int i = 0; i < 240; ++i) Step();  // pools, tweens and visibility settle
    }
    ~MeteorField() {
        engine_.reset();
        rb::Audio::SetBackend(oldAudio_);
    }
    // A freeze on and off again now and then, and a take from one meteor every few frames, so
    // overlays, punches and shrink tweens are in the mix. A layer running low is filled up
    // again, so nothing explodes and the count stays what the case says.
    void Step() {
        engine_->Step(1.0f / 60.0f);
        if (++frame_ % 120 == 0)
            rb::game::SafetyAction::SafeInvoke(rb::game::shared::IceBonus::FreezeStatus, (frame_ / 120) % 2 == 1);
        auto& current = MeteorController::MeteorsCurrent.Get();
        if (frame_ % 5 == 0 && !current.empty()) {
            MeteorController* m = current[static_cast<std::size_t>(frame_) % current.size()];
            if (m->CountMoney > 2) m->GetMoney(1, false, false);
            else m->CountMoney = m->DefaultMoney;
        }
    }
    int meteorsOut() const { return spawner_->MeteorsOut(); }

private:
    rb::SilentAudioBackend audio_;
    rb::AudioBackend* oldAudio_ = nullptr;
    std::unique_ptr<rb::Engine> engine_;
    SpawnMeteorPoint* spawner_ = nullptr;
    int frame_ = 0;
};

// Kept out of line so that an instruction counter can be told to count only the played frames.
[[gnu::noinline]] void PlayMeteorFrame(MeteorField& field) { field.Step(); }

void BM_GameFrameWithMeteors(benchmark::State& state) {
    MeteorField field(static_cast<int>(state.range(0)));
    const uint64_t allocations = rb::alloc::Count();
    int64_t frames = 0;
    for (auto _ : state) {
        PlayMeteorFrame(field);
        ++frames;
    }
    const uint64_t allocated = rb::alloc::Count() - allocations;  // before the counters' map allocates
    state.counters["meteors"] = static_cast<double>(field.meteorsOut());
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_GameFrameWithMeteors)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// Prints as usual and keeps the wall and processor time per iteration of each case for the ratio.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Iteration)
                times[r.run_name.str()] = {r.GetAdjustedRealTime(), r.GetAdjustedCPUTime()};
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::pair<double, double>> times;
};

}  // namespace

int main(int argc, char** argv) {
    // --frames N --meteors M: settle a field of M meteors as the benchmark does, play N frames and
    // stop, for an instruction count that the machine's speed does not move:
    //   valgrind --tool=callgrind --toggle-collect='*PlayMeteorFrame*' meteor_bench --frames 2000 --meteors 200
    if (argc == 5 && std::string(argv[1]) == "--frames" && std::string(argv[3]) == "--meteors") {
        char* end1 = nullptr;
        char* end2 = nullptr;
        const long frames = std::strtol(argv[2], &end1, 10);
        const long meteors = std::strtol(argv[4], &end2, 10);
        if (!end1 || *end1 != '\0' || frames <= 0 || !end2 || *end2 != '\0' || meteors < 0 || meteors > 1000) {
            std::fprintf(stderr, "--frames wants a positive whole number and --meteors one from 0 to 1000\n");
            return 2;
        }
        MeteorField field(static_cast<int>(meteors));
        for (long i = 0; i < frames; ++i) PlayMeteorFrame(field);
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto few = reporter.times.find("BM_GameFrameWithMeteors/20");
    const auto many = reporter.times.find("BM_GameFrameWithMeteors/200");
    if (few != reporter.times.end() && many != reporter.times.end() && few->second.first > 0 && few->second.second > 0)
        std::printf("frame with 200 meteors / frame with 20: %.2f (wall time), %.2f (processor time)\n",
                    many->second.first / few->second.first, many->second.second / few->second.second);
    benchmark::Shutdown();
    return 0;
}
