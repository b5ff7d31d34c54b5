#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_parts.h"

namespace rb {

// The canvas walk keeps lists of each object's graphics (ui_parts.h).
Graphic::Graphic() { UiParts::Changed(); }
Graphic::~Graphic() { UiParts::Changed(); }

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    const Color before = color_;
    color_ = c;
    ColorChanged(before);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace rb
