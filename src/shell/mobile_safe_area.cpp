/*
 * Shifts and resizes an interface element once, at Awake. A safe area that is merely smaller than
 * the screen, with x and y both 0, changes nothing.
 */
#include "shell/mobile_safe_area.h"

#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/rect_transform.h"

namespace rb::game {

void MobileSafeArea::Awake() {
    const Screen::SafeArea safe = Screen::safeArea();
    if (!(safe.x > 0 || safe.y > 0)) return;
    GameObject& g = gameObject();
    g.SetLocalPosition(g.localPosition() + Vec3{SaveAreaHorizontal, SaveAreaVetical, 0});
    // Looked up after the move, so an object without a RectTransform is still shifted.
    RectTransform* rect = g.GetComponent<RectTransform>();
    if (!rect) return;
    if (SizeOffsetBottom > 0) rect->SetOffsetMin({rect->offsetMin().x, SizeOffsetBottom});
    if (SizeOffsetTop > 0) rect->SetOffsetMax({rect->offsetMax().x, SizeOffsetTop});
}

}  // namespace rb::game
