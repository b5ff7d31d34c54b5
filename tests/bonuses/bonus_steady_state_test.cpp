// The whole game with bonuses flying, a freeze running and a fire burn travelling through the
// field: no frame allocates once the game has warmed up.
#include "app/alloc_counter.h"
#include "bonuses/bonus_fixture.h"
#include "support/boost_ads.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"

namespace rb::game::bonus_test {
namespace {

// Counts events instead of keeping them (the tests' recording sink allocates for each).
class CountingSink final : public AnalyticsSink {
public:
    void ReportEvent(std::string_view, const AnalyticsParams&) override { ++events; }
    int events = 0;
};

class BonusSteadyStateTest : public frame_test::FrameTest {
protected:
    void SetUp() override { Services::SetAnalytics(&sink); }
    void TearDown() override { Services::SetAnalytics(&services.analytics); }
    CountingSink sink;
};

TEST_F(BonusSteadyStateTest, FlyingBonusesAFreezeAndABurnAllocateNothingPerFrame) {
    BuildGameScene(*engine, LaunchOptions{});
    auto* spawner = scene().FindObjectOfType<MeteorBonusSpawnController>();
    test::BoostAds ads;  // a video always ready: the chest chain runs too
    ads.videoReady = true;
    spawner->SetAds(ads);
    StepFrames(120 * 60);  // pools, lists, scheduler and tween slots reach their size
    auto spawn = [spawner](const Template* tmpl, Vec3 at) {
        GameObject* copy = VeskPool::Spawn(tmpl, spawner->ToParent.Get());
        copy->SetPosition(at);
        return copy->GetComponentInChildren<BonusClass>();
    };
    // One round of everything first, so that the tween slots a burn and a freeze need exist.
    for (int round = 0; round < 2; ++round) {
        BonusClass* freeze = spawn(spawner->MeteorBonus[1], {-2, 6, 0});
        BonusClass* fire = spawn(spawner->MeteorBonus[0], {2, 2, 0});
        spawn(spawner->ChestBonus, {1, 5, 0});
        StepFrames(2);
        const std::size_t meteorsOnScreen = MeteorController::MeteorsCurrent->size();
        const uint64_t before = rb::alloc::Count();
        freeze->StartEffect();
        fire->StartEffect();
        StepFrames(5 * 60);
        const bool frozen = shared::IceBonus::isOn;
        StepFrames(3 * 60);  // the freeze ends and the speed comes back
        const uint64_t allocations = rb::alloc::Count() - before;
        if (round == 1) {
            EXPECT_EQ(allocations, 0u);
            EXPECT_GT(meteorsOnScreen, 0u);  // the burn had meteors to travel through
            EXPECT_TRUE(frozen);
        }
        StepFrames(30 * 60);
    }
}

}  // namespace
}  // namespace rb::game::bonus_test
