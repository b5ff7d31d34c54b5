#pragma once
// Canvas: the root of a tree of UI objects, and how its units map to screen pixels.
//
// Screen-space canvas (the default): fits itself to the screen. Its rectangle is the screen
// divided by the scale factor, which compares the screen with the reference resolution (1080 x
// 1920) by width (match 0), by height (match 1) or in between (a geometric blend):
//   scale = 2 ^ Lerp(log2(screenW / refW), log2(screenH / refH), match)
// The canvas object is placed at the middle of the screen with that scale, so the world position
// of anything under it is in screen pixels (origin bottom-left). It refits when the screen size
// changes. Keep a screen canvas object at the scene root.
//
// World-space canvas: its object's transform and its RectTransform size (world units) are the
// scene's, like any object; to map it to the screen it needs the camera, given as a function
// returning the world-to-screen transform (an orthographic camera is affine). Without one, world
// units are taken as screen pixels.
//
// Sorting: screen canvases are drawn over world canvases; within each kind, higher sortingOrder
// on top, equal orders in the order the canvases were enabled. A canvas under another canvas is
// part of its parent's tree (drawn in hierarchy order); only root canvases are listed.
#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/inplace_function.h"
#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace rb {

enum class RenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };

class Canvas final : public Component {
public:
    using WorldToScreenFn = InplaceFunction<Affine2(), 32>;

    Canvas() { Changed(); }
    ~Canvas() override { Changed(); }

    // Grows whenever a canvas is made or destroyed: rectangles keep the canvas they are under
    // until then (or until the tree changes).
    static uint64_t version() { return version_; }

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m);
    Vec2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 r);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Screen pixels per canvas unit (screen canvas); 1 for a world canvas.
    float scaleFactor() const;
    // The world canvas's camera: called whenever a mapping is needed (cheap; no state kept).
    void SetWorldCamera(WorldToScreenFn worldToScreen) { worldToScreen_ = std::move(worldToScreen); }
    bool hasWorldCamera() const { return static_cast<bool>(worldToScreen_); }
    // World units to screen pixels (identity for a screen canvas).
    Affine2 WorldToScreen() const;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform* rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

    // Fits a screen root canvas to the current screen (done on enable and on every resize).
    void Refit();

    // Root canvases that are enabled and active, in drawing order (bottom first). `out` is
    // cleared first; keep it between frames and nothing allocates.
    static void GetActiveCanvases(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // What a rectangle maps through changes too (layoutVersion).
    static void Changed() {
        ++version_;
        RectTransform::RectsChanged();
    }
    static inline uint64_t version_ = 1;

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0;
    int sortingOrder_ = 0;
    WorldToScreenFn worldToScreen_;
};

}  // namespace rb
