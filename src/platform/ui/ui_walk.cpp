#include "platform/ui/ui_walk.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace rb {
namespace {

struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

void Walk(GameObject& g, const Affine2& m, State s, UiVisitor& v, int& depth) {
    constexpr int kMaxGraphics = 4;
    Graphic* graphics[kMaxGraphics];
    int graphicCount = 0;
    RectTransform* rt = nullptr;
    bool mask = false;
    bool groupReset = false;
    for (auto& c : g.components()) {
        Component* comp = c.get();
        if (!comp->isActiveAndEnabled()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(comp)) {
            rt = r;
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            if (graphicCount < kMaxGraphics) graphics[graphicCount++] = gr;
        } else if (auto* group = dynamic_cast<CanvasGroup*>(comp)) {
            if (group->ignoreParentGroups() && !groupReset) {
                groupReset = true;
                s.alpha = 1;
                s.interactable = s.blocksRaycasts = true;
            }
            s.alpha *= group->alpha();
            s.interactable = s.interactable && group->interactable();
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts();
        } else if (dynamic_cast<RectMask2D*>(comp)) {
            mask = true;
        }
    }
    if (mask && rt) {
        const Rect bounds = Rect::Bounds(m, rt->rect());
        s.clip = s.clipped ? Rect::Intersect(s.clip, bounds) : bounds;
        s.clipped = true;
    }
    if (rt) {
        UiNode node;
        node.object = &g;
        node.localToScreen = m;
        node.rect = rt->rect();
        node.groupAlpha = s.alpha;
        node.interactable = s.interactable;
        node.blocksRaycasts = s.blocksRaycasts;
        node.clipped = s.clipped;
        node.clip = s.clip;
        for (int i = 0; i < graphicCount; ++i) {
            node.graphic = graphics[i];
            node.depth = depth++;
            v.Visit(node);
        }
    }
    const auto& kids = g.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject& ch = *kids[i];
        if (!ch.activeInHierarchy()) continue;
        const Affine2 cm = m * Affine2::FromTRS(ch.localPosition(), ch.localRotation(), ch.localScale());
        Walk(ch, cm, s, v, depth);
    }
}

struct DrawCollector final : UiVisitor {
    std::vector<UiDrawItem>* out;
    void Visit(const UiNode& n) override {
        Color c = n.graphic->drawColor();
        c.a *= n.groupAlpha;
        if (c.a <= 0) return;
        if (n.clipped && (n.clip.width <= 0 || n.clip.height <= 0)) return;
        UiDrawItem item;
        item.graphic = n.graphic;
        item.localToScreen = n.localToScreen;
        item.rect = n.rect;
        item.color = c;
        item.clipped = n.clipped;
        item.clip = n.clip;
        item.depth = n.depth;
        out->push_back(item);
    }
};

}  // namespace

void WalkCanvas(Canvas& root, UiVisitor& visitor) {
    GameObject& g = root.gameObject();
    if (!g.activeInHierarchy()) return;
    // The canvas's own fade groups come from above it, if any (a canvas under a faded object).
    const CanvasGroup::Effective above =
        g.parent() ? CanvasGroup::EffectiveFor(*g.parent()) : CanvasGroup::Effective{};
    State s;
    s.alpha = above.alpha;
    s.interactable = above.interactable;
    s.blocksRaycasts = above.blocksRaycasts;
    int depth = 0;
    Walk(g, root.WorldToScreen() * g.LocalToWorld(), s, visitor, depth);
}

void CollectDrawItems(Canvas& root, std::vector<UiDrawItem>& out) {
    DrawCollector c;
    c.out = &out;
    WalkCanvas(root, c);
}

}  // namespace rb
