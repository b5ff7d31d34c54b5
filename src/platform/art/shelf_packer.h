#pragma once
// ShelfPacker: places rectangles in a fixed-size sheet, row by row (shelves of the tallest item
// so far). Good enough for a few dozen pictures or a few thousand glyphs of similar heights, and
// it never allocates. Reset() empties the sheet.
namespace rb::sdl {

class ShelfPacker {
public:
    ShelfPacker(int width, int height, int padding) : width_(width), height_(height), padding_(padding) {}

    // Finds room for w x h (padding added around it); false when the sheet is full.
    bool Insert(int w, int h, int& x, int& y) {
        const int pw = w + 2 * padding_, ph = h + 2 * padding_;
        if (pw > width_) return false;
        if (cursorX_ + pw > width_) {  // next shelf
            shelfY_ += shelfHeight_;
            cursorX_ = 0;
            shelfHeight_ = 0;
        }
        if (shelfY_ + ph > height_) return false;
        x = cursorX_ + padding_;
        y = shelfY_ + padding_;
        cursorX_ += pw;
        if (ph > shelfHeight_) shelfHeight_ = ph;
        return true;
    }
    void Reset() { cursorX_ = shelfY_ = shelfHeight_ = 0; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_, padding_;
    int cursorX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace rb::sdl
