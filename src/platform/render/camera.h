#pragma once
// Camera: the orthographic 2D camera. Its view is an axis-aligned rectangle centred on its
// object's world position (x, y): `orthographicSize` world units above and below the centre and
// `orthographicSize * aspect` to either side. The camera does not rotate; a shake moves its object.
//
// Coordinate spaces, as the game's code expects them:
//   world     the scene's units; y up.
//   viewport  (0, 0) at the bottom-left of the view, (1, 1) at the top-right; z is the world
//             distance in front of the camera (point z - camera z).
//   screen    pixels, (0, 0) at the BOTTOM-left corner and (pixelWidth, pixelHeight) at the
//             top-right; y grows upwards. The platform's input layer flips its top-left mouse and
//             touch positions into this space before the game sees them.
//
// The screen size is the engine layer's one screen (platform/input/screen.h), set by the platform
// when the window opens or changes (SetScreenSize here is the same call); headless runs keep the
// portrait reference 1080 x 1920, and a new Engine puts it back. Every camera draws to the whole
// screen.
//
// Camera::main() is the first enabled camera, on an active object tagged "MainCamera", in the
// order the cameras were enabled. It is cached as a weak reference and found again once that
// camera is destroyed, disabled or untagged. Main thread only.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace rb {

class Camera : public Component {
public:
    ~Camera() override;

    // --- view ---
    float orthographicSize() const { return orthographicSize_; }  // half the view height, world units
    void SetOrthographicSize(float halfHeight);
    // Width over height; follows the screen unless fixed with SetAspect.
    float aspect() const;
    void SetAspect(float widthOverHeight);
    void ResetAspect() { aspectOverride_ = 0; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    int pixelWidth() const;
    int pixelHeight() const;
    // Half extents of the view in world units: (orthographicSize * aspect, orthographicSize).
    Vec2 HalfExtents() const;
    // The world rectangle the camera sees.
    void ViewRect(Vec2& min, Vec2& max) const;

    // --- conversions (z passes through as a distance from the camera) ---
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // --- the screen, shared by every camera ---
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();
    static constexpr int kDefaultScreenWidth = 1080;   // as Screen::kDefaultWidth
    static constexpr int kDefaultScreenHeight = 1920;  // as Screen::kDefaultHeight

    // The main camera, or nullptr when there is none.
    static Camera* main();
    // Every enabled camera, in the order it was enabled (for the drawing backend).
    static std::size_t enabledCount();
    static Camera* enabledAt(std::size_t i);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    float orthographicSize_ = 5.0f;
    float aspectOverride_ = 0;  // 0: follow the screen
    Color background_ = Color::Hex(0x000000);
    int listSlot_ = -1;
};

// Screen <-> world through the main camera, for the input and interface layers. They return false
// (and leave `out` alone) when there is no main camera.
bool ScreenToWorld(Vec2 screen, Vec2& out);
bool WorldToScreen(Vec3 world, Vec2& out);
bool WorldToViewport(Vec3 world, Vec2& out);

}  // namespace rb
