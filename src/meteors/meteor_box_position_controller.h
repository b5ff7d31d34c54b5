#pragma once
// MeteorBoxPositionController: fits the meteor box (a vertically laid-out group) to tall
// screens, once when it wakes. With `a` the main camera's aspect (width / height),
// t = (a - 0.5631561) / -0.10133344 clamped to 0..1 (0 at 16:9 and wider, 1 at 0.4618227 and
// narrower): the box moves up by 76 t and its rows spread by a spacing of 20 t.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/ui/layout_group.h"

namespace rb::game {

class MeteorBoxPositionController : public Component {
public:
    Ref<VerticalLayoutGroup> LayoutPos;

    // The stretch for an aspect ratio (exposed for tests).
    static float Stretch(float aspect);

    void Awake() override;
};

}  // namespace rb::game
