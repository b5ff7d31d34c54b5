#include "platform/ui/ui_parts.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace rb {

bool UiParts::KindOf(Component* c, Kind& kind) {
    if (dynamic_cast<RectTransform*>(c)) kind = Kind::Rect;
    else if (dynamic_cast<Graphic*>(c)) kind = Kind::Graphic;
    else if (dynamic_cast<CanvasGroup*>(c)) kind = Kind::Group;
    else if (dynamic_cast<RectMask2D*>(c)) kind = Kind::Mask;
    else return false;
    return true;
}

void UiParts::Collect(const GameObject& g) {
    count = 0;
    complete = true;
    for (auto& c : g.components()) {
        Kind k;
        if (!KindOf(c.get(), k)) continue;
        if (count == kMax) {
            complete = false;
            break;
        }
        part[count] = c.get();
        kind[count] = k;
        ++count;
    }
    stamp = version_;
}

}  // namespace rb
