/*
 * Turns anchors, pivot and size delta into a local position and a size, and keeps the children in
 * step when these change. The setters note the old size or pivot, change the fields, bump the
 * shared version so cached sizes go stale, then notify the children, which shift themselves and
 * pass the change down. The canvas and screen queries map the resulting rectangle through a cached
 * canvas lookup.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"

namespace rb {

RectTransform::RectTransform() {
    RectsChanged();
    UiParts::Changed();
}
// The bump makes each child look its parent up again before using cachedParent_, which may point
// at this rectangle.
RectTransform::~RectTransform() {
    RectsChanged();
    UiParts::Changed();
}

RectTransform* RectTransform::Create(Scene& scene, std::string_view name, GameObject* parent) {
    GameObject* g = scene.CreateObject(name, parent);
    return g->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Asking the parent for its size refreshes the parent first, so one call may climb to the topmost
// rectangle.
void RectTransform::Recompute() const {
    const uint64_t tree = GameObject::hierarchyVersion();
    cachedParent_ = parentRect();
    cachedSize_ = SizeFor(cachedParent_ ? cachedParent_->size() : Vec2{});
    cachedRects_ = rectsVersion_;
    cachedTree_ = tree;
}

Vec2 RectTransform::parentSize() const {
    Refresh();
    return cachedParent_ ? cachedParent_->size() : Vec2{};
}

Vec2 RectTransform::parentPivot() const {
    Refresh();
    return cachedParent_ ? cachedParent_->pivot_ : Vec2{};
}

// The point, in the parent's local units, that anchoredPosition is measured from. For a parent 200
// wide with pivot 0.5, anchors 0 to 1 and own pivot 0.25, x is 200 * 0.25 - 0.5 * 200 = -50.
Vec2 RectTransform::AnchorReference(Vec2 ps, Vec2 pp) const {
    const Vec2 anchorAtPivot = anchorMin_ + Scale(anchorMax_ - anchorMin_, pivot_);
    return Scale(ps, anchorAtPivot) - Scale(pp, ps);
}

Vec2 RectTransform::anchoredPosition() const {
    return gameObject().localPosition().xy() - AnchorReference(parentSize(), parentPivot());
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    const Vec3 lp = gameObject().localPosition();
    const Vec2 target = AnchorReference(parentSize(), parentPivot()) + p;
    if (target.x != lp.x || target.y != lp.y) gameObject().SetLocalPosition({target.x, target.y, lp.z});
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // Read before the fields change, since position and size are both worked out from the anchors.
    const Vec2 ap = anchoredPosition();
    const Vec2 oldSize = size();
    anchorMin_ = min;
    anchorMax_ = max;
    // Without this bump size() would return the cached old size and NotifyChildren would see no
    // change.
    RectsChanged();
    SetAnchoredPosition(ap);
    NotifyChildren(oldSize, pivot_);
}

void RectTransform::SetPivot(Vec2 p) {
    if (p == pivot_) return;
    const Vec2 ap = anchoredPosition();
    const Vec2 oldPivot = pivot_;
    pivot_ = p;
    RectsChanged();
    SetAnchoredPosition(ap);
    NotifyChildren(size(), oldPivot);
}

void RectTransform::SetSizeDelta(Vec2 s) {
    if (s == sizeDelta_) return;
    const Vec2 oldSize = size();
    sizeDelta_ = s;
    RectsChanged();
    NotifyChildren(oldSize, pivot_);
}

// Moves the left and bottom edges and leaves the other two in place. With pivot 0.5, sizeDelta 100
// and position 0, offsetMin is -50; setting -30 gives offset 20, sizeDelta 80 and position 10, so
// offsetMax stays 50.
void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - offsetMin();
    const Vec2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ - offset);
    SetAnchoredPosition(ap + Scale(offset, Vec2{1, 1} - pivot_));
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    const Vec2 ap = anchoredPosition();
    SetSizeDelta(sizeDelta_ + offset);
    SetAnchoredPosition(ap + Scale(offset, pivot_));
}

// The anchors' share of the parent is taken off first: in a parent 400 wide with anchors 0.25 to
// 0.75, a width of 250 needs a sizeDelta of 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float s) {
    const Vec2 ps = parentSize();
    Vec2 d = sizeDelta_;
    if (axis == Axis::Horizontal) d.x = s - ps.x * (anchorMax_.x - anchorMin_.x);
    else d.y = s - ps.y * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(d);
}

void RectTransform::Place(Vec2 anchor, Vec2 pivot, Vec2 anchoredPosition, Vec2 s) {
    SetAnchors(anchor, anchor);
    SetPivot(pivot);
    SetSizeDelta(s);
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Stretch(Vec2 minMargin, Vec2 maxMargin) {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin(minMargin);
    SetOffsetMax(-maxMargin);
}

// The parent already has its new size here, so the old one must be passed in. If it grows from 200
// to 300 wide with pivot 0.5, the reference of a child anchored at x = 1 goes from 100 to 150 and
// the child moves by 50.
void RectTransform::ParentChanged(Vec2 oldParentSize, Vec2 oldParentPivot) {
    const Vec2 oldSize = SizeFor(oldParentSize);
    const Vec2 oldRef = AnchorReference(oldParentSize, oldParentPivot);
    const Vec2 newRef = AnchorReference(parentSize(), parentPivot());
    if (!(oldRef == newRef)) {
        const Vec3 lp = gameObject().localPosition();
        gameObject().SetLocalPosition({lp.x + newRef.x - oldRef.x, lp.y + newRef.y - oldRef.y, lp.z});
    }
    NotifyChildren(oldSize, pivot_);
}

void RectTransform::NotifyChildren(Vec2 oldSize, Vec2 oldPivot) {
    // Ends the recursion: a child with point anchors keeps its size, so its own children are left
    // alone.
    if (oldSize == size() && oldPivot == pivot_) return;
    const auto& kids = gameObject().children();
    for (std::size_t i = 0; i < kids.size(); ++i)
        if (RectTransform* c = kids[i]->GetComponent<RectTransform>()) c->ParentChanged(oldSize, oldPivot);
}

// ---------------------------------------------------------------- canvas and screen

void RectTransform::RefreshCanvas() const {
    const uint64_t tree = GameObject::hierarchyVersion();
    if (canvasVersion_ == Canvas::version() && canvasTree_ == tree) return;
    cachedCanvas_ = gameObject().GetComponentInParent<Canvas>();
    cachedRoot_ = cachedCanvas_ ? cachedCanvas_->rootCanvas() : nullptr;
    canvasVersion_ = Canvas::version();
    canvasTree_ = tree;
}

Canvas* RectTransform::canvas() const {
    RefreshCanvas();
    return cachedCanvas_;
}

Canvas* RectTransform::rootCanvas() const {
    RefreshCanvas();
    return cachedRoot_;
}

Rect RectTransform::RectInCanvas() const {
    Canvas* root = rootCanvas();
    const Affine2 toCanvas =
        root ? root->gameObject().WorldToLocal() * gameObject().LocalToWorld() : Affine2{};
    return Rect::Bounds(toCanvas, rect());
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const Affine2 m = gameObject().LocalToWorld();
    const Rect r = rect();
    out[0] = m.Apply(r.min());
    out[1] = m.Apply(Vec2{r.x, r.yMax()});
    out[2] = m.Apply(r.max());
    out[3] = m.Apply(Vec2{r.xMax(), r.y});
}

Affine2 RectTransform::LocalToScreen() const {
    Canvas* root = rootCanvas();
    if (!root) return gameObject().LocalToWorld();
    return root->WorldToScreen() * gameObject().LocalToWorld();
}

// A rotated rectangle gets its enclosing box here, while ContainsScreenPoint tests the exact shape
// in local units.
Rect RectTransform::ScreenRect() const {
    const Affine2 m = LocalToScreen();
    const Rect r = rect();
    const Vec2 corners[4] = {r.min(), {r.x, r.yMax()}, r.max(), {r.xMax(), r.y}};
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : corners) {
        const Vec3 q = m.Apply(p);
        lo = {std::min(lo.x, q.x), std::min(lo.y, q.y)};
        hi = {std::max(hi.x, q.x), std::max(hi.y, q.y)};
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const {
    const Affine2 m = LocalToScreen();
    // A zero determinant has no inverse; local is then left untouched, so callers must check the
    // result first.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-20f) return false;  // collapsed (scale 0)
    local = m.Inverse().Apply(screen).xy();
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

}  // namespace rb
