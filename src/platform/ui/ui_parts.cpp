/*
 * Sorts an object's components into the four kinds the canvas walk reads, and keeps those in a
 * fixed array stamped with the version it was built at.
 */
#include "platform/ui/ui_parts.h"

#include "platform/core/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace rb {

// On false, kind is left unwritten.
bool UiParts::KindOf(Component* c, Kind& kind) {
    // The final classes by their class key first; only Graphic has subclasses to test for.
    if (c->As<RectTransform>()) kind = Kind::Rect;
    else if (c->As<CanvasGroup>()) kind = Kind::Group;
    else if (c->As<RectMask2D>()) kind = Kind::Mask;
    else if (dynamic_cast<Graphic*>(c)) kind = Kind::Graphic;
    else return false;
    return true;
}

void UiParts::Collect(const GameObject& g) {
    // Old pointers beyond count are not cleared, so read only below count.
    count = 0;
    complete = true;
    for (auto& c : g.components()) {
        Kind k;
        if (!KindOf(c.get(), k)) continue;
        // A ninth part ends the scan, leaving the first eight listed.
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
