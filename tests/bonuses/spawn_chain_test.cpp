// The flying bonus spawner's two chains while a wave runs: their timing, the 3.5 s spacing guard
// and its postponements, waiting for a rewarded video, the open prize window, a wave's end, and
// spawn points at the origin.
#include <cmath>

#include "bonuses/bonus_fixture.h"
#include "support/boost_ads.h"

namespace rb::game::bonus_test {
namespace {

class SpawnChainTest : public BonusTest {
protected:
    void SetUp() override {
        BonusTest::SetUp();
        ads.videoReady = true;
        spawner->SetAds(ads);
    }
    static int64_t FlyingSpawned() {
        return BonusStats::Of(BonusKind::fire).spawned + BonusStats::Of(BonusKind::freeze).spawned;
    }
    static int64_t ChestsSpawned() { return BonusStats::Of(BonusKind::chest).spawned; }
    double Now() const { return engine->time(); }

    // Steps frame by frame for `seconds`, noting the time of every spawn of each chain.
    void Record(float seconds, std::vector<double>& flying, std::vector<double>& chests) {
        int64_t f = FlyingSpawned(), c = ChestsSpawned();
        const int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            if (FlyingSpawned() != f) flying.push_back(Now()), f = FlyingSpawned();
            if (ChestsSpawned() != c) chests.push_back(Now()), c = ChestsSpawned();
        }
    }
    test::BoostAds ads;
};

// A whole number of seconds apart, within a frame.
bool WholeSecondsApart(double gap, int lo, int hi) {
    const double whole = std::round(gap);
    return std::abs(gap - whole) < 0.05 && whole >= lo && whole <= hi;
}

// Some spawn of `other` came less than 3.5 s before `t`.
bool GuardedAt(double t, const std::vector<double>& other) {
    for (double s : other)
        if (s <= t + 0.02 && t - s < MeteorBonusSpawnController::kSpacingSeconds) return true;
    return false;
}

// With a wave that does not end: fire or freeze first after 10..19 s, then every 20..34 s; the
// chest first after 8..15 s, then every 75..114 s; a step that meets the other chain's guard comes
// 4 s (fire, freeze) or 5 s (chest) later. Over several seeds.
TEST_F(SpawnChainTest, AWaveRunsBothChainsOnTheirOwnTimes) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine->random().Seed(seed);
        const double start = Now();
        std::vector<double> flying, chests;
        spawner->StartSpawn(true);
        Record(320, flying, chests);
        spawner->StartSpawn(false);
        ASSERT_GE(flying.size(), 9u);
        ASSERT_GE(chests.size(), 3u);
        auto check = [&](const std::vector<double>& mine, const std::vector<double>& other, int firstLo, int firstHi,
                         int lo, int hi, int retry) {
            for (std::size_t i = 0; i < mine.size(); ++i) {
                const double due0 = i == 0 ? start : mine[i - 1];
                const double gap = mine[i] - due0;
                const int flo = i == 0 ? firstLo : lo, fhi = i == 0 ? firstHi : hi;
                // Walk back over the retries: each one met the guard of the other chain.
                double t = mine[i];
                int retries = 0;
                while (!WholeSecondsApart(t - due0, flo, fhi) && t - due0 > flo) t -= retry, ++retries;
                EXPECT_TRUE(WholeSecondsApart(t - due0, flo, fhi)) << "spawn " << i << " after " << gap << " s";
                for (int k = 0; k < retries; ++k) EXPECT_TRUE(GuardedAt(t + k * retry, other)) << "spawn " << i;
            }
        };
        check(flying, chests, 10, 19, 20, 34, 4);
        check(chests, flying, 8, 15, 75, 114, 5);
        Quiet();
    }
    // The analytics name follows the kind: entry 0 fire, entry 1 freeze.
    const auto events = LevelBonusEvents();
    const auto count = [&events](const char* name) {
        return std::count(events.begin(), events.end(), std::pair<std::string, std::string>{name, "Spawn"});
    };
    EXPECT_EQ(count("Fire Bonus"), BonusStats::Of(BonusKind::fire).spawned);
    EXPECT_EQ(count("Ice Bonus"), BonusStats::Of(BonusKind::freeze).spawned);
    EXPECT_EQ(count("Chest Reward"), ChestsSpawned());
    EXPECT_GT(BonusStats::Of(BonusKind::fire).spawned, 0);
    EXPECT_GT(BonusStats::Of(BonusKind::freeze).spawned, 0);
}

