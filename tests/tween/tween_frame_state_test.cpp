// What the frame path keeps between frames to save work: the loop a tween was in, the two
// waypoints of a shake's current segment, a sequence's view of its children, and the slots and
// ids of tweens that are gone. Each test jumps or reuses in ways that would show a stale copy.
#include "tween/tween_fixture.h"

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"

namespace rb::test {
namespace {

// Linear 0 -> 4 over one second, endless: the value at any time, for each loop type.
float LoopedX(LoopType type, float s) {
    const float k = std::floor(s), f = s - k;
    switch (type) {
        case LoopType::Restart: return 4 * f;
        case LoopType::Yoyo: return 4 * ((static_cast<int>(k) & 1) ? 1 - f : f);
        case LoopType::Incremental: return 4 * (k + f);
    }
    return 0;
}

TEST_F(TweenTest, JumpsBackAndForthAcrossLoopsLandOnTheRightLoop) {
    // Forward, back to an earlier loop, far ahead, onto loop boundaries, and back to the start.
    const float times[] = {2.25f, 0.5f, 7.75f, 3.0f, 3.5f, 1.0f, 0.0f, 5.5f, 5.25f, 64.125f, 2.0f};
    for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
        SCOPED_TRACE(static_cast<int>(type));
        GameObject* g = Make();
        Tween t = tw::MoveX(g, 4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, type);
        Step(0.125f);
        for (float s : times) {
            t.Goto(s);
            EXPECT_FLOAT_EQ(g->position().x, LoopedX(type, s)) << "at " << s;
        }
        t.Play();
        Step(0.25f, 3);  // on from 2.0, across the boundary at 3.0
        EXPECT_FLOAT_EQ(g->position().x, LoopedX(type, 2.75f));
        Step(0.5f);
        EXPECT_FLOAT_EQ(g->position().x, LoopedX(type, 3.25f));
    }
}

// Each recorded frame of a path tween is reached again by Goto in a scrambled order: the same
// segment, the next one, a far one and earlier ones must all give exactly the recorded value.
TEST_F(TweenTest, PunchAndShakeGiveTheSameValueReachedFrameByFrameOrByAJump) {
    struct Case {
        const char* name;
        Tween (*make)(GameObject*);
    };
    const Case cases[] = {
        {"shake position", [](GameObject* g) { return tw::ShakePosition(g, 1.0f, Vec3{1, 0.5f, 0.25f}, 30, 120); }},
        {"shake rotation", [](GameObject* g) { return tw::ShakeRotation(g, 1.0f, 45, 25, 60, false); }},
        {"punch scale", [](GameObject* g) { return tw::PunchScale(g, {0.5f, 0.25f, 0}, 1.0f, 12, 0.5f); }},
    };
    constexpr int kFrames = 64;  // steps of 1/64 s: every elapsed time is exact
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* g = Make("g", {1, 2, 3});
        Tween t = c.make(g).SetAutoKill(false);
        std::vector<Vec3> pos, scale;
        std::vector<float> rot;
        for (int k = 0; k <= kFrames; ++k) {
            if (k > 0) Step(1.0f / kFrames);
            pos.push_back(g->localPosition());
            scale.push_back(g->localScale());
            rot.push_back(g->localRotation());
        }
        ASSERT_TRUE(t.IsComplete());
        for (int k : {40, 41, 3, 2, 63, 0, 17, 18, 19, 64, 1, 33, 32}) {
            t.Goto(static_cast<float>(k) / kFrames);
            EXPECT_EQ(g->localPosition(), pos[static_cast<std::size_t>(k)]) << "frame " << k;
            EXPECT_EQ(g->localScale(), scale[static_cast<std::size_t>(k)]) << "frame " << k;
            EXPECT_EQ(g->localRotation(), rot[static_cast<std::size_t>(k)]) << "frame " << k;
        }
    }
}

TEST_F(TweenTest, AFinishedStepOfASequenceLeavesItsValueAloneUntilTheNextLoopReachesIt) {
    GameObject* g = Make();
    GameObject* other = Make("other");
    tw::NewSequence()
        .Append(tw::MoveX(g, 1.0f, 0.5f).SetEase(Ease::Linear))       // 0 .. 0.5
        .Append(tw::MoveX(other, 2.0f, 0.5f).SetEase(Ease::Linear))   // 0.5 .. 1.0
        .AppendInterval(0.25f)                                         // a loop is 1.25
        .SetLoops(2);
    Step(0.25f);
    EXPECT_FLOAT_EQ(g->position().x, 0.5f);
    Step(0.5f);  // 0.75: the first step is done, the second half way
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);
    EXPECT_FLOAT_EQ(other->position().x, 1.0f);
    g->SetPosition({7, 0, 0});
    Step(0.375f);  // 1.125: the first step does not write again, the second finished
    EXPECT_FLOAT_EQ(g->position().x, 7.0f);
    EXPECT_FLOAT_EQ(other->position().x, 2.0f);
    other->SetPosition({-3, 0, 0});
    Step(0.0625f);  // 1.1875: in the interval, neither writes
    EXPECT_FLOAT_EQ(g->position().x, 7.0f);
    EXPECT_FLOAT_EQ(other->position().x, -3.0f);
    Step(0.1875f);  // 1.375: the second loop rewound both (to their start values) and plays the first
    EXPECT_FLOAT_EQ(g->position().x, 0.25f);
    EXPECT_FLOAT_EQ(other->position().x, 0.0f);
    Step(0.375f);  // 1.75: the first is done again and the second just reached
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);
    EXPECT_FLOAT_EQ(other->position().x, 0.0f);
    Step(0.25f);  // 2.0
    EXPECT_FLOAT_EQ(other->position().x, 1.0f);
}

