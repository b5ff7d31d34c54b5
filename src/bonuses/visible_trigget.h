#pragma once
// VisibleTrigget: sits on an object with a renderer and forwards that renderer's visibility to a
// bonus or a meteor whose own object has no renderer of its own (or not the one that counts):
// becoming invisible calls the bonus's handler first, then the meteor's; becoming visible
// likewise. Either reference may be empty.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace rb::game {

class BonusClass;
class MeteorController;

class VisibleTrigget : public Component {
public:
    Ref<BonusClass> ToTrigger;
    Ref<MeteorController> ToTriggerMeteor;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};

}  // namespace rb::game
