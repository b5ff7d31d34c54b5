#include "platform/sdl/ui_drawer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprites.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_walk.h"

namespace rb::sdl {
namespace {

// A label not drawn for this many frames loses its layout (a closed window's texts).
constexpr uint64_t kForgetAfterFrames = 600;
// A label drawn at a ladder size this many times smaller than the one it was laid out at is laid
// out again: one step smaller keeps its layout, two steps (glyphs shrunk to about 70% and less,
// which nearest sampling would break up) do not.
constexpr float kShrinkRelayout = 1.3f;
// Room made up front: labels at once, and glyphs in each label's layout.
constexpr std::size_t kLabelCapacity = 512;
constexpr std::size_t kGlyphsPerLabel = 48;

Vec2 RegionUv(const AtlasRegion& r, Vec2 t) { return {r.u0 + (r.u1 - r.u0) * t.x, r.v1 + (r.v0 - r.v1) * t.y}; }

Vec2 ToOutput(const Letterbox& lb, const Affine2& m, Vec2 local) { return lb.ToOutput(m.Apply(Vec3{local.x, local.y}).xy()); }

}  // namespace

UiDrawer::UiDrawer(GlyphCache& glyphs) : glyphs_(glyphs), lookup_(ArtKind::Square), items_(new std::vector<UiDrawItem>()) {
    canvases_.reserve(32);
    items_->reserve(1024);
    labels_.reserve(kLabelCapacity);
    freeLabels_.reserve(kLabelCapacity);
    labelOfSlot_.reserve(8192);
}

UiDrawer::Label& UiDrawer::LabelOf(Handle text) {
    if (text.index >= labelOfSlot_.size()) labelOfSlot_.resize(text.index + 1, -1);
    int32_t& at = labelOfSlot_[text.index];
    if (at >= 0) {
        Label& label = labels_[static_cast<std::size_t>(at)];
        if (label.owner == text) return label;
        // The slot holds another object now: the old label's entry serves the new one.
        label.Reset(text);
        return label;
    }
    std::size_t i;
    if (!freeLabels_.empty()) {
        i = freeLabels_.back();
        freeLabels_.pop_back();
    } else {
        i = labels_.size();
        labels_.emplace_back();
        labels_.back().layout.Reserve(kGlyphsPerLabel);
    }
    Label& label = labels_[i];
    label.Reset(text);
    at = static_cast<int32_t>(i);
    return label;
}

UiDrawer::~UiDrawer() { delete items_; }

void UiDrawer::Prepare(float outputScale) {
    preparedScale_ = outputScale;
    Scene& scene = Engine::Current().scene();
    // The most a world canvas magnifies: a label parked outside every canvas (a pooled pop-up)
    // is shown on one at a scale the game picks then, at most this.
    float worldScale = 0;
    for (const Canvas* canvas : scene.FindObjectsOfTypeAll<Canvas>()) {
        if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) continue;
        const Affine2 m = canvas->WorldToScreen() * canvas->gameObject().LocalToWorld();
        worldScale = std::max(worldScale, std::sqrt(m.a * m.a + m.b * m.b) * outputScale);
    }
    for (Text* text : scene.FindObjectsOfTypeAll<Text>()) {
        Label& label = LabelOf(text->GetHandle());
        label.kept = true;
        // The text's room: a translatable label has been given room for its text already.
        label.layout.Reserve(std::max({kGlyphsPerLabel, text->text().capacity(), text->text().size()}));

        const std::string& plain = text->plainText();
        const int baseStyle = static_cast<int>(text->fontStyle());
        // The faces of a run at `pixels` and a step above (a punch or a pop grows a label), with
        // the run's glyphs.
        // A label that shrinks to fit may be drawn at any step down to its smallest size.
        const float smallest = text->bestFit() && text->fontSize() > 0
                                   ? static_cast<float>(text->minFontSize()) / static_cast<float>(text->fontSize())
                                   : 1.0f;
        auto warm = [&](int style, float pixels, std::size_t begin, std::size_t end) {
            if (!(pixels > 0)) return;
            auto warmFace = [&](float p) {
                const FontFace* face = glyphs_.Face(style, p);
                if (!face) return;
                for (std::size_t i = begin; i < end;) glyphs_.Get(*face, NextCodepoint(plain, i));
            };
            warmFace(static_cast<float>(GlyphLadderPixels(pixels)) + 0.5f);
            for (std::size_t step = GlyphLadderStep(pixels * smallest); step <= GlyphLadderStep(pixels); ++step)
                warmFace(static_cast<float>(kGlyphLadder[step]));
        };
        auto warmAt = [&](float scale) {
            if (!(scale > 1e-6f)) return;
            // An empty label's face too: its text comes later.
            if (text->runs().empty()) warm(baseStyle, static_cast<float>(text->fontSize()) * scale, 0, 0);
            for (const TextRun& run : text->runs()) {
                const int size = run.size > 0 ? run.size : text->fontSize();
                const int style = baseStyle | (run.bold ? 1 : 0) | (run.italic ? 2 : 0);
                warm(style, static_cast<float>(size) * scale, run.begin, std::min<std::size_t>(plain.size(), run.begin + run.length));
            }
        };
        const Canvas* canvas = text->canvas();
        const auto* rt = text->gameObject().GetComponent<RectTransform>();
        if (!canvas || !rt) {
            // Every ladder step up to its size on the most magnifying world canvas.
            const float most = static_cast<float>(text->fontSize()) * worldScale;
            for (std::size_t step = 0; step < kGlyphLadder.size(); ++step) {
                if (step > 0 && static_cast<float>(kGlyphLadder[step - 1]) >= most) break;
                glyphs_.Face(baseStyle, static_cast<float>(kGlyphLadder[step]));
            }
            continue;
        }
        // Drawn at its canvas's scale (popping in, or not scaled at all) and at the one its
        // objects give it now.
        if (canvas->renderMode() == RenderMode::ScreenSpaceOverlay) warmAt(canvas->scaleFactor() * outputScale);
        const Affine2 m = rt->LocalToScreen();
        warmAt(std::sqrt(m.a * m.a + m.b * m.b) * outputScale);
    }
}

