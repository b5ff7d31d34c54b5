// The whole game with the player holding the main gun on the field: meteors fly through its
// beam, get mined, peel and explode, and no frame allocates once the game has warmed up.
#include "app/alloc_counter.h"
#include "economy/mining_controller.h"
#include "guns/gun_fixture.h"
#include "platform/services/analytics.h"
#include "platform/services/services.h"

namespace rb::game::gun_test {
namespace {

// Counts events instead of keeping them, as the game's own log does not keep them in memory
// either: the tests' recording sink allocates for every event it stores.
class CountingSink final : public AnalyticsSink {
public:
    void ReportEvent(std::string_view, const AnalyticsParams&) override { ++events; }
    int events = 0;
};

class GunSteadyStateTest : public frame_test::FrameTest {
protected:
    void SetUp() override { Services::SetAnalytics(&sink); }
    void TearDown() override { Services::SetAnalytics(&services.analytics); }
    CountingSink sink;
};

TEST_F(GunSteadyStateTest, MiningWithTheMainGunAllocatesNothingPerFrame) {
    BuildGameScene(*engine, LaunchOptions{});
    StepFrames(1);
    Camera* camera = Camera::main();
    auto screen = [camera](Vec3 w) {
        const Vec3 s = camera->WorldToScreenPoint(w);
        return Vec2{s.x, s.y};
    };
    // The finger goes down on the field, drags past the threshold and stays, the gun pointing
    // up through the middle of the meteors' lanes.
    constexpr int64_t kFinger = 3;
    Input::FeedPointerDown(kFinger, screen({-1, -1, 0}));
    StepFrames(1);
    Input::FeedPointerMove(kFinger, screen({0, 4, 0}));
    StepFrames(1);
    ASSERT_TRUE(TouchController::isTouch);

    StepFrames(120 * 60);  // pools, lists, scheduler and tween slots reach their size
    MiningData* link = MainLaser::Single()->MiningGetData.Get();
    const int64_t balance = MiningController::Single()->GetMoney(false);
    const uint64_t before = rb::alloc::Count();
    int framesMining = 0;
    for (int i = 0; i < 60 * 60; ++i) {
        StepFrames(1);
        framesMining += link->Meteor ? 1 : 0;
    }
    EXPECT_EQ(rb::alloc::Count() - before, 0u);
    // It really was mining: the beam rested on meteors and money came in.
    EXPECT_GT(framesMining, 600);
    EXPECT_GT(MiningController::Single()->GetMoney(false), balance);
    Input::FeedPointerUp(kFinger, screen({0, 4, 0}));
    StepFrames(2);
    EXPECT_FALSE(MainLaser::Single()->Enable);
}

}  // namespace
}  // namespace rb::game::gun_test
