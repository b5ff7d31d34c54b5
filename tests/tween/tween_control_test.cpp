// Ids, kill and complete by id and target, the update order, and targets that die mid-tween.
#include "tween/tween_fixture.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace rb::test {
namespace {

TEST_F(TweenTest, TweenIdsHoldPrefixAndNumberWithoutAStringAndCutLongText) {
    EXPECT_EQ(TweenId("RotateMain", 1234).view(), "RotateMain1234");
    EXPECT_EQ(TweenId("n", -9000000000LL).view(), "n-9000000000");
    EXPECT_EQ(TweenId("Rotate", 0), TweenId("Rotate0"));
    CaptureLog();
    const std::string longText(60, 'x');
    EXPECT_EQ(TweenId(longText).view().size(), TweenId::kMaxLength);
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(TweenTest, KillByIdWithAndWithoutCompleting) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    GameObject* other = Make("other");
    tw::MoveX(a, 4.0f, 1.0f).SetEase(Ease::Linear).SetId("SpeedReturn").OnComplete(Note("a done")).OnKill(Note("a kill"));
    tw::MoveX(b, 4.0f, 1.0f).SetEase(Ease::Linear).SetId(TweenId("Rotate", 7)).OnComplete(Note("b done"));
    tw::MoveX(other, 4.0f, 1.0f).SetEase(Ease::Linear).SetId("Rotate8");
    Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening("SpeedReturn"));
    EXPECT_EQ(tweens.PlayingCount("Rotate7"), 1);

    EXPECT_EQ(tw::Kill("SpeedReturn"), 1);
    EXPECT_FLOAT_EQ(a->position().x, 1.0f);  // left where it was
    EXPECT_EQ(events, (std::vector<std::string>{"a kill"}));

    EXPECT_EQ(tw::Kill(TweenId("Rotate", 7), true), 1);
    EXPECT_FLOAT_EQ(b->position().x, 4.0f);  // jumped to the end
    EXPECT_EQ(events.back(), "b done");
    EXPECT_FALSE(tweens.IsTweening("Rotate7"));
    EXPECT_EQ(tw::Kill("Rotate7"), 0);

    Step(0.25f);
    EXPECT_FLOAT_EQ(a->position().x, 1.0f);
    EXPECT_FLOAT_EQ(other->position().x, 2.0f);  // a similar id is another id
}