void UiDrawer::Draw(DrawContext& ctx) {
    ++frame_;
    if (ctx.letterbox.scale != preparedScale_) Prepare(ctx.letterbox.scale);
    Canvas::GetActiveCanvases(canvases_);
    for (Canvas* canvas : canvases_) {
        items_->clear();
        CollectDrawItems(*canvas, *items_);
        // Output pixels per unit of a label that nothing scales but the canvas itself.
        canvasScale_ = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? canvas->scaleFactor() * ctx.letterbox.scale : 0;
        for (const UiDrawItem& item : *items_) {
            if (item.clipped) {
                // A mask (a scroll view's viewport), within the screen.
                const Letterbox& lb = ctx.letterbox;
                const Vec2 tl = lb.ToOutput({item.clip.x, item.clip.yMax()});
                const int x0 = std::max(ctx.area.x, static_cast<int>(std::floor(tl.x)));
                const int y0 = std::max(ctx.area.y, static_cast<int>(std::floor(tl.y)));
                const int x1 = std::min(ctx.area.x + ctx.area.w, static_cast<int>(std::ceil(tl.x + item.clip.width * lb.scale)));
                const int y1 = std::min(ctx.area.y + ctx.area.h, static_cast<int>(std::ceil(tl.y + item.clip.height * lb.scale)));
                const ClipRect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
                ctx.batch->SetClip(&r);
            } else {
                ctx.batch->SetClip(&ctx.area);
            }
            if (item.graphic->kind() == Graphic::Kind::Image) DrawImage(ctx, item, static_cast<const Image&>(*item.graphic));
            else DrawText(ctx, item, static_cast<const Text&>(*item.graphic));
        }
    }
    if (frame_ % kForgetAfterFrames == 0) Prune();
}

