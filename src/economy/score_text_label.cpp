/*
 * Rewrites one kept string and scale on every ShowScore call; an empty text or animator reference
 * skips just that part, and the scale is still applied.
 */
#include "economy/score_text_label.h"

#include "economy/extensions.h"
#include "platform/core/game_object.h"
#include "platform/render/animator.h"
#include "platform/ui/text.h"

namespace rb::game {

// The "+$" prefix takes two of the four extra characters.
ScoreTextLabel::ScoreTextLabel() { _buffer.reserve(Extensions::kMaxThiusendLength + 4); }

void ScoreTextLabel::Awake() { _scale = {0, 0, 0}; }

void ScoreTextLabel::ShowScore(int64_t score, Color color, float scale) {
    if (Text* text = ScoreText.Get()) {
        _buffer.assign("+$");
        Extensions::AppendThiusendString(_buffer, score);
        text->SetText(_buffer);
        text->SetColor(color);
    }
    if (Animator* animator = AnimatorScore.Get()) animator->SetTrigger("Show");
    _scale.x = scale;
    _scale.y = scale;
    gameObject().SetLocalScale(_scale);
}

}  // namespace rb::game
