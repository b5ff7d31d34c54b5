#pragma once
// Text: a label. The backend renders it with its font into a texture and keeps that texture
// until version() changes, so everything that changes the glyph image bumps the version: the
// string, font size, style, alignment, wrapping, best fit, the rich-text switch and the colour's RGB. A
// change of alpha alone does not: the backend applies alpha when it draws (fades cost nothing).
// Setting a value equal to the current one changes nothing.
//
// The text is laid out in the RectTransform's rectangle (the backend wraps at its width when
// wrap is on, and may cache by (version, width)).
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rich_text.h"

namespace rb {

enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle : uint8_t { Normal, Bold, Italic, BoldItalic };

class Text final : public Graphic {
public:
    // Room every label has from the start: an amount with its thousands spaces and a prefix, a
    // short caption. A longer text allocates once, when it is first set.
    static constexpr std::size_t kRoomUpFront = 48;
    static constexpr std::size_t kRunsUpFront = 4;

    Text();
    Kind kind() const override { return Kind::Text; }

    const std::string& text() const { return text_; }
    void SetText(std::string_view s);
    // Room for a text of `bytes` (and its parsed form) without growing when it is set.
    void ReserveText(std::size_t bytes);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int px);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    bool richText() const { return richText_; }
    void SetRichText(bool on);
    bool wrap() const { return wrap_; }
    void SetWrap(bool on);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    // Best fit: a text too big for its rectangle is drawn smaller, down to `minSize`, and wraps
    // at that size when even that is too big (the backend measures it; see text_layout.h).
    bool bestFit() const { return bestFit_; }
    int minFontSize() const { return minFontSize_; }
    void SetBestFit(bool on, int minSize);
    // A rim of `color` around every glyph, `width` local units wide (0: none), so the text reads
    // on any background. Drawing only: the layout stays.
    Color outlineColor() const { return outlineColor_; }
    float outlineWidth() const { return outlineWidth_; }
    void SetOutline(Color color, float width) {
        outlineColor_ = color;
        outlineWidth_ = width > 0 ? width : 0;
    }

    // Changes whenever the rendered glyphs would differ (see above). Starts at 1.
    uint32_t version() const { return version_; }

    // The text without markup, and its runs of one style (one run for plain text). Parsed lazily
    // once per version; the buffers are reused, so only a longer text than ever before allocates.
    const std::string& plainText() const;
    const std::vector<TextRun>& runs() const;

private:
    void ColorChanged(Color before) override;
    void Bump() { ++version_; }
    void Parse() const;

    std::string text_;
    int fontSize_ = 40;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::MiddleCenter;
    bool richText_ = true;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    Color outlineColor_{0, 0, 0, 1};
    float outlineWidth_ = 0;
    int minFontSize_ = 0;
    uint32_t version_ = 1;

    mutable uint32_t parsedVersion_ = 0;
    mutable std::string plain_;
    mutable std::vector<TextRun> runs_;
};

}  // namespace rb
