/*
 * Converts between world, viewport and screen space for an orthographic camera, and tracks which
 * cameras are enabled. Conversions go through viewport space, using the object's position, the
 * half extents and the shared screen size. Enabling appends a camera to a shared list and stores
 * its index in the camera; the search for the main camera walks that list and caches what it
 * finds.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/statics.h"
#include "platform/input/screen.h"

namespace rb {
// The header repeats the screen defaults as its own constants; this stops the build if the two
// pairs drift apart.
static_assert(Camera::kDefaultScreenWidth == Screen::kDefaultWidth && Camera::kDefaultScreenHeight == Screen::kDefaultHeight);

namespace {
StaticValue<Ref<Camera>> g_mainCache{Ref<Camera>{}};

// Enabled cameras in enabling order. Cameras leave it when disabled and when deleted (the scene's
// final teardown deletes without OnDisable), so it never holds a dead camera.
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> list;
    return list;
}

// Checked again on each lookup, since a cached camera may have been disabled, deactivated or
// retagged since it was found.
bool QualifiesAsMain(const Camera* c) {
    return c && c->isActiveAndEnabled() && c->gameObject().CompareTag("MainCamera");
}
}  // namespace

Camera::~Camera() { Unlist(); }

void Camera::OnEnable() {
    // A slot of 0 or more means already listed; a second entry would leave one behind when the
    // camera is unlisted.
    if (listSlot_ >= 0) return;
    auto& list = enabledCameras();
    listSlot_ = static_cast<int>(list.size());
    list.push_back(this);
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
    if (listSlot_ < 0) return;
    auto& list = enabledCameras();
    // Erase, not swap-remove: "first enabled" depends on the order, and there are only a few.
    list.erase(list.begin() + listSlot_);
    // Every camera behind the erased one moved down a place, so its stored index must follow or
    // its own Unlist would erase the wrong entry.
    for (std::size_t i = static_cast<std::size_t>(listSlot_); i < list.size(); ++i) list[i]->listSlot_ = static_cast<int>(i);
    listSlot_ = -1;
}

void Camera::SetOrthographicSize(float halfHeight) {
    // A zero or negative size would make the conversions divide by zero.
    orthographicSize_ = halfHeight > 1e-6f ? halfHeight : 1e-6f;
}

float Camera::aspect() const {
    if (aspectOverride_ > 0) return aspectOverride_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// Zero or less stores 0, which makes aspect() follow the screen again, just as ResetAspect does.
void Camera::SetAspect(float widthOverHeight) { aspectOverride_ = widthOverHeight > 0 ? widthOverHeight : 0; }

int Camera::pixelWidth() const { return screenWidth(); }
int Camera::pixelHeight() const { return screenHeight(); }

// Example: size 5 on a 1080 x 1920 screen has aspect 0.5625, giving half extents (2.8125, 5).
Vec2 Camera::HalfExtents() const { return {orthographicSize_ * aspect(), orthographicSize_}; }

void Camera::ViewRect(Vec2& min, Vec2& max) const {
    Vec2 c = gameObject().position().xy();
    Vec2 h = HalfExtents();
    min = c - h;
    max = c + h;
}

// Offset from the centre over the full view size, shifted so the centre lands on 0.5. With half
// extents (2.8125, 5) and the camera at the origin, world (2.8125, 0) becomes viewport (1, 0.5).
// Points outside the view are not clamped. ViewportToWorldPoint is the exact inverse, so change
// both together.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = gameObject().position();
    Vec2 h = HalfExtents();
    return {(world.x - c.x) / (2 * h.x) + 0.5f, (world.y - c.y) / (2 * h.y) + 0.5f, world.z - c.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = gameObject().position();
    Vec2 h = HalfExtents();
    return {c.x + (v.x - 0.5f) * 2 * h.x, c.y + (v.y - 0.5f) * 2 * h.y, c.z + v.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    return {s.x / static_cast<float>(pixelWidth()), s.y / static_cast<float>(pixelHeight()), s.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// One screen size for the whole engine layer: the interface canvases read the same value.
void Camera::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }
int Camera::screenWidth() { return Screen::width(); }
int Camera::screenHeight() { return Screen::height(); }

// A cached camera that still qualifies wins without a search, even if one earlier in the list has
// since been given the tag. A failed search clears the cache, and the next call searches again.
Camera* Camera::main() {
    Camera* cached = g_mainCache.Get().Get();
    if (QualifiesAsMain(cached)) return cached;
    for (Camera* c : enabledCameras()) {
        if (QualifiesAsMain(c)) {
            g_mainCache = Ref<Camera>(c);
            return c;
        }
    }
    g_mainCache = Ref<Camera>{};
    return nullptr;
}

std::size_t Camera::enabledCount() { return enabledCameras().size(); }
Camera* Camera::enabledAt(std::size_t i) {
    auto& list = enabledCameras();
    return i < list.size() ? list[i] : nullptr;
}

// The z of 0 places the point at the camera's own depth; it is dropped from the result anyway.
bool ScreenToWorld(Vec2 screen, Vec2& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->ScreenToWorldPoint(Vec3{screen.x, screen.y, 0}).xy();
    return true;
}

bool WorldToScreen(Vec3 world, Vec2& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->WorldToScreenPoint(world).xy();
    return true;
}

bool WorldToViewport(Vec3 world, Vec2& out) {
    Camera* cam = Camera::main();
    if (!cam) return false;
    out = cam->WorldToViewportPoint(world).xy();
    return true;
}

}  // namespace rb
