#include "platform/ui/ui_walk.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_parts.h"

namespace rb {
namespace {

struct State {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

// What one object adds to the walk: its rectangle, its graphics (in the order they were added)
// and whether it masks; its fade groups go into the state passed down.
struct Parts {
    static constexpr int kMaxGraphics = 4;
    Graphic* graphics[kMaxGraphics];
    int graphicCount = 0;
    RectTransform* rt = nullptr;
    bool mask = false;
    bool groupReset = false;
};

void Take(Component* comp, UiParts::Kind kind, Parts& p, State& s) {
    switch (kind) {
        case UiParts::Kind::Rect: p.rt = static_cast<RectTransform*>(comp); break;
        case UiParts::Kind::Graphic:
            if (p.graphicCount < Parts::kMaxGraphics) p.graphics[p.graphicCount++] = static_cast<Graphic*>(comp);
            break;
        case UiParts::Kind::Group: {
            auto* group = static_cast<CanvasGroup*>(comp);
            if (group->ignoreParentGroups() && !p.groupReset) {
                p.groupReset = true;
                s.alpha = 1;
                s.interactable = s.blocksRaycasts = true;
            }
            s.alpha *= group->alpha();
            s.interactable = s.interactable && group->interactable();
            s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts();
            break;
        }
        case UiParts::Kind::Mask: p.mask = true; break;
    }
}

void Collect(GameObject& g, Parts& p, State& s) {
    // The rectangle keeps the list of the object's interface parts; an object without one (or
    // with too many parts to list) has its components looked at one by one.
    const RectTransform* self = g.GetComponent<RectTransform>();
    const UiParts* listed = self ? &self->uiParts() : nullptr;
    if (listed && listed->complete) {
        for (int i = 0; i < listed->count; ++i)
            if (listed->part[i]->isActiveAndEnabled()) Take(listed->part[i], listed->kind[i], p, s);
    } else {
        for (auto& c : g.components()) {
            Component* comp = c.get();
            UiParts::Kind kind;
            if (comp->isActiveAndEnabled() && UiParts::KindOf(comp, kind)) Take(comp, kind, p, s);
        }
    }
}

// How many graphics the walk would visit below g: what a skipped subtree adds to the depth.
int CountBelow(const GameObject& g) {
    int n = 0;
    const auto& kids = g.children();
    for (std::size_t i = 0; i < kids.size(); ++i) {
        GameObject& ch = *kids[i];
        if (!ch.activeInHierarchy()) continue;
        Parts p;
        State s;
        Collect(ch, p, s);
        if (p.rt) n += p.graphicCount;
        n += CountBelow(ch);
    }
    return n;
}

void Walk(GameObject& g, const Affine2& m, State s, UiVisitor& v, int& depth) {
    Parts p;
    Collect(g, p, s);
    RectTransform* rt = p.rt;
    if (p.mask && rt) {
        const Rect bounds = Rect::Bounds(m, rt->rect());
        s.clip = s.clipped ? Rect::Intersect(s.clip, bounds) : bounds;
        s.clipped = true;
        if (v.IgnoresClip(s.clip)) {
            // Nothing here or below can matter to this visitor; the depths of what follows stay
            // as a full walk numbers them.
            depth += p.graphicCount + CountBelow(g);
            return;
        }
    }
    if (rt && p.graphicCount > 0) {
        UiNode node;
        node.object = &g;
        node.localToScreen = m;
        node.rect = rt->rect();
        node.groupAlpha = s.alpha;
        node.interactable = s.interactable;
        node.blocksRaycasts = s.blocksRaycasts;
        node.clipped = s.clipped;
        node.clip = s.clip;
        for (int i = 0; i < p.graphicCount; ++i) {
            node.graphic = p.graphics[i];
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