TEST_F(TweenTest, AFreedSlotKeepsNothingOfTheTweenThatHadIt) {
    GameObject* g = Make();
    float gauge = 0;
    int sets = 0;
    // Each kill frees a slot at once and the next tween takes it: id, callbacks, setter, pause
    // and delay of the old one must all be gone.
    Tween custom = tw::To(g, [&gauge] { return gauge; }, [&gauge, &sets](float v) { gauge = v; ++sets; }, 1.0f, 1.0f)
                       .SetId("old").OnUpdate(Note("old update")).OnKill(Note("old kill"));
    custom.Pause();
    custom.Kill();
    Tween move = tw::MoveX(g, 2.0f, 1.0f).SetEase(Ease::Linear);
    Tween delayed = tw::MoveY(g, 1.0f, 1.0f).SetDelay(5).SetId("older").OnComplete(Note("older done"));
    delayed.Kill();
    Tween plain = tw::ScaleX(g, 3.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 1.0f);
    EXPECT_FLOAT_EQ(g->localScale().x, 2.0f);
    EXPECT_EQ(sets, 0);
    EXPECT_EQ(tw::Kill("old"), 0);
    EXPECT_EQ(tw::Kill("older"), 0);
    move.Kill(true);
    plain.Kill(true);
    EXPECT_EQ(events, (std::vector<std::string>{"old kill"}));
}

TEST_F(TweenTest, IdsMatchByTheirTextWhateverItsLengthOrHowItWasBuilt) {
    const std::string longText(60, 'x');
    struct Case {
        TweenId given, asked;
        bool match;
    };
    const Case cases[] = {
        {TweenId("RotateMain", 1), "RotateMain1", true},
        {TweenId("RotateMain", 1), "RotateMain11", false},
        {TweenId("RotateMain", 11), TweenId("RotateMain", 1), false},
        {"abcdefgh", "abcdefgh", true},      // exactly one word
        {"abcdefgh", "abcdefghi", false},    // one character into the next
        {"abcdefghi", "abcdefghj", false},   // differs in the second word only
        {"abcdefgh12345678", "abcdefgh12345679", false},
        {TweenId(longText), TweenId(std::string(TweenId::kMaxLength, 'x')), true},  // cut to the same text
        {"a", "A", false},
    };
    CaptureLog();  // the long text warns
    GameObject* g = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.given.view()) + " / " + std::string(c.asked.view()));
        tw::MoveX(g, 1.0f, 1.0f).SetId(c.given);
        tw::MoveY(g, 1.0f, 1.0f);  // no id: never matched by a non-empty one
        EXPECT_EQ(tweens.PlayingCount(c.asked), c.match ? 1 : 0);
        EXPECT_EQ(tw::Kill(c.asked), c.match ? 1 : 0);
        EXPECT_EQ(tw::Kill(c.given), c.match ? 0 : 1);
        tw::KillAll();
    }
}

TEST_F(TweenTest, ACallbackSetBackToNothingIsNotCalled) {
    GameObject* g = Make();
    Tween t = tw::MoveX(g, 1.0f, 0.5f).OnUpdate(Note("update")).OnComplete(Note("done")).OnStart(Note("start"));
    t.OnUpdate(nullptr).OnStart(TweenCallback());
    Step(0.25f, 2);
    EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(TweenTest, WorldTweensOnAChildOfATurnedScaledParentLandOnWorldValues) {
    GameObject* parent = Make("p", {2, -1, 0});
    parent->SetLocalRotation(30);
    parent->SetLocalScale({2, 0.5f, 1});
    GameObject* child = engine.scene().CreateObject("c", parent);
    child->SetLocalPosition({1, 1, 0});
    GameObject* root = Make("r", {5, 6, 7});
    tw::Move(child, {-3, 4, 0}, 1.0f);
    tw::Rotate(child, 90.0f, 1.0f);
    tw::MoveY(root, 1.0f, 1.0f);
    tw::Rotate(root, -45.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(root->position().x, 5.0f);
    EXPECT_FLOAT_EQ(root->position().z, 7.0f);
    Step(0.5f);
    EXPECT_NEAR(child->position().x, -3.0f, 1e-5f);
    EXPECT_NEAR(child->position().y, 4.0f, 1e-5f);
    EXPECT_FLOAT_EQ(child->rotation(), 90.0f);
    EXPECT_FLOAT_EQ(child->localRotation(), 60.0f);
    EXPECT_EQ(root->position(), (Vec3{5, 1, 7}));
    EXPECT_FLOAT_EQ(root->rotation(), -45.0f);
}

}  // namespace
}  // namespace rb::test
