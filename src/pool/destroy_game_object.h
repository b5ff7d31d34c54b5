#pragma once
// Animation-state behaviours that hand a copy back to its pool when an animation state is left
// (attach them to a state with AnimatorController::AddBehaviour). One behaviour object serves
// every animator playing the controller; both are stateless.
//
//   DestroyGameObject        despawns the object that plays the animation.
//   DestroyGameObjectParent  despawns that object's parent (a child plays the animation of the
//                            whole copy); an object without a parent is left alone.
//
// Both do nothing while the playing object is itself switched off.
#include "platform/render/animator.h"
#include "platform/render/animator_controller.h"

namespace VeskPoolObject {

class DestroyGameObject : public rb::StateMachineBehaviour {
public:
    void OnStateExit(rb::Animator& animator, const rb::AnimatorStateInfo& state) override;
};

class DestroyGameObjectParent : public rb::StateMachineBehaviour {
public:
    void OnStateExit(rb::Animator& animator, const rb::AnimatorStateInfo& state) override;
};

}  // namespace VeskPoolObject
