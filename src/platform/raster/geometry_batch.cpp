/*
 * Gathers vertices and index triples until the texture, blend mode or clip changes, then sends
 * them to the target as one draw call. Quads join the batch, while plain rectangles go straight to
 * the target after a flush. Drawing has to end with a Flush, since queued triangles reach the
 * target only through it.
 */
#include "platform/raster/geometry_batch.h"

#include <cmath>

namespace rb::sdl {

GeometryBatch::GeometryBatch(DrawTarget& target) : target_(target) {
    verts_.reserve(16384);
    indices_.reserve(24576);
}

void GeometryBatch::BeginFrame(int outputWidth, int outputHeight) {
    outputW_ = static_cast<float>(outputWidth);
    outputH_ = static_cast<float>(outputHeight);
    sdlSoftware_ = target_.kind() == TargetKind::SdlSoftware;
}

bool GeometryBatch::Degenerate(const Vec2 p[4]) {
    const Vec2 d1 = p[2] - p[0], d2 = p[3] - p[1];
    // The fabs makes either winding pass: a 1 by 0.005 sliver gives 0.01 and is dropped.
    return std::fabs(d1.x * d2.y - d1.y * d2.x) < 0.02f;  // twice the area, in square pixels
}

void GeometryBatch::NudgeForSoftware(Vec2 p[4], const Vec2 uv[4]) const {
    float x0 = 0, y0 = 0, x1 = outputW_, y1 = outputH_;
    if (clipped_) {
        x0 = static_cast<float>(clip_.x);
        y0 = static_cast<float>(clip_.y);
        x1 = static_cast<float>(clip_.x + clip_.w);
        y1 = static_cast<float>(clip_.y + clip_.h);
    }
    bool nudge = false;
    for (int i = 0; i < 4 && !nudge; ++i) nudge = p[i].x < x0 || p[i].y < y0 || p[i].x > x1 || p[i].y > y1;
    const Vec2 edge = p[1] - p[0], du = uv[1] - uv[0];
    // Compares the main axis of the first edge with that of its texture step: an edge of (100, 0)
    // with a step of (0, 0.5) differs, so it is nudged.
    nudge = nudge || ((std::fabs(edge.x) > std::fabs(edge.y)) != (std::fabs(du.x) > std::fabs(du.y)));
    if (nudge) p[0].x += 1.0f / 256.0f;
}

void GeometryBatch::Use(TextureSlot texture, RasterBlend blend) {
    if (texture == texture_ && blend == blend_) return;
    // The queued triangles belong to the old texture and blend, so they must leave before the
    // fields change.
    Flush();
    texture_ = texture;
    blend_ = blend;
}

void GeometryBatch::SetClip(const ClipRect* rect) {
    const bool same = rect ? (clipped_ && rect->x == clip_.x && rect->y == clip_.y && rect->w == clip_.w && rect->h == clip_.h)
                           : !clipped_;
    if (same) return;
    Flush();
    clipped_ = rect != nullptr;
    if (rect) clip_ = *rect;
    target_.SetClip(rect);
}

void GeometryBatch::Quad(const Vec2 p[4], const Vec2 uv[4], Color color) {
    if (Degenerate(p)) return;
    Vec2 q[4] = {p[0], p[1], p[2], p[3]};
    if (sdlSoftware_) NudgeForSoftware(q, uv);
    const int a = Vertex(q[0], color, uv[0]);
    const int b = Vertex(q[1], color, uv[1]);
    const int c = Vertex(q[2], color, uv[2]);
    const int d = Vertex(q[3], color, uv[3]);
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void GeometryBatch::FillRect(Vec2 min, Vec2 max, Color color) {
    if (max.x - min.x < 0.1f || max.y - min.y < 0.1f || color.a <= 0) return;
    // Sends the older triangles first, so the rectangle lands on top of them.
    Flush();
    target_.FillRect(min.x, min.y, max.x, max.y, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    ++drawCalls_;
    triangles_ += 2;
}

void GeometryBatch::Flush() {
    if (indices_.empty()) {
        // Vertices that no triangle used are dropped, so the next batch's indices start at 0.
        verts_.clear();
        return;
    }
    target_.Geometry(texture_, blend_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
    ++drawCalls_;
    triangles_ += static_cast<int>(indices_.size() / 3);
    verts_.clear();
    indices_.clear();
}

}  // namespace rb::sdl