// A spawn less than 3.5 s before: fire or freeze tries again 4 s later, the chest 5 s later.
TEST_F(SpawnChainTest, TheSpacingGuardPostponesTheOtherChain) {
    spawner->ChestSpawnBonus();
    ASSERT_EQ(ChestsSpawned(), 1);
    ASSERT_TRUE(spawner->spacingGuard());
    StepSeconds(1);
    spawner->SpawnBonus();
    EXPECT_EQ(FlyingSpawned(), 0);
    StepSeconds(2.4f);  // 3.4 s after the chest
    EXPECT_TRUE(spawner->spacingGuard());
    StepSeconds(0.2f);
    EXPECT_FALSE(spawner->spacingGuard());
    StepSeconds(1.3f);  // 4.9 s after the chest, 3.9 s after the try
    EXPECT_EQ(FlyingSpawned(), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(FlyingSpawned(), 1);
    ASSERT_TRUE(spawner->spacingGuard());
    // And the chest meets the flying bonus's guard in turn.
    StepSeconds(1);
    spawner->ChestSpawnBonus();
    EXPECT_EQ(ChestsSpawned(), 1);
    StepSeconds(4.9f);
    EXPECT_EQ(ChestsSpawned(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(ChestsSpawned(), 2);
}

// A wave ending 2 s after a spawn: the guard still ends 1.5 s later, the chains stop, and the
// next wave spawns as usual.
TEST_F(SpawnChainTest, AWaveEndStopsTheChainsButNotTheGuard) {
    spawner->StartSpawn(true);
    std::vector<double> flying, chests;
    for (int i = 0; i < 20 * 60 && chests.empty(); ++i) Record(1.0f / 60.0f, flying, chests);
    ASSERT_EQ(chests.size(), 1u);  // 8..15 s: before the first fire or freeze of 10..19 s, or not
    StepSeconds(2);
    spawner->StartSpawn(false);
    EXPECT_TRUE(spawner->spacingGuard());
    StepSeconds(1.4f);
    EXPECT_TRUE(spawner->spacingGuard());
    StepSeconds(0.2f);
    EXPECT_FALSE(spawner->spacingGuard());
    const int64_t f = FlyingSpawned(), c = ChestsSpawned();
    StepSeconds(150);
    EXPECT_EQ(FlyingSpawned(), f);
    EXPECT_EQ(ChestsSpawned(), c);
    spawner->StartSpawn(true);
    StepSeconds(19.1f);
    EXPECT_GT(FlyingSpawned(), f);
    EXPECT_GT(ChestsSpawned(), c);
}

// No rewarded video ready: the chest waits in 5 s steps, sending nothing, and comes at the first
// step after one is ready.
TEST_F(SpawnChainTest, TheChestWaitsForARewardedVideo) {
    ads.videoReady = false;
    spawner->StartSpawn(true);
    StepSeconds(60);
    EXPECT_EQ(ChestsSpawned(), 0);
    for (const auto& e : LevelBonusEvents()) EXPECT_NE(e.first, "Chest Reward");
    ads.videoReady = true;
    StepSeconds(4.9f);
    EXPECT_LE(ChestsSpawned(), 1);
    StepSeconds(0.2f);
    EXPECT_EQ(ChestsSpawned(), 1);
}

// While the prize window is open no chest comes, but the chain goes on at its long pace and still
// reports its step.
TEST_F(SpawnChainTest, NoChestWhileThePrizeWindowIsOpen) {
    shared::PrizeController::isEnable = false;
    spawner->ChestSpawnBonus();
    EXPECT_EQ(ChestsSpawned(), 0);
    EXPECT_FALSE(spawner->spacingGuard());
    EXPECT_EQ(LevelBonusEvents(), (std::vector<std::pair<std::string, std::string>>{{"Chest Reward", "Spawn"}}));
    shared::PrizeController::isEnable = true;
    StepSeconds(74.9f);
    EXPECT_EQ(ChestsSpawned(), 0);
    StepSeconds(40);
    EXPECT_EQ(ChestsSpawned(), 1);
}

// A spawn point at the world origin spawns nothing and sets no guard; the chain and its report go on.
TEST_F(SpawnChainTest, ASpawnPointAtTheOriginSpawnsNothing) {
    GameObject* origin = scene().CreateObject("Origin");
    spawner->SpawnBase = {origin};
    spawner->ChestSpawnBase = {origin};
    spawner->SpawnBonus();
    spawner->ChestSpawnBonus();
    EXPECT_EQ(FlyingSpawned(), 0);
    EXPECT_EQ(ChestsSpawned(), 0);
    EXPECT_FALSE(spawner->spacingGuard());
    const auto events = LevelBonusEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_TRUE(events[0].first == "Fire Bonus" || events[0].first == "Ice Bonus");
    EXPECT_EQ(events[0].second, "Spawn");
    EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"Chest Reward", "Spawn"}));
    EXPECT_TRUE(spawner->IsInvoking(&MeteorBonusSpawnController::SpawnBonus));
    EXPECT_TRUE(spawner->IsInvoking(&MeteorBonusSpawnController::ChestSpawnBonus));
}

// Spawned bonuses start right of the view, at a spawn point lifted by 0 to 0.39.
TEST_F(SpawnChainTest, BonusesAppearAtTheirSpawnPoints) {
    Vec2 lo, hi;
    Camera::main()->ViewRect(lo, hi);
    for (int i = 0; i < 12; ++i) {
        spawner->OffDelay();
        spawner->SpawnBonus();
        spawner->OffDelay();
        spawner->ChestSpawnBonus();
    }
    int checked = 0;
    for (GameObject* root : spawner->ToParent->children()) {
        if (!root->activeInHierarchy()) continue;
        bool near = false;
        for (const auto* bases : {&spawner->SpawnBase, &spawner->ChestSpawnBase})
            for (const Ref<GameObject>& p : *bases) {
                const Vec3 d = root->position() - p->position();
                near = near || (d.x == 0 && d.y >= 0 && d.y <= 0.39f + 1e-5f);
            }
        EXPECT_TRUE(near);
        EXPECT_GT(root->position().x, hi.x + 0.8f);  // the whole picture outside the view
        ++checked;
    }
    EXPECT_EQ(checked, 24);
}

}  // namespace
}  // namespace rb::game::bonus_test