TEST_F(TweenTest, CompleteByIdFinishesEveryTweenWithThatId) {
    GameObject* g = Make();
    tw::MoveX(g, 2.0f, 1.0f).SetId("pair").OnComplete(Note("x"));
    tw::MoveY(g, 3.0f, 1.0f).SetId("pair").SetDelay(5).OnStart(Note("y start")).OnComplete(Note("y"));
    EXPECT_EQ(tw::Complete("pair"), 2);
    EXPECT_EQ(g->position(), (Vec3{2, 3, 0}));
    EXPECT_EQ(events, (std::vector<std::string>{"x", "y start", "y"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, PauseAndPlayById) {
    GameObject* g = Make();
    tw::MoveX(g, 4.0f, 1.0f).SetEase(Ease::Linear).SetId("p");
    EXPECT_EQ(tweens.Pause("p"), 1);
    Step(0.5f);
    EXPECT_FALSE(tweens.IsTweening("p"));
    EXPECT_EQ(tweens.ActiveCount(), 1);
    tweens.Play("p");
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 2.0f);
}

TEST_F(TweenTest, KillByTargetReachesSequencesThatAnimateIt) {
    GameObject* piece = Make("piece");
    GameObject* other = Make("other");
    piece->SetLocalScale({2, 2, 2});
    // A delayed shrink inside a sequence: killing the piece's tweens must stop it too.
    tw::NewSequence().AppendInterval(0.5f).Append(tw::Scale(piece, 0.0f, 0.5f)).AppendCallback(Note("seq end"));
    tw::Scale(other, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_TRUE(tweens.IsTweening(piece));
    EXPECT_EQ(tw::Kill(piece), 1);
    piece->SetLocalScale(Vec3::One());
    Step(0.25f, 6);
    EXPECT_EQ(piece->localScale(), Vec3::One());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(other->localScale(), Vec3{});
}

TEST_F(TweenTest, KillByTargetWithCompleteJumpsToTheEndAndFiresOnComplete) {
    GameObject* g = Make();
    GameObject* bystander = Make("bystander");
    tw::Move(g, {5, 5, 0}, 1.0f).OnComplete(Note("move done"));
    tw::Rotate(g, 45.0f, 1.0f).SetDelay(2).OnComplete(Note("rotate done"));
    tw::MoveX(bystander, 1.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(tw::Kill(g, true), 2);
    EXPECT_EQ(g->position(), (Vec3{5, 5, 0}));
    EXPECT_FLOAT_EQ(g->rotation(), 45.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"move done", "rotate done"}));
    EXPECT_FALSE(tweens.IsTweening(g));
    EXPECT_TRUE(tweens.IsTweening(bystander));
    EXPECT_EQ(tw::Kill(static_cast<const Object*>(nullptr)), 0);
}

TEST_F(TweenTest, UpdatesRunInCreationOrderAndAKilledTweenIsNotUpdatedAgain) {
    GameObject* g = Make();
    std::vector<std::string>* ev = &events;
    Tween second;
    // The first writes x, the second overwrites it: creation order decides who wins.
    tw::MoveX(g, 1.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([ev] { ev->push_back("first"); });
    second = tw::MoveX(g, 3.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([ev] { ev->push_back("second"); });
    Step(0.5f);
    // The second read its start after the first had applied 0.5 this frame.
    EXPECT_FLOAT_EQ(g->position().x, 0.5f + 2.5f * 0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    events.clear();
    Tween* victim = &second;
    tw::MoveY(g, 1.0f, 1.0f).OnUpdate([victim] { victim->Kill(); });
    Step(0.1f);  // first, second (still alive), then the killer
    Step(0.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "first"}));
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsNextFrameAndOneMadeInUpdateAtOnce) {
    GameObject* g = Make();
    GameObject* target = g;
    tw::MoveX(g, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([target] {
        tw::MoveY(target, 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    Step(0.25f);  // completes; the new tween is made during the tween stage
    EXPECT_FLOAT_EQ(g->position().y, 0.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(g->position().y, 0.25f);
    // Made between frames (as in Update): gets this frame's time.
    tw::LocalMoveX(g, 0.0f, 1.0f).SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(g->position().x, 0.5f);
}

class Fader : public Component {
public:
    float alpha = 1;
};

TEST_F(TweenTest, ADestroyedTargetIsDroppedWithoutAnotherApplyOrCallback) {
    GameObject* g = Make();
    Fader* fader = g->AddComponent<Fader>();
    int sets = 0;
    tw::To(fader, [fader] { return fader->alpha; }, [fader, &sets](float a) { fader->alpha = a; ++sets; }, 0.0f, 1.0f)
        .OnUpdate(Note("fade update")).OnComplete(Note("fade done")).OnKill(Note("fade kill"));
    tw::Move(g, {3, 0, 0}, 1.0f).OnComplete(Note("move done")).OnKill(Note("move kill"));
    tw::NewSequence().Append(tw::Scale(g, 2.0f, 1.0f)).AppendCallback(Note("seq callback"));
    Step(0.25f);
    const int setsBefore = sets;
    events.clear();
    Destroy(g);  // deferred to the end of this frame: it still gets one more frame
    Step(0.25f);
    EXPECT_EQ(sets, setsBefore + 1);
    events.clear();
    Step(0.25f, 4);  // ASan reports any touch of the freed object or component
    EXPECT_EQ(sets, setsBefore + 1);
    // The sequence has no target of its own: it plays on and its callback fires; the nested
    // scale tween went quiet instead of touching the dead object.
    EXPECT_EQ(events, (std::vector<std::string>{"seq callback"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ASequenceWithADeadTargetIsDroppedWhole) {
    GameObject* owner = Make("owner");
    GameObject* moved = Make("moved");
    tw::NewSequence().SetTarget(owner).Append(tw::MoveX(moved, 1.0f, 1.0f)).AppendCallback(Note("cb"));
    Step(0.25f);
    Destroy(owner);
    Step(0.25f);  // owner still alive this frame
    Step(0.25f, 4);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillAnythingIncludingTheirOwnTween) {
    GameObject* g = Make();
    Tween self;
    Tween* selfRef = &self;
    self = tw::MoveX(g, 1.0f, 1.0f).OnUpdate([selfRef] { selfRef->Kill(); }).OnKill(Note("self kill"))
               .OnComplete(Note("never"));
    tw::MoveY(g, 1.0f, 1.0f).OnStart([] { tw::KillAll(); }).OnKill(Note("killall"));
    Step(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"self kill", "killall"}));
    EXPECT_EQ(tweens.ActiveCount(), 0);
    Step(0.5f);
}

}  // namespace
}  // namespace rb::test
