#include "economy/score_text_label.h"

#include "economy/extensions.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace rb::game {

// The "+$" prefix takes two of the four extra characters.
ScoreTextLabel::ScoreTextLabel() { _buffer.reserve(Extensions::kMaxThiusendLength + 4); }

void ScoreTextLabel::Awake() { _scale = {0, 0, 0}; }

Color ScoreTextLabel::Readable(Color c) {
    // Perceived brightness; a dark layer colour is lifted toward white until it reaches the floor,
    // keeping its hue (the rim around the glyphs does the rest).
    const float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    if (luma >= kMinBrightness) return c;
    const float t = (kMinBrightness - luma) / (1.0f - luma);
    return Color{c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

void ScoreTextLabel::ShowScore(int64_t score, Color color, float scale) {
    if (Text* text = ScoreText.Get()) {
        _buffer.assign("+$");
        Extensions::AppendThiusendString(_buffer, score);
        text->SetText(_buffer);
        text->SetColor(Readable(color));
    }
    if (Animator* animator = AnimatorScore.Get()) animator->SetTrigger("Show");
    _scale.x = scale;
    _scale.y = scale;
    gameObject().SetLocalScale(_scale);
}

}  // namespace rb::game
