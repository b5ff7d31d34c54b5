#include "platform/ui/graphic.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace rb {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    const Color before = color_;
    color_ = c;
    ColorChanged(before);
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }
Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

}  // namespace rb
