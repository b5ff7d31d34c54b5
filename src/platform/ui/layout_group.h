#pragma once
// HorizontalLayoutGroup / VerticalLayoutGroup: place the active children (with a RectTransform)
// of their object in a row or a column, in child order, inside the padding, with `spacing`
// between them. Children keep their own sizes unless the group controls them:
//   childControlWidth/Height + childForceExpand: children share the free length along the row
//                      equally (main axis) or fill the inner height/width (cross axis);
//   childAlignment:    where the row sits inside the group when it is shorter (TextAnchor).
// fitContent: the group's own rectangle grows or shrinks along the main axis to hold the row
// exactly (what a scroll view's content needs), keeping its pivot's position.
//
// The group takes over its children's anchors (top-left) and positions. It re-lays itself out in
// LateUpdate when something it depends on changed (children switched on or off, their sizes, its
// own size), found by a signature over its direct children; Rebuild() does it at once. The
// signature is only worked out again when a rectangle or the tree changed somewhere or one of the
// children was switched on or off, which most frames nothing does.
#include <cstddef>
#include <cstdint>

#include "platform/core/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/text.h"

namespace rb {

class LayoutGroup : public Component {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset p) { padding_ = p; dirty_ = true; }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; dirty_ = true; }
    TextAnchor childAlignment() const { return alignment_; }
    void SetChildAlignment(TextAnchor a) { alignment_ = a; dirty_ = true; }
    void SetChildControlSize(bool width, bool height) { controlW_ = width; controlH_ = height; dirty_ = true; }
    void SetChildForceExpand(bool width, bool height) { expandW_ = width; expandH_ = height; dirty_ = true; }
    bool fitContent() const { return fit_; }
    void SetFitContent(bool on) { fit_ = on; dirty_ = true; }

    // Lays the children out now.
    void Rebuild();

    void OnEnable() override { Rebuild(); }
    void LateUpdate() override;

protected:
    explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

private:
    uint64_t Signature() const;
    // What the signature reads besides the children's activeSelf flags is covered by the
    // rectangle and tree versions; the flags themselves are packed here (up to 64 children;
    // a longer row always works the signature out).
    struct Stamp {
        uint64_t layout = 0, tree = 0, active = 0;
        std::size_t children = 0;
        bool operator==(const Stamp&) const = default;
    };
    Stamp StampNow() const;

    bool horizontal_;
    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool controlW_ = false, controlH_ = false;
    bool expandW_ = false, expandH_ = false;
    bool fit_ = false;
    bool dirty_ = true;
    uint64_t signature_ = 0;
    Stamp stamp_;
};

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(true) {}
};

class VerticalLayoutGroup final : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace rb
