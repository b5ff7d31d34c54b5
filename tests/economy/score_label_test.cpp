// The floating "+$" labels: what they read, where they appear, which layer they go to, and the
// pop-up handing each copy back to its pool.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "economy/score_text_label.h"
#include "economy/new_level_reward.h"
#include "money_fixture.h"
#include "platform/render/animator.h"
#include "platform/ui/rect_transform.h"
#include "pool/vesk_pool.h"

namespace rb::game::money_test {
namespace {

// Each test starts one frame after Build(). The helpers look up the two label parents and the text
// inside a copy at the moment they are called, so they follow whatever the money object holds
// then.
class ScoreLabelTest : public MoneyTest {
protected:
    void SetUp() override {
        Build();
        StepFrames(1);
    }
    GameObject* parent() { return money()->ParentScore.Get(); }
    GameObject* parentBack() { return money()->ParentScoreBack.Get(); }
    Text* labelText(GameObject* copy) { return copy->GetComponentInChildren<ScoreTextLabel>()->ScoreText.Get(); }
};

TEST_F(ScoreLabelTest, NothingForNoEarnings) {
    const int32_t total = labelPool()->Total();
    // Besides zero and a small loss, the lowest int64_t is tried because it has no positive
    // counterpart: code that negated the amount would overflow on it.
    for (int64_t amount : {int64_t{0}, int64_t{-5}, std::numeric_limits<int64_t>::min()}) {
        money()->AddScore(amount, {1, 1, 0}, Color::White(), 1, true, false);
        EXPECT_EQ(labelPool()->Spawned(), 0) << amount;
    }
    EXPECT_EQ(money()->lastScore(), nullptr);
    // An unchanged total shows that no copy was created and handed back either, which the spawned
    // count alone would miss.
    EXPECT_EQ(labelPool()->Total(), total);
}

TEST_F(ScoreLabelTest, ReadsPlusDollarAndTheAmountInItsColourAndScale) {
    const Color gold{1, 0.8f, 0.1f, 1};
    money()->AddScore(20'000'000, {1.5f, -2, 0}, gold, 0.87f, true, false);
    GameObject* copy = money()->lastScore();
    // An ASSERT, not an EXPECT, because the lines below dereference the copy.
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_EQ(copy->parent(), parent());
    // Twenty million is shown in thousands: 20,000,000 / 1000 = 20,000, then K. The 999 further
    // down is short enough to be written out in full.
    EXPECT_EQ(labelText(copy)->text(), Hs("+$20_000K"));
    EXPECT_EQ(labelText(copy)->color(), gold);
    EXPECT_FLOAT_EQ(copy->localScale().x, 0.87f);
    EXPECT_FLOAT_EQ(copy->localScale().y, 0.87f);
    // The scale goes to x and y only. Passing one uniform factor for all three axes would give
    // 0.87 here and fail.
    EXPECT_FLOAT_EQ(copy->localScale().z, 0.0f);
    // The main gun's labels appear exactly where the money was taken.
    EXPECT_NEAR(copy->position().x, 1.5f, 1e-4f);
    EXPECT_NEAR(copy->position().y, -2.0f, 1e-4f);
    EXPECT_EQ(money()->lastText(), copy->GetComponent<ScoreTextLabel>());

    money()->AddScore(999, {0, 0, 0}, Color::White(), 1, true, false);
    EXPECT_EQ(labelText(money()->lastScore())->text(), "+$999");
    // The first label has had no frame in which to end, so the second needs a copy of its own and
    // both count as spawned.
    EXPECT_EQ(labelPool()->Spawned(), 2);
}

// A side gun's offset is a drawn number divided by 150 * scale. For the left gun at scale 1 the
// rise is 55/150 to 64/150, about 0.37 to 0.43 units; at scale 2 it is half that. Multiplying by
// 150 * scale undoes the division, so cases of one side share the same bounds whatever their
// scale.
TEST_F(ScoreLabelTest, SideGunLabelsMoveAwayFromTheirGunLessForBiggerLabels) {
    struct Case {
        bool left;
        float scale;
        float dyMin, dyMax, dxMin, dxMax;  // offsets times 150 * scale
    };
    const Case cases[] = {
        {true, 1, 55, 64, -69, -40},
        {true, 2, 55, 64, -69, -40},
        {false, 1, 40, 49, 30, 39},
        {false, 0.85f, 40, 49, 30, 39},
    };
    const Vec3 at{0.25f, 1.5f, 0};
    for (const Case& c : cases) {
        float dyLo = 1e9f, dyHi = -1e9f, dxLo = 1e9f, dxHi = -1e9f;
        // Enough draws for both ends of each range to turn up. With whole numbers from -69 to -40
        // there are 30 values, and 300 draws miss a given end with a chance of (29/30)^300, about
        // 0.00004.
        for (int i = 0; i < 300; ++i) {
            money()->AddScore(10, at, Color::White(), c.scale, false, c.left);
            const Vec3 p = money()->lastScore()->position();
            VeskPoolObject::VeskPool::DespawnAll();  // one label at a time: none lifts the next
            const float a = 150 * c.scale;
            const float dy = (p.y - at.y) * a, dx = (p.x - at.x) * a;
            dyLo = std::min(dyLo, dy), dyHi = std::max(dyHi, dy);
            dxLo = std::min(dxLo, dx), dxHi = std::max(dxHi, dx);
        }
        // Much less than one step between whole numbers, so a range that is off by one at either
        // end fails.
        const float tol = 0.01f;
        EXPECT_NEAR(dyLo, c.dyMin, tol) << c.left << " " << c.scale;
        EXPECT_NEAR(dyHi, c.dyMax, tol) << c.left << " " << c.scale;
        EXPECT_NEAR(dxLo, c.dxMin, tol) << c.left << " " << c.scale;
        EXPECT_NEAR(dxHi, c.dxMax, tol) << c.left << " " << c.scale;
        VeskPoolObject::VeskPool::DespawnAll();
    }
}

TEST_F(ScoreLabelTest, LabelsOfSeveralBeamsOnOneRockDoNotLieOnEachOther) {
    // The three guns on one rock in the same moment: the side guns' labels land near the main
    // gun's, and each goes above any it would cover.
    const Vec3 at{0.5f, 2, 0};
    // Both main gun calls ask for exactly the same spot, so only lifting the later label can part
    // them. Each pointer is fetched straight after its call because lastScore() moves on with the
    // next one.
    money()->AddScore(1234, at, Color::White(), 1.05f, true, false);
    GameObject* first = money()->lastScore();
    money()->AddScore(1234, at, Color::White(), 1.05f, true, false);
    GameObject* second = money()->lastScore();
    money()->AddScore(987, at, Color::White(), 1.05f, false, true);
    GameObject* third = money()->lastScore();
    money()->AddScore(987, at, Color::White(), 1.05f, false, false);
    GameObject* fourth = money()->lastScore();
    const std::vector<GameObject*> labels = {first, second, third, fourth};
    Vec3 corners[4];
    first->GetComponent<RectTransform>()->GetWorldCorners(corners);
    const float height = std::fabs(corners[1].y - corners[0].y);  // the box; the glyphs fill 80%
    for (std::size_t i = 0; i < labels.size(); ++i)
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            const Vec3 a = labels[i]->position(), b = labels[j]->position();
            // The factors multiply to 2.4 box heights. For a box 0.5 high, two labels pass if
            // their centres are more than 1.2 apart in x, or at least 0.4 apart in y, which is the
            // 80% filled by glyphs. The small allowance in y absorbs float rounding.
            const bool apartSideways = std::fabs(a.x - b.x) > 0.2f * height * 6 * 2;
            EXPECT_TRUE(apartSideways || std::fabs(a.y - b.y) >= 0.8f * height - 1e-4f) << i << " and " << j;
        }
    EXPECT_NEAR(first->position().y, at.y, 1e-4f) << "the first stays where the money was taken";
    // Later, in a free sky, a label takes its own place again.
    StepFrames(60);
    // Sixty frames are one second, longer than the 0.9 s a label stays up, so none of the four is
    // left to push this one upwards.
    money()->AddScore(5, at, Color::White(), 1.05f, true, false);
    EXPECT_NEAR(money()->lastScore()->position().y, at.y, 1e-4f);
}

TEST(ScoreColourTest, DarkLayerColoursAreLiftedToReadOnTheirRock) {
    // Weighted as below, gold comes to about 0.78 and the dark green to about 0.25, so the two
    // colours lie on either side of the minimum.
    const Color darkGreen = Color::Hex(0x145A32), gold{1, 0.8f, 0.1f, 1};
    EXPECT_EQ(ScoreTextLabel::Readable(gold), gold) << "bright enough already";
    const Color lifted = ScoreTextLabel::Readable(darkGreen);
    // The lift stops at the minimum itself, so a dark colour gets no brighter than it has to be.
    EXPECT_NEAR(0.299f * lifted.r + 0.587f * lifted.g + 0.114f * lifted.b, ScoreTextLabel::kMinBrightness, 1e-4f);
    EXPECT_GT(lifted.g, lifted.r) << "still green";
    EXPECT_GT(lifted.g, lifted.b);
    EXPECT_EQ(lifted.a, darkGreen.a);
}

TEST_F(ScoreLabelTest, LabelsGoBehindTheRewardWindowWhileItIsOpen) {
    auto* window = scene().CreateObject(NewLevelReward::kName)->AddComponent<NewLevelReward>();
    // The window is assigned by hand here; this link is how the money object gets to know about
    // it.
    money()->LevelReward = window;
    window->OpenWindow();
    money()->AddScore(5, {0, 0, 0}, Color::White(), 1, true, false);
    EXPECT_EQ(money()->lastScore()->parent(), parentBack());
    window->CloseWindow(false);  // a bare window has no fade to wait for
    // The second half only means something with the window closed, so the test stops here if it is
    // not.
    ASSERT_FALSE(window->isShow());
    money()->AddScore(5, {0, 0, 0}, Color::White(), 1, true, false);
    EXPECT_EQ(money()->lastScore()->parent(), parent());
}

TEST_F(ScoreLabelTest, ThePopUpHandsTheCopyBackToThePool) {
    const int32_t total = labelPool()->Total();
    money()->AddScore(1500, {0, 0, 0}, Color::White(), 1, true, false);
    GameObject* copy = money()->lastScore();
    // The animator is kept for the whole test. It stays valid after the label ends, because the
    // copy is deactivated and put back, not destroyed.
    Animator* animator = copy->GetComponent<ScoreTextLabel>()->AnimatorScore.Get();
    ASSERT_NE(animator, nullptr);
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState("Show"));
    StepFrames(45);  // 0.75 s: still up
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(labelPool()->Spawned(), 1);
    // Together with the steps before, 61 frames have passed, a little over one second.
    StepFrames(15);  // past 0.9 s
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(labelPool()->Spawned(), 0);
    EXPECT_EQ(copy->parent(), &labelPool()->gameObject());

