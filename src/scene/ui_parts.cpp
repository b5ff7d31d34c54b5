/*
 * Builds labels, tinted images and switch pictures in code, each on a new rectangle under the
 * given parent, and hands back the component for the caller to place or fill.
 */
#include "scene/ui_parts.h"

#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shell/switch_look.h"

namespace rb::game {

// The floor comes from the font size set at this moment, rounded to the nearest whole number: 25
// gives 12.5 + 0.5, so 13. A later size change needs another call.
void FitInBox(Text& text) {
    text.SetBestFit(true, static_cast<int>(static_cast<float>(text.fontSize()) * kSmallestTextShare + 0.5f));
}

Text* AddText(Scene& scene, const char* name, GameObject* parent, int fontSize, FontStyle style) {
    RectTransform* rt = RectTransform::Create(scene, name, parent);
    auto* text = rt->gameObject().AddComponent<Text>();
    text->SetFontSize(fontSize);
    text->SetFontStyle(style);
    text->SetWrap(false);
    text->SetRichText(false);
    text->SetRaycastTarget(false);
    // Comes after SetFontSize, since the smallest size is worked out from it.
    FitInBox(*text);
    return text;
}

Image* AddSwitchPicture(Scene& scene, const char* name, GameObject* parent, Vec2 size) {
    Image* track = AddImage(scene, name, parent, kSwitchOffPicture, Color::White());
    track->rectTransform()->SetSizeDelta(size);
    // Leaves 8 units of track above and below the knob.
    const float knobSize = size.y - 16;
    Image* knob = AddImage(scene, "Knob", &track->gameObject(), "switch_knob", Color::Hex(0xF8F9F9));
    knob->SetRaycastTarget(false);
    knob->rectTransform()->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {knobSize, knobSize});
    auto* look = track->gameObject().AddComponent<SwitchLook>();
    look->Track = track;
    look->Knob = knob->rectTransform();
    look->OnPicture = Sprites::Id(kSwitchOnPicture);
    // How far the knob's centre moves from the middle, keeping the same 8 units at the ends: a 160
    // x 80 track has a 64 knob and a travel of 48 - 8 = 40.
    look->Travel = (size.x - knobSize) * 0.5f - 8;
    return track;
}

Image* AddImage(Scene& scene, const char* name, GameObject* parent, const char* sprite, Color color) {
    RectTransform* rt = RectTransform::Create(scene, name, parent);
    auto* image = rt->gameObject().AddComponent<Image>();
    image->SetSprite(Sprites::Id(sprite));
    image->SetColor(color);
    return image;
}

}  // namespace rb::game
