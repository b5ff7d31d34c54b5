/*
 * Computes one scale and offset that centre the reference screen in the output, and maps pointer
 * positions and edge insets through them. Fit sets the values and the other methods only read
 * them, so a new output size needs a new Fit.
 */
#include "platform/raster/letterbox.h"

#include <algorithm>
#include <cmath>

namespace rb::sdl {

Letterbox Letterbox::Fit(int outputW, int outputH, int referenceW, int referenceH, int windowW) {
    Letterbox lb;
    lb.referenceWidth = static_cast<float>(std::max(1, referenceW));
    lb.referenceHeight = static_cast<float>(std::max(1, referenceH));
    lb.outputWidth = static_cast<float>(std::max(1, outputW));
    lb.outputHeight = static_cast<float>(std::max(1, outputH));
    // The tighter axis wins: 1080 x 1920 in 1920 x 1080 gives 0.5625, a picture 607.5 wide with
    // offsetX 656.
    lb.scale = std::min(lb.outputWidth / lb.referenceWidth, lb.outputHeight / lb.referenceHeight);
    // Whole output pixels for the bars keep the picture's edges sharp.
    lb.offsetX = std::floor((lb.outputWidth - lb.referenceWidth * lb.scale) * 0.5f);
    lb.offsetY = std::floor((lb.outputHeight - lb.referenceHeight * lb.scale) * 0.5f);
    lb.pointsToOutput = windowW > 0 ? lb.outputWidth / static_cast<float>(windowW) : 1.0f;
    return lb;
}

Vec2 Letterbox::WindowToReferenceClamped(Vec2 windowPoint) const {
    const Vec2 r = WindowToReference(windowPoint);
    return {Clamp(r.x, 0, referenceWidth), Clamp(r.y, 0, referenceHeight)};
}

Letterbox::Insets Letterbox::WindowInsetsToReference(const Insets& window) const {
    // Each bar's width in output pixels; an inset covers the bar first.
    const float barLeft = offsetX, barTop = offsetY;
    // Not simply offsetX: flooring can leave this bar wider, such as 656.5 against 656.
    const float barRight = outputWidth - offsetX - referenceWidth * scale;
    const float barBottom = outputHeight - offsetY - referenceHeight * scale;
    const auto onPicture = [&](float inset, float bar, float size) {
        const float out = (std::isfinite(inset) ? inset : 0.0f) * pointsToOutput;
        // With bar 656, scale 0.5625 and 2 pixels per point, an inset of 400 gives (800 - 656) /
        // 0.5625 = 256.
        return Clamp((out - bar) / scale, 0, size);
    };
    return {onPicture(window.left, barLeft, referenceWidth), onPicture(window.bottom, barBottom, referenceHeight),
            onPicture(window.right, barRight, referenceWidth), onPicture(window.top, barTop, referenceHeight)};
}

}  // namespace rb::sdl