void UiDrawer::DrawImage(DrawContext& ctx, const UiDrawItem& item, const Image& image) {
    const SpriteId sprite = image.sprite();
    const ArtKind kind = sprite.IsNone() ? ArtKind::Square : lookup_.Get(sprite);
    const AtlasRegion& reg = ctx.Region(kind);
    // Interface pictures cover what is behind them, glows included: additive light on a panel
    // would wash the panel out.
    ctx.batch->Use(TextureSlot::Art, RasterBlend::Blend);
    Rect rect = item.rect;
    if (image.preserveAspect() && reg.height > 0 && rect.height > 0) {
        const float aspect = static_cast<float>(reg.width) / static_cast<float>(reg.height);
        if (rect.width / rect.height > aspect) {
            const float w = rect.height * aspect;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else {
            const float h = rect.width / aspect;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    const Letterbox& lb = ctx.letterbox;
    GeometryBatch& b = *ctx.batch;
    const Affine2& m = item.localToScreen;
    // Straight on screen: plain rectangles can go to the renderer's rectangle fill.
    const bool upright = std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f;
    // A panel picture keeps its round corners at any size, sliced or not.
    const bool slice = image.type() == ImageType::Sliced || (kind == ArtKind::Panel && image.type() != ImageType::Filled);
    if (slice) {
        const float border = std::min({std::min(rect.width, rect.height) * 0.35f, 44.0f, rect.width * 0.5f, rect.height * 0.5f});
        const float xs[4] = {rect.x, rect.x + border, rect.xMax() - border, rect.xMax()};
        const float ys[4] = {rect.y, rect.y + border, rect.yMax() - border, rect.yMax()};
        const float f = static_cast<float>(kPanelBorderPixels) / 64.0f;
        const float ts[4] = {0, f, 1 - f, 1};
        // Upright, the grid lands on whole pixels, so the pieces and the flat middle meet exactly
        // (no seam of the panel behind showing between them).
        Vec2 grid[4][4];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                grid[j][i] = ToOutput(lb, m, {xs[i], ys[j]});
                if (upright) grid[j][i] = {std::round(grid[j][i].x), std::round(grid[j][i].y)};
            }
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                const Vec2 p[4] = {grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]};
                if (i == 1 && j == 1 && upright && (kind == ArtKind::Panel || kind == ArtKind::Square)) {
                    // The middle of a panel is one flat grey.
                    const float k = kind == ArtKind::Panel ? kPanelBodyShade : 1.0f;
                    const Color c = item.color;
                    b.FillRect({std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y)}, {std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)},
                               Color{c.r * k, c.g * k, c.b * k, c.a});
                    b.Use(TextureSlot::Art, RasterBlend::Blend);
                    continue;
                }
                const Vec2 uv[4] = {RegionUv(reg, {ts[i], ts[j]}), RegionUv(reg, {ts[i + 1], ts[j]}),
                                    RegionUv(reg, {ts[i + 1], ts[j + 1]}), RegionUv(reg, {ts[i], ts[j + 1]})};
                b.Quad(p, uv, item.color);
            }
        return;
    }
    Vec2 pos[Image::kMaxFillVertices], uv[Image::kMaxFillVertices];
    const int n = image.FillShape(rect, pos, uv);
    if (n < 3) return;
    Vec2 out[Image::kMaxFillVertices];
    float area2 = 0;  // twice the polygon's area in square output pixels
    for (int i = 0; i < n; ++i) out[i] = ToOutput(lb, m, pos[i]);
    for (int i = 0; i < n; ++i) {
        const Vec2 p = out[i], q = out[(i + 1) % n];
        area2 += p.x * q.y - q.x * p.y;
    }
    // An empty fill (a bar at zero) has no pixels, and SDL would take its zero-width rectangle
    // through an error path that allocates.
    if (std::fabs(area2) < 0.02f) return;
    if (kind == ArtKind::Square && upright && n == 4) {
        b.FillRect({std::min(out[0].x, out[2].x), std::min(out[0].y, out[2].y)}, {std::max(out[0].x, out[2].x), std::max(out[0].y, out[2].y)},
                   item.color);
        return;
    }
    const int first = b.Vertex(out[0], item.color, RegionUv(reg, uv[0]));
    int prev = b.Vertex(out[1], item.color, RegionUv(reg, uv[1]));
    for (int i = 2; i < n; ++i) {
        const int v = b.Vertex(out[i], item.color, RegionUv(reg, uv[i]));
        b.Triangle(first, prev, v);
        prev = v;
    }
}

