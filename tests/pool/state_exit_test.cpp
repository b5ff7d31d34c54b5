// The animation-state behaviours that hand a copy back when its animation state ends.
#include <memory>

#include "platform/render/animator.h"
#include "pool/destroy_game_object.h"
#include "pool/pool_test_support.h"

namespace {

using pooltest::PoolTest;
using VeskPoolObject::VeskPool;
using VeskPoolObject::VeskPoolGameObject;

// "Show" plays once, then leaves for "Idle"; the behaviour under test sits on "Show".
std::shared_ptr<rb::AnimatorController> ShowOnce(std::unique_ptr<rb::StateMachineBehaviour> onExit) {
    auto ctl = std::make_shared<rb::AnimatorController>();
    int show = ctl->AddState({.name = "Show", .duration = 0.5f});
    int idle = ctl->AddState({.name = "Idle", .loop = true});
    ctl->AddExitTransition(show, idle);
    ctl->AddBehaviour(show, std::move(onExit));
    return ctl;
}

class StateExitTest : public PoolTest {
protected:
    std::shared_ptr<rb::AnimatorController> despawnSelf = ShowOnce(std::make_unique<VeskPoolObject::DestroyGameObject>());
    std::shared_ptr<rb::AnimatorController> despawnParent =
        ShowOnce(std::make_unique<VeskPoolObject::DestroyGameObjectParent>());
    // A label that animates itself.
    rb::Template label{"Label", [this](rb::Scene& s) {
                           auto* g = s.CreateObject("built");
                           g->AddComponent<rb::Animator>(despawnSelf);
                           return g;
                       }};
    // A bonus whose icon child animates the whole copy.
    rb::Template bonus{"Bonus", [this](rb::Scene& s) {
                           auto* g = s.CreateObject("built");
                           s.CreateObject("Icon", g)->AddComponent<rb::Animator>(despawnParent);
                           return g;
                       }};
};

TEST_F(StateExitTest, LeavingTheStateDespawnsThePlayerOrItsParent) {
    rb::GameObject* l = VeskPool::Spawn(&label);
    rb::GameObject* b = VeskPool::Spawn(&bonus);
    rb::GameObject* icon = b->FindChild("Icon");
    ASSERT_NE(icon, nullptr);
    for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);  // a third of a second: still showing
    EXPECT_TRUE(l->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(l->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(icon->activeSelf());  // the child itself is untouched, only its parent parked
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&label)->Despawned(), 1);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&bonus)->Despawned(), 1);
    EXPECT_EQ(VeskPool::Links.Size(), 0u);
    EXPECT_TRUE(logged.empty());
    // Reused copies play again from the start and hand themselves back again.
    EXPECT_EQ(VeskPool::Spawn(&label), l);
    for (int i = 0; i < 40; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_FALSE(l->activeSelf());
}

TEST_F(StateExitTest, InactivePlayerOrPlayerWithoutParentIsLeftAlone) {
    rb::GameObject* l = VeskPool::Spawn(&label);
    rb::GameObject* b = VeskPool::Spawn(&bonus);
    rb::GameObject* icon = b->FindChild("Icon");
    auto* labelAnimator = l->GetComponent<rb::Animator>();
    auto* iconAnimator = icon->GetComponent<rb::Animator>();
    VeskPoolObject::DestroyGameObject self;
    VeskPoolObject::DestroyGameObjectParent parent;

    // Switched off by hand while still out of the pool: nothing is handed back.
    l->SetActive(false);
    icon->SetActive(false);
    self.OnStateExit(*labelAnimator, labelAnimator->GetCurrentStateInfo());
    parent.OnStateExit(*iconAnimator, iconAnimator->GetCurrentStateInfo());
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&label)->Spawned(), 1);
    EXPECT_EQ(VeskPoolGameObject::FindPoolByTemplate(&bonus)->Spawned(), 1);
    EXPECT_TRUE(b->activeSelf());

    // An animated object at the scene root: the parent form has nothing to despawn and must not
    // despawn (or destroy) the object itself.
    rb::Ref<rb::GameObject> loose = scene.CreateObject("Loose");
    auto* looseAnimator = loose->AddComponent<rb::Animator>(despawnParent);
    parent.OnStateExit(*looseAnimator, looseAnimator->GetCurrentStateInfo());
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(loose);
    EXPECT_TRUE(loose->activeSelf());
    EXPECT_TRUE(logged.empty());
}

}  // namespace
