#pragma once
// Letterbox: how the portrait reference screen (1080 x 1920, the game's Screen) sits in the
// window's drawable area. The reference keeps its aspect: it is scaled to the largest size that
// fits and centred, and the rest of the window shows bars.
//
// Spaces:
//   reference  the game's screen pixels: origin bottom-left, y up (platform/input/screen.h);
//   output     the renderer's drawable pixels: origin top-left, y down. On a high-DPI display
//              the drawable is larger than the window's size in points.
//   window     the window's points, as mouse events report them (top-left, y down).
// Everything here is plain arithmetic, so the input path and the drawing agree by construction.
#include "platform/core/math.h"

namespace rb::sdl {

struct Letterbox {
    float scale = 1;                 // output pixels per reference pixel
    float offsetX = 0, offsetY = 0;  // output pixels from the top-left to the reference's top-left
    float referenceWidth = 1080, referenceHeight = 1920;
    float outputWidth = 1080, outputHeight = 1920;
    float pointsToOutput = 1;        // drawable pixels per window point (2 on a Retina display)

    // Fits a reference screen into an output of outputW x outputH drawable pixels; windowW is the
    // window's width in points (0: the same as outputW).
    static Letterbox Fit(int outputW, int outputH, int referenceW, int referenceH, int windowW = 0);

    // A reference point (bottom-left origin) in output pixels (top-left origin).
    Vec2 ToOutput(Vec2 reference) const {
        return {offsetX + reference.x * scale, offsetY + (referenceHeight - reference.y) * scale};
    }
    // An output pixel in reference pixels; points on the bars land outside 0..size.
    Vec2 OutputToReference(Vec2 output) const {
        return {(output.x - offsetX) / scale, referenceHeight - (output.y - offsetY) / scale};
    }
    // A window point (what mouse events report) in reference pixels.
    Vec2 WindowToReference(Vec2 windowPoint) const {
        return OutputToReference({windowPoint.x * pointsToOutput, windowPoint.y * pointsToOutput});
    }
    // The same, clamped into the reference screen: a drag that leaves the picture keeps aiming
    // from its edge instead of jumping to a point the game never shows.
    Vec2 WindowToReferenceClamped(Vec2 windowPoint) const;
    // Insets of the window's unsafe edges (notches, rounded corners, a home indicator), in window
    // points from its left, bottom, right and top edges, as insets of the reference screen in
    // reference pixels: only what reaches past the bars onto the picture counts.
    struct Insets {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Insets WindowInsetsToReference(const Insets& window) const;
    bool InsideReference(Vec2 reference) const {
        return reference.x >= 0 && reference.y >= 0 && reference.x <= referenceWidth && reference.y <= referenceHeight;
    }
};

}  // namespace rb::sdl
