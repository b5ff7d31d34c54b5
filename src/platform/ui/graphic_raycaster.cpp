#include "platform/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_walk.h"

namespace rb {
namespace {

struct HitCollector final : UiVisitor {
    Vec2 point;
    Canvas* canvas = nullptr;
    std::vector<RaycastResult>* out = nullptr;

    void Visit(const UiNode& n) override {
        if (!n.graphic->raycastTarget() || !n.blocksRaycasts) return;
        if (n.clipped && !n.clip.Contains(point)) return;
        const Affine2& m = n.localToScreen;
        if (std::fabs(m.a * m.d - m.b * m.c) < 1e-20f) return;  // scaled to nothing
        const Vec2 local = m.Inverse().Apply(point).xy();
        if (!n.rect.Contains(local)) return;
        RaycastResult r;
        r.gameObject = n.object;
        r.graphic = n.graphic;
        r.canvas = canvas;
        r.depth = n.depth;
        r.sortingOrder = canvas->sortingOrder();
        r.screenPosition = point;
        out->push_back(r);
    }

    // A point outside a mask is outside every clip below it: those are the mask's rectangle cut
    // down (Rect::Intersect), whose low edges are exact and whose high edges can only grow by a
    // rounding. Well past the high edges (a pixel and then some) or below the low ones is out.
    bool IgnoresClip(const Rect& clip) const override {
        const float hx = clip.x + clip.width, hy = clip.y + clip.height;
        const float mx = 1 + std::fabs(hx) * 1e-4f, my = 1 + std::fabs(hy) * 1e-4f;
        return point.x < clip.x || point.y < clip.y || point.x > hx + mx || point.y > hy + my;
    }
};

}  // namespace

Canvas* GraphicRaycaster::canvas() const { return gameObject().GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(Vec2 screenPoint, std::vector<RaycastResult>& results) const {
    Canvas* c = canvas();
    if (!c || !owner() || !gameObject().activeInHierarchy()) return;
    HitCollector hits;
    hits.point = screenPoint;
    hits.canvas = c->rootCanvas();
    hits.out = &results;
    const std::size_t first = results.size();
    WalkCanvas(*c, hits);
    // The walk finds them bottom first.
    std::reverse(results.begin() + static_cast<std::ptrdiff_t>(first), results.end());
}

}  // namespace rb
