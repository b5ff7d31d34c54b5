// The whole field over minutes of play: the three chains fill the screen, meteors cross it and go
// back to their pools, some are mined out layer by layer and explode; once the pools have grown,
// a frame allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "app/alloc_counter.h"
#include "economy/mining_controller.h"
#include "economy/player_level_controller.h"
#include "frame/safety_action.h"
#include "meteors/meteor_fixture.h"
#include "meteors/wave_controller.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"

namespace rb::game::meteor_test {
namespace {

// Counts events without keeping them, so the count is all that a spawn costs the analytics.
class CountingSink final : public AnalyticsSink {
public:
    void ReportEvent(std::string_view, const AnalyticsParams&) override { ++events; }
    int64_t events = 0;
};

class MeteorFieldTest : public MeteorPartTest {
protected:
    MeteorFieldTest() { old_ = Services::SetAnalytics(&sink_); }
    ~MeteorFieldTest() override { Services::SetAnalytics(old_); }

    // One frame of play with a gun that now and then takes a bite out of the oldest meteor on
    // screen, so layer changes and explosions are part of the run.
    void PlayFrame(int frame) {
        StepFrames(1);
        if (frame % 20 == 0 && !Current().empty()) {
            MeteorController* target = Current().front();
            if (target->CheckResurce()) target->GetMoney(target->DefaultMoney / 3 + 1, true, false);
        }
        for (auto type : {TypeMeteorit::minis, TypeMeteorit::midle, TypeMeteorit::big}) {
            const auto i = static_cast<std::size_t>(Index(type));
            if (VeskPoolGameObject* pool = PoolOf(type)) {
                peaks[i] = std::max(peaks[i], pool->Spawned());
                cameBack[i] = cameBack[i] || pool->Despawned() > 0;
            }
        }
    }

    CountingSink sink_;
    AnalyticsSink* old_ = nullptr;
    std::array<int32_t, 3> peaks{};  // most copies of each size out at once
    std::array<bool, 3> cameBack{};  // a copy of that size was parked at some point
};

TEST_F(MeteorFieldTest, TwoMinutesOfPlayCycleEveryClassThroughItsPoolWithoutAllocating) {
    // Experience would bring level-ups, and with them the sweep and the reward window: events of
    // their own, not the steady state of a field. This part of the scene has no player level.
    ASSERT_EQ(MiningController::Single()->Levels.Get(), nullptr);
    std::array<int32_t, 3> startCopies{};
    for (auto type : {TypeMeteorit::minis, TypeMeteorit::midle, TypeMeteorit::big})
        startCopies[static_cast<std::size_t>(Index(type))] = PoolOf(type)->Total();
    SafetyAction::SafeInvoke(WaveController::WaveStatus, true);
    int frame = 0;
    for (; frame < 60 * 60; ++frame) PlayFrame(frame);  // the pools grow to what the field needs
    const uint64_t before = alloc::Count();
    for (; frame < 120 * 60; ++frame) PlayFrame(frame);
    EXPECT_EQ(alloc::Count() - before, 0u) << "allocations in 60 s of steady play";

    for (auto type : {TypeMeteorit::minis, TypeMeteorit::midle, TypeMeteorit::big}) {
        ASSERT_NE(PoolOf(type), nullptr);
        EXPECT_TRUE(cameBack[static_cast<std::size_t>(Index(type))]) << "no copy of size " << static_cast<int>(type) << " came back";
    }
    EXPECT_GT(MeteorController::destroyedCount(), 0);
    EXPECT_GT(MeteorController::peakVisible(), 0);
    EXPECT_LE(MeteorController::peakVisible(), SpawnMeteorPoint::peakOut());
    // The pools were made big enough up front: none grew, and each held at least the most of
    // its size that were out at once.
    for (auto type : {TypeMeteorit::minis, TypeMeteorit::midle, TypeMeteorit::big}) {
        const auto i = static_cast<std::size_t>(Index(type));
        EXPECT_EQ(PoolOf(type)->Total(), startCopies[i]) << static_cast<int>(type);
        EXPECT_LE(peaks[i], startCopies[i]) << static_cast<int>(type);
    }
    const int32_t peakOut = peaks[0] + peaks[1] + peaks[2];
    EXPECT_EQ(SpawnMeteorPoint::peakOut(), peakOut);
    RecordProperty("meteors_spawned", static_cast<int>(SpawnMeteorPoint::spawnedCount()));
    RecordProperty("pool_copies", spawner->PoolCopies());
    RecordProperty("peak_out", peakOut);
    RecordProperty("peak_on_screen", MeteorController::peakVisible());
}

}  // namespace
}  // namespace rb::game::meteor_test
