#include "pool/destroy_game_object.h"

#include "pool/vesk_pool.h"

namespace VeskPoolObject {

void DestroyGameObject::OnStateExit(rb::Animator& animator, const rb::AnimatorStateInfo& /*state*/) {
    rb::GameObject& player = animator.gameObject();
    if (player.activeSelf()) VeskPool::Despawn(&player);
}

void DestroyGameObjectParent::OnStateExit(rb::Animator& animator, const rb::AnimatorStateInfo& /*state*/) {
    rb::GameObject& player = animator.gameObject();
    // Without a parent there is nothing to hand back, and no warning either: the component form
    // of Despawn ignores an empty argument silently.
    if (!player.activeSelf()) return;
    if (rb::GameObject* parent = player.parent()) VeskPool::Despawn(parent);
}

}  // namespace VeskPoolObject
