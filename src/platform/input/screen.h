#pragma once
// Screen: the size of the device screen in pixels, as the platform reports it.
//
// The window backend sets it from the drawable size of the window (and again on every resize);
// the headless runner leaves the default, a 1080 x 1920 portrait phone. A new Engine puts it back
// to the default (Statics::ResetAll), so set it after creating the engine.
//
// Positions everywhere in the input and interface layers are screen pixels with the origin at the
// BOTTOM-LEFT corner, y up. Window systems report y from the top; FromTopLeft converts.
#include <cstdint>

#include "platform/core/event.h"
#include "platform/core/math.h"

namespace rb::Screen {

constexpr int kDefaultWidth = 1080;
constexpr int kDefaultHeight = 1920;

int width();
int height();
// width / height; below 1 in portrait.
float aspect();
// Sizes below 1 pixel are taken as 1. Raises Resized when the size actually changes.
void SetSize(int width, int height);
// Bumped on every change of size, so a cache can tell it is stale.
uint32_t version();

// The safe area: the part of the screen clear of notches, camera cut-outs and rounded corners,
// in pixels from the bottom-left, like the phone reports it. The platform gives it as insets
// from each edge, so it follows the screen through a resize; without insets (a desktop window,
// the headless runner) it is the whole screen. Reset to no insets by a new Engine.
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};
SafeArea safeArea();
// Insets in pixels from the left, bottom, right and top edges (negative values count as 0).
void SetSafeAreaInsets(float left, float bottom, float right, float top);

// Raised after the size changed (canvases refit themselves on it). Emptied by Statics::ResetAll.
Event<>& Resized();

// A point from a window system (origin top-left, y down) in our convention (origin bottom-left).
inline Vec2 FromTopLeft(Vec2 p) { return {p.x, static_cast<float>(height()) - p.y}; }

}  // namespace rb::Screen
