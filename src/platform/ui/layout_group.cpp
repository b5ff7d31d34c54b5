/*
 * Lays out a group's active children in a row or column inside its padded rectangle, and does so
 * again only after a relevant change. LateUpdate tries the cheap test first, a stamp of version
 * counters and active bits, then a hash of sizes and children, and calls Rebuild only if both
 * differ or the group is dirty. Rebuild measures the children, may resize the group to fit them,
 * places them, and takes both records last so that its own writes do not count as a change.
 */
#include "platform/ui/layout_group.h"

#include <cstring>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace rb {
namespace {

// Fraction of the free length that goes before the row, along x and along y (from the top).
float AlignX(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return 0.5f;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}
float AlignYFromTop(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return 0.5f;
        case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return 1;
        default: return 0;
    }
}

// The multiply after each xor makes the hash depend on order, so swapping two children of
// different size normally changes it.
void Mix(uint64_t& h, uint64_t v) {
    h ^= v;
    h *= 1099511628211ull;
}
void MixFloat(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, bits);
}

}  // namespace

uint64_t LayoutGroup::Signature() const {
    uint64_t h = 14695981039346656037ull;
    if (const auto* self = gameObject().GetComponent<RectTransform>()) {
        const Vec2 s = self->size();
        MixFloat(h, s.x);
        MixFloat(h, s.y);
    }
    for (const GameObject* ch : gameObject().children()) {
        Mix(h, ch->GetHandle().index);
        Mix(h, ch->activeSelf() ? 1 : 2);
        if (const auto* rt = ch->GetComponent<RectTransform>()) {
            const Vec2 s = rt->size();
            MixFloat(h, s.x);
            MixFloat(h, s.y);
        }
    }
    return h;
}

LayoutGroup::Stamp LayoutGroup::StampNow() const {
    Stamp s{RectTransform::layoutVersion(), GameObject::hierarchyVersion(), 0, gameObject().childCount()};
    // The mask has one bit per child, and a shift by 64 or more would be undefined.
    if (s.children > 64) return Stamp{};  // matches no stamp taken while the fast path applies
    const auto& kids = gameObject().children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (kids[i]->activeSelf()) s.active |= uint64_t{1} << i;
    return s;
}

void LayoutGroup::LateUpdate() {
    if (!dirty_) {
        const Stamp now = StampNow();
        if (now.layout != 0 && now == stamp_) return;
        // The counters moved but nothing this group hashes did, so the new stamp is kept and the
        // next quiet frame stops at the cheap test.
        if (Signature() == signature_) {
            stamp_ = now;
            return;
        }
    }
    Rebuild();
}

void LayoutGroup::Rebuild() {
    dirty_ = false;
    auto* self = gameObject().GetComponent<RectTransform>();
    if (!self) return;
    const auto& kids = gameObject().children();
    const int axis = horizontal_ ? 0 : 1;
    const bool controlMain = horizontal_ ? controlW_ : controlH_;
    const bool expandMain = horizontal_ ? expandW_ : expandH_;
    const bool controlCross = horizontal_ ? controlH_ : controlW_;
    const bool expandCross = horizontal_ ? expandH_ : expandW_;
    const float padMain = horizontal_ ? padding_.horizontal() : padding_.vertical();

    int n = 0;
    float total = 0;
    for (const GameObject* ch : kids)
        if (ch->activeSelf())
            if (const auto* rt = ch->GetComponent<RectTransform>()) {
                ++n;
                total += axis == 0 ? rt->size().x : rt->size().y;
            }
    if (n > 0) total += spacing_ * static_cast<float>(n - 1);

    Rect r = self->rect();
    // Measured before any fitting. For a width of 340, padding of 20, spacing of 10 and three
    // children, each shared length is (320 - 20) / 3 = 100.
    const float innerMainBefore = (axis == 0 ? r.width : r.height) - padMain;
    // Shared lengths when the group stretches its children along the row.
    const float shared = n > 0 ? (innerMainBefore - spacing_ * static_cast<float>(n - 1)) / static_cast<float>(n) : 0;
    // Stretched children and their gaps fill the inner length exactly, so no free length is left
    // to align and fitting is skipped below.
    if (controlMain && expandMain) total = innerMainBefore;
    if (fit_ && !(controlMain && expandMain)) {
        self->SetSizeWithCurrentAnchors(horizontal_ ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                        total + padMain);
        // The resize changed the rectangle, so it is read again before edges are taken from it.
        r = self->rect();
    }
    const float innerW = r.width - padding_.horizontal();
    const float innerH = r.height - padding_.vertical();
    const float left = r.x + padding_.left;
    const float top = r.yMax() - padding_.top;
    const float innerMain = axis == 0 ? innerW : innerH;
    // An inner length of 300 with a total of 200 starts a centred row at 50. If the children are
    // too long the value is negative, and a centred row sticks out equally at both ends.
    float cursor = (innerMain - total) * (axis == 0 ? AlignX(alignment_) : AlignYFromTop(alignment_));

    for (GameObject* ch : kids) {
        if (!ch->activeSelf()) continue;
        auto* rt = ch->GetComponent<RectTransform>();
        if (!rt) continue;
        Vec2 s = rt->size();
        if (controlMain && expandMain) (axis == 0 ? s.x : s.y) = shared;
        if (controlCross && expandCross) (axis == 0 ? s.y : s.x) = axis == 0 ? innerH : innerW;
        // With both anchors on one point, the size delta set next is the size itself.
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetSizeDelta(s);
        float x, yTop;
        if (axis == 0) {
            x = left + cursor;
            yTop = top - (innerH - s.y) * AlignYFromTop(alignment_);
            cursor += s.x + spacing_;
        } else {
            x = left + (innerW - s.x) * AlignX(alignment_);
            yTop = top - cursor;
            cursor += s.y + spacing_;
        }
        const Vec2 p = rt->pivot();
        const Vec3 lp = ch->localPosition();
        // The position is that of the pivot, not of a corner: a child 100 wide with its left edge
        // at 10 and pivot 0.5 goes to x = 60. Height is measured down from yTop, hence 1 - p.y.
        const Vec3 want{x + p.x * s.x, yTop - (1 - p.y) * s.y, lp.z};
        if (!(want == lp)) ch->SetLocalPosition(want);
    }
    // Must follow the loop, since the hash covers the child sizes it has just set.
    signature_ = Signature();
    stamp_ = StampNow();
}

}  // namespace rb
