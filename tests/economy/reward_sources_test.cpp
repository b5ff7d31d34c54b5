// Each reward window books what it pays under its own source: the offline earnings under
// Offline, the level-up reward under LevelReward and the chest prize under Chest. Adding up to
// money_earned is not enough; a payment booked under Other would pass that.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "bonuses/prize_controller.h"
#include "economy/new_level_reward.h"
#include "economy/offline_controller.h"
#include "economy/player_level_controller.h"
#include "bonuses/prize_controller.h"
#include "meteors/type_meteorit.h"
#include "platform/core/game_object.h"
#include "reward_fixture.h"

namespace rb::game::reward_test {
namespace {

class RewardSourcesTest : public RewardSceneTest {
protected:
    std::array<int64_t, kMoneySourceCount> Columns() {
        std::array<int64_t, kMoneySourceCount> columns{};
        for (std::size_t i = 0; i < kMoneySourceCount; ++i)
            columns[i] = MiningController::Single()->earnedFrom(static_cast<MoneySource>(i));
        return columns;
    }
    // Runs `pay` and checks that exactly `amount` landed in `source` and nothing anywhere else.
    template <class Pay>
    void ExpectBookedUnder(MoneySource source, int64_t amount, Pay&& pay) {
        const auto before = Columns();
        const int64_t earnedBefore = MiningController::Single()->moneyEarned();
        pay();
        const auto after = Columns();
        for (std::size_t i = 0; i < kMoneySourceCount; ++i) {
            const int64_t expected = i == static_cast<std::size_t>(source) ? amount : 0;
            EXPECT_EQ(after[i] - before[i], expected) << "source " << i << " while paying source "
                                                      << static_cast<int>(source);
        }
        EXPECT_EQ(MiningController::Single()->moneyEarned() - earnedBefore, amount);
    }
};

TEST_F(RewardSourcesTest, EachWindowPaysIntoItsOwnColumn) {
    Build();
    SpawnMeteorPoint* spawner = SpawnMeteorPoint::Single();
    spawner->DefautMeteorValue = 1;
    spawner->LayerValue = 1;
    spawner->RandomLayerValue = 0;

    // Offline: ten minutes away at 5 a minute offer 45, doubled by a watched video.
    Away(std::chrono::minutes(10));
    ASSERT_EQ(OfflineController::Single()->plusMining(), 45);
    ExpectBookedUnder(MoneySource::Offline, 90, [&] {
        OfflineController::Single()->DoubleScore();
        WatchVideo();
    });
    StepSeconds(0.5);

    // The level-up reward: the first level-up offers 52.
    Prefs::SetInt(SaveKeys::CurrentXP, 99);
    PlayerLevelController::Single()->AddXP(TypeMeteorit::big, scene().CreateObject("Meteor"));
    StepSeconds(1.5);
    ASSERT_TRUE(NewLevelReward::Single()->Window->activeSelf());
    ExpectBookedUnder(MoneySource::LevelReward, 52, [&] { NewLevelReward::Single()->CloseWindow(false); });
    StepSeconds(0.5);

    // The chest prize, paid for a watched video (a new one: the first was used up).
    ads.ready = true;
    PrizeController::Single()->OpenPrize(1700);
    StepSeconds(1);
    ExpectBookedUnder(MoneySource::Chest, 1700, [&] {
        PrizeController::Single()->GetPrize();
        WatchVideo();
    });
}

}  // namespace
}  // namespace rb::game::reward_test
