/*
 * Fits screen-space root canvases to the screen and lists the enabled root canvases in drawing
 * order. Setters that affect the fit store their value and call Refit, which does nothing unless
 * the canvas is a screen-space root with an owner. Enabling a canvas adds it to a shared list and
 * subscribes Refit to screen resizes; disabling undoes both. GetActiveCanvases filters and sorts
 * that list on each call, so changes of order or parent need no bookkeeping.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/core/statics.h"
#include "platform/input/screen.h"

namespace rb {
namespace {
// Enabled canvases in the order they were enabled. Statics::ResetAll empties it with the engine.
StaticValue<std::vector<Ref<Canvas>>> g_canvases{{}};

// Kind decides before order: a world canvas with order 100 is still below a screen canvas with
// order 0. Equal canvases give false both ways, which the sort in GetActiveCanvases relies on.
bool DrawsBelow(Canvas* a, Canvas* b) {
    const bool aScreen = a->renderMode() == RenderMode::ScreenSpaceOverlay;
    const bool bScreen = b->renderMode() == RenderMode::ScreenSpaceOverlay;
    if (aScreen != bScreen) return !aScreen;
    return a->sortingOrder() < b->sortingOrder();
}
}  // namespace

void Canvas::SetRenderMode(RenderMode m) {
    if (m == renderMode_) return;
    renderMode_ = m;
    // The screen fitting's pose means nothing in the world: start from a plain transform.
    if (m == RenderMode::WorldSpace && owner()) {
        gameObject().SetLocalScale({1, 1, 1});
        gameObject().SetLocalPosition({});
    }
    Refit();
}

void Canvas::SetReferenceResolution(Vec2 r) {
    // scaleFactor divides by both components and takes the logarithm, so zero or negative sizes
    // are ignored.
    if (r.x <= 0 || r.y <= 0) return;
    referenceResolution_ = r;
    Refit();
}

void Canvas::SetMatchWidthOrHeight(float m) {
    match_ = Clamp01(m);
    Refit();
}

float Canvas::scaleFactor() const {
    if (renderMode_ != RenderMode::ScreenSpaceOverlay) return 1;
    const float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    // With a 2160 x 1920 screen and a 1080 x 1920 reference, logW is 1 and logH is 0: match 0
    // gives 2, match 0.5 about 1.41 and match 1 gives 1.
    return std::exp2(Lerp(logW, logH, match_));
}

Affine2 Canvas::WorldToScreen() const {
    if (renderMode_ == RenderMode::ScreenSpaceOverlay || !worldToScreen_) return {};
    return worldToScreen_();
}

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Walks to the top without stopping, so the last canvas found, the outermost one, wins.
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

void Canvas::Refit() {
    // The owner test comes before isRootCanvas, which needs the game object.
    if (renderMode_ != RenderMode::ScreenSpaceOverlay || !owner() || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const float s = scaleFactor();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Both anchors sit on one point, so the size delta is the whole size. At scale 2, a 2160 pixel
    // width becomes 1080 units, which the object's scale turns back into 2160.
    rt->SetSizeDelta({w / s, h / s});
    GameObject& g = gameObject();
    g.SetLocalRotation(0);
    g.SetLocalScale({s, s, 1});
    g.SetPosition({w * 0.5f, h * 0.5f, 0});
}

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    g_canvases->push_back(Ref<Canvas>(this));
    Screen::Resized().Add(this, &Canvas::Refit);
    // Resizes that happened while the canvas was disabled were not heard, so it fits again now.
    Refit();
}

void Canvas::OnDisable() {
    Screen::Resized().Remove(this, &Canvas::Refit);
    auto& list = g_canvases.Get();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == this) {
            // Erasing keeps the others in enable order, which breaks ties when drawing.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
}

void Canvas::GetActiveCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (const Ref<Canvas>& r : g_canvases.Get()) {
        Canvas* c = r.Get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // Insertion sort: a handful of canvases, stable, and no allocation.
        out.push_back(c);
        // Moves the new canvas down only past those it draws strictly below: orders 5, 0, 5 become
        // 0, 5, 5 with the two fives in their original order.
        for (std::size_t i = out.size() - 1; i > 0 && DrawsBelow(out[i], out[i - 1]); --i) std::swap(out[i], out[i - 1]);
    }
}

}  // namespace rb
