#pragma once
// ParallaxController: moves the background layers after the camera, each by its own fraction of
// the camera's movement since the first frame, so near layers slide more than far ones.
//
// When first activated it subscribes to LateUpdateThis (once), takes the main camera's object to
// follow and collects every active ParallaxLayer in the scene (layers made later are not moved).
// Every late frame while Enable, if the camera moved since the last frame:
//   delta = initial camera position - camera position   (x and y)
//   layer world position = (p0.x - delta.x * xRatio, p0.y - delta.y * yRatio, p0.z)
// with p0 the layer's InitialPosition(). A camera standing still costs nothing.
#include <vector>

#include "frame/mono_singleton.h"
#include "platform/core/math.h"
#include "shell/parallax_layer.h"

namespace rb::game {

class ParallaxController : public MonoSingleton<ParallaxController> {
public:
    static constexpr const char* kName = "ParallaxController";

    // The layers move while true.
    bool Enable = true;

    std::size_t layerCount() const { return _parallaxColection.size(); }

    void Start() override;
    void OnDestroy() override;

private:
    void Follow();

    bool _isUpdate = false;
    Ref<GameObject> _followObject;
    std::vector<Ref<ParallaxLayer>> _parallaxColection;
    Vec3 _lastPosition{};
    Vec3 _initialPosition{};
    Vec3 _parallaxPos{};
    Vec2 _deltaPosition{};
    Vec3 _vector{};
};

}  // namespace rb::game
