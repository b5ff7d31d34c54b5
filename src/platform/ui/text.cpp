/*
 * Keeps a label's string and style, and derives its plain text and style runs on demand. A setter
 * that changes a value raises version_; nothing is parsed then. plainText() and runs() go through
 * Parse, which works only when parsedVersion_ lags behind, so several changes between two reads
 * cost one parse.
 */
#include "platform/ui/text.h"

namespace rb {

Text::Text() {
    ReserveText(kRoomUpFront);
    runs_.reserve(kRunsUpFront);
}

void Text::ReserveText(std::size_t bytes) {
    text_.reserve(bytes);
    plain_.reserve(bytes);
}

void Text::SetText(std::string_view s) {
    if (s == text_) return;
    text_.assign(s);
    Bump();
}

void Text::SetFontSize(int px) {
    // Clamped before the comparison, so passing 0 to a label already at size 1 leaves the version
    // alone.
    if (px < 1) px = 1;
    if (px == fontSize_) return;
    fontSize_ = px;
    Bump();
}

void Text::SetFontStyle(FontStyle s) {
    if (s == fontStyle_) return;
    fontStyle_ = s;
    Bump();
}

void Text::SetAlignment(TextAnchor a) {
    if (a == alignment_) return;
    alignment_ = a;
    Bump();
}

void Text::SetRichText(bool on) {
    if (on == richText_) return;
    richText_ = on;
    Bump();
}

void Text::SetWrap(bool on) {
    if (on == wrap_) return;
    wrap_ = on;
    Bump();
}

void Text::SetLineSpacing(float s) {
    if (s == lineSpacing_) return;
    lineSpacing_ = s;
    Bump();
}

void Text::SetBestFit(bool on, int minSize) {
    if (minSize < 1) minSize = 1;
    if (on == bestFit_ && minSize == minFontSize_) return;
    bestFit_ = on;
    minFontSize_ = minSize;
    Bump();
}

void Text::ColorChanged(Color before) {
    // Relies on color() already returning the new colour when this is called.
    const Color now = color();
    if (now.r != before.r || now.g != before.g || now.b != before.b) Bump();
}

void Text::Parse() const {
    // parsedVersion_ starts at 0 and version_ at 1, so the first read always parses.
    if (parsedVersion_ == version_) return;
    parsedVersion_ = version_;
    if (richText_) {
        ParseRichText(text_, plain_, runs_);
        return;
    }
    plain_.assign(text_);
    runs_.clear();
    // Empty text yields no run, as with markup; "abc" yields one with begin 0 and length 3.
    if (!plain_.empty()) {
        TextRun whole;
        whole.length = static_cast<uint32_t>(plain_.size());
        runs_.push_back(whole);
    }
}

const std::string& Text::plainText() const {
    Parse();
    return plain_;
}

const std::vector<TextRun>& Text::runs() const {
    Parse();
    return runs_;
}

}  // namespace rb
