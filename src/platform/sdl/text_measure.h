#pragma once
// TextMeasure: lays a label out with the real fonts exactly as the window draws it, without a
// window (an offscreen glyph atlas), and says how it came out: whether it fits its rectangle,
// the size best fit chose, the block's size and the ink's bounds. For tools and tests that check
// texts against their boxes; the header needs no SDL.
#include <memory>
#include <string>

#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace rb {
class Text;
}

namespace rb::sdl {

struct TextMeasurement {
    bool fits = true;          // inside its rectangle, every word whole
    float fontSize = 0;        // the size it was laid out at (canvas units)
    Vec2 block;                // the laid-out block, canvas units
    bool hasInk = false;
    Rect ink;                  // the glyphs' bounds in the label's local units
    int lines = 0;
};

class TextMeasure {
public:
    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // Opens the fonts (the system's, as the window uses). False with the reason in error().
    bool Init();
    const std::string& error() const;

    // `text` laid out in `box` (its local units) at `pixelsPerUnit` output pixels per unit.
    TextMeasurement Measure(const Text& text, const Rect& box, float pixelsPerUnit);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rb::sdl
