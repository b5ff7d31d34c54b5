#pragma once
// A convex piece's Box2D polygon at a new scale, without Box2D's hull search.
//
// b2PolygonShape::Set welds close points and wraps a hull around what is left before it works out
// the normals and the centroid: about 2,000 instructions for eight corners, paid at every frame of
// a meteor shrinking under a beam. Scaling along the axes (both factors positive) keeps a convex
// outline convex and its corners in the same order, so the hull Set finds is the scaled outline
// started at its rightmost corner, provided Set's float tests come out as the exact ones would.
// They do when no three corners come close to a line and no two close to each other, measured
// against how far float rounding can move them at that scale: StudyHull measures the outline once
// (hull_study.h), RescaledHull checks the margin at each scale and then writes what Set would, bit for bit (the
// same operations in the same order). Where the margin is too thin, it declines and the caller
// asks Set.
#include <box2d/box2d.h>

#include <span>

#include "platform/core/math.h"
#include "platform/physics/hull_study.h"

namespace rb::physics {

// Whether a polygon has more area than Box2D needs (UsablePolygon's last test).
bool HasArea(std::span<const b2Vec2> pts);

// `points` are the study's outline scaled by `scale` and moved by `offset` (what the collider hands
// Box2D). Writes into `shape` what UsablePolygon followed by Set would and returns true, or returns
// false and leaves the shape alone: the scale leaves too thin a margin, or the polygon would not be
// usable (which the caller's own check then finds too).
bool RescaledHull(const HullStudy& study, Vec2 scale, Vec2 offset, std::span<const b2Vec2> points,
                  b2PolygonShape& shape);

}  // namespace rb::physics
