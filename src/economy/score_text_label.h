#pragma once
// ScoreTextLabel: the floating "+$" label on the money label template. ShowScore fills it in
// and sets off its pop-up; the template's animation hands the copy back to the pool when the
// pop-up state ends, so nothing here despawns it.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {
class Animator;
class Text;
}  // namespace rb

namespace rb::game {

class ScoreTextLabel : public Component {
public:
    ScoreTextLabel();

    // Set by the template's builder.
    Ref<Text> ScoreText;
    Ref<Animator> AnimatorScore;

    // The brightness every pop-up has at least (0..1, as seen by the eye).
    static constexpr float kMinBrightness = 0.62f;
    // `color` brightened to kMinBrightness if it is darker, its hue kept.
    static Color Readable(Color color);

    // "+$" and the formatted score in `color` (made Readable), the pop-up started, the label scaled to `scale`
    // in x and y (z stays 0, as the label is flat).
    void ShowScore(int64_t score, Color color, float scale);

    void Awake() override;

private:
    Vec3 _scale{};
    std::string _buffer;  // kept with the pooled copy, so showing a score does not allocate
};

}  // namespace rb::game