void UiDrawer::DrawText(DrawContext& ctx, const UiDrawItem& item, const Text& text) {
    const Letterbox& lb = ctx.letterbox;
    const Affine2& m = item.localToScreen;
    const float scale = std::sqrt(m.a * m.a + m.b * m.b) * lb.scale;
    if (scale <= 1e-6f) return;
    Label& label = LabelOf(text.GetHandle());
    label.lastFrame = frame_;
    // Glyphs are drawn from the ladder size at or above the size they appear at: a label that
    // has grown past its ladder size is laid out again, and so is one that has shrunk far below
    // it, once its scale holds still. While it animates (a pop-in, a punch) it keeps its
    // layout, a little soft or a little sharp for those frames, instead of rasterising a face
    // for every size on the way.
    const float size = static_cast<float>(text.fontSize());
    const int wanted = GlyphLadderPixels(size * scale), built = GlyphLadderPixels(size * label.scale);
    const bool still = std::fabs(scale - label.lastScale) <= scale * 1e-4f;
    label.lastScale = scale;
    const bool stale = label.version != text.version() || label.generation != glyphs_.generation() ||
                       label.width != item.rect.width || label.height != item.rect.height ||
                       (still && (wanted > built || static_cast<float>(wanted) * kShrinkRelayout < static_cast<float>(built)));
    if (stale) {
        // An animating label keeps the scale it was laid out at; a new one that is animating
        // (popping in from nothing) starts at its size on the canvas.
        const float layoutScale = still ? scale : (label.scale > 0 ? label.scale : std::max(scale, canvasScale_));
        label.layout.Build(glyphs_, text.plainText(), text.runs(), ParamsOf(text), item.rect, layoutScale);
        label.version = text.version();
        label.generation = label.layout.atlasGeneration();
        label.width = item.rect.width;
        label.height = item.rect.height;
        label.scale = layoutScale;
        ++layoutsBuilt_;
    }
    const auto& laid = label.layout.glyphs();
    if (laid.empty()) return;
    if (item.color.a > 0.01f) {
        label.inkFrame = frame_;
        label.inkOrder = ++inkCount_;
    }
    ctx.batch->Use(TextureSlot::Glyphs, RasterBlend::Blend);
    const Color tint = text.tint();
    const Color own = item.color;
    if (const float w = text.outlineWidth(); w > 0) {
        // The rim: every glyph eight times, pushed out each way, under the glyphs themselves.
        const Color rim = text.outlineColor();
        const Color c{rim.r, rim.g, rim.b, rim.a * own.a};
        static constexpr Vec2 kWays[8] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        for (const Vec2 way : kWays) {
            const Vec2 d{way.x * w, way.y * w};
            for (const LaidGlyph& g : laid) {
                const Vec2 p[4] = {ToOutput(lb, m, g.lo + d), ToOutput(lb, m, Vec2{g.hi.x, g.lo.y} + d), ToOutput(lb, m, g.hi + d),
                                   ToOutput(lb, m, Vec2{g.lo.x, g.hi.y} + d)};
                const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
                ctx.batch->Quad(p, uv, c);
            }
        }
    }
    for (const LaidGlyph& g : laid) {
        const Color c = g.ownColor ? Color{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * own.a}
                                   : own;
        const Vec2 p[4] = {ToOutput(lb, m, g.lo), ToOutput(lb, m, {g.hi.x, g.lo.y}), ToOutput(lb, m, g.hi),
                           ToOutput(lb, m, {g.lo.x, g.hi.y})};
        const Vec2 uv[4] = {{g.u0, g.v1}, {g.u1, g.v1}, {g.u1, g.v0}, {g.u0, g.v0}};
        ctx.batch->Quad(p, uv, c);
    }
}

void UiDrawer::DrawnTexts(std::vector<std::string>& out) const {
    std::vector<std::pair<uint64_t, const Text*>> drawn;
    for (const Label& label : labels_)
        if (!label.owner.IsEmpty() && label.inkFrame == frame_)
            if (const auto* text = static_cast<const Text*>(Object::Resolve(label.owner)))
                drawn.emplace_back(label.inkOrder, text);
    std::sort(drawn.begin(), drawn.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (const auto& [order, text] : drawn) out.push_back(text->plainText());
}

void UiDrawer::Prune() {
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        Label& label = labels_[i];
        if (label.owner.IsEmpty() || frame_ - label.lastFrame <= kForgetAfterFrames) continue;
        if (label.kept && Object::Resolve(label.owner)) continue;
        labelOfSlot_[label.owner.index] = -1;
        label.owner = {};
        freeLabels_.push_back(static_cast<uint32_t>(i));
    }
}

}  // namespace rb::sdl
