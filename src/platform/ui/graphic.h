#pragma once
// Graphic: the base of what a canvas draws (Image, Text). Plain data the window backend reads:
// a colour, a tint set by the widget that owns it (pressed or disabled look), and whether it
// catches pointer rays.
//
// The colour drawn is color * tint, with alpha further multiplied by the fade groups above (see
// CanvasGroup and ui_walk.h). A graphic at zero drawn alpha is not drawn but still catches rays,
// as an invisible panel does on a phone; fade groups decide about rays (blocksRaycasts).
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace rb {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    enum class Kind : uint8_t { Image, Text };
    virtual Kind kind() const = 0;

    Color color() const { return color_; }
    void SetColor(Color c);
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
    // Set by the owning Selectable's colour transition; multiplies the colour.
    Color tint() const { return tint_; }
    void SetTint(Color t) { tint_ = t; }
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

protected:
    // The colour changed from `before` (Text re-renders only when the glyph colour changes).
    virtual void ColorChanged(Color /*before*/) {}

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace rb
