#pragma once
// CameraManager: the wide camera rule and the camera's fly-in.
//
// When first activated: the main camera's size becomes (1.7777778 / aspect) x 12.3, or x 14.2 on
// a screen with a notch (a safe area that does not start at 0), which keeps the visible width
// fixed; the fly-in's end is the x of the object tagged "EndCameraX" minus the x of the view's
// right edge (plus 2.5 with a notch). No such object: the end stays 0.
//
// Fly-in, on every UpdateThis while Enable: the position steps by (+7, +2.5) a frame at z -170 and
// the camera is placed there while it has not passed the end; the first step past it switches
// this and the parallax off, leaving the camera where it was. Without an "EndCameraX" object the
// first frame ends it at once, without moving the camera.
#include "frame/mono_singleton.h"
#include "platform/core/math.h"

namespace rb::game {

class CameraManager : public MonoSingleton<CameraManager> {
public:
    static constexpr const char* kName = "CameraManager";
    static constexpr const char* kEndTag = "EndCameraX";

    // The fly-in runs while true.
    bool Enable = true;

    // The size the rule gives (aspect = width / height; zoomX: the screen has a notch).
    static float SizeFor(float aspect, bool zoomX);

    float endCameraX() const { return _endCameraX; }
    bool zoomX() const { return _zoomX; }
    Vec3 position() const { return _position; }

    void Start() override;
    void OnDestroy() override;

private:
    void Fly();

    float _endCameraX = 0;
    bool _zoomX = false;
    bool _isUpdate = false;
    Vec3 _position{};
};

}  // namespace rb::game