    // The next label is that same copy, popping up afresh.
    money()->AddScore(7, {3, 3, 0}, Color::White(), 1, true, false);
    EXPECT_EQ(money()->lastScore(), copy);
    EXPECT_EQ(labelText(copy)->text(), "+$7");
    StepFrames(1);
    EXPECT_TRUE(animator->IsInState("Show"));
    // A state's full length counts as 1 in normalizedTime. Under 0.1 after a single frame means
    // the animation began again from its start and did not go on from where the previous pop-up
    // ended.
    EXPECT_LT(animator->GetCurrentStateInfo().normalizedTime, 0.1f);
    StepFrames(60);
    EXPECT_EQ(labelPool()->Spawned(), 0);
    EXPECT_EQ(labelPool()->Total(), total);  // no copy beyond the preloaded ones
}

TEST_F(ScoreLabelTest, NoTemplateLogsAndShowsNothing) {
    // The capture has to exist before AddScore runs, or the message would be gone by the time it
    // is checked.
    frame_test::LogCapture log;
    money()->PrefabScore = nullptr;
    money()->AddScore(10, {0, 0, 0}, Color::White(), 1, true, false);
    EXPECT_EQ(money()->lastScore(), nullptr);
    // Exactly one line is expected, and the ASSERT also protects the index below when nothing was
    // logged.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Attempting to spawn a null prefab");
}

}  // namespace
}  // namespace rb::game::money_test
