#pragma once
// UiParts: the interface components of one object that the canvas walk reads (its rectangle,
// graphics, fade groups and masks), in the order they were added. Telling them apart among the
// object's other components takes a type test per component and kind, and the walk passes every
// active object of a canvas for each touch and each drawn frame; the list is kept on the object's
// RectTransform instead and made again only when a component of one of these kinds is made or
// destroyed somewhere (version()). Whether each part is enabled is still read at every walk.
#include <cstdint>

namespace rb {

class Component;
class GameObject;

struct UiParts {
    enum class Kind : uint8_t { Rect, Graphic, Group, Mask };
    static constexpr int kMax = 8;

    Component* part[kMax] = {};
    Kind kind[kMax] = {};
    uint8_t count = 0;
    // False when the object has more parts than fit: the walk reads its components itself.
    bool complete = false;
    uint64_t stamp = 0;

    // Lists g's parts and stamps the list with the current version.
    void Collect(const GameObject& g);
    // The kind of c, if it is one of the parts; false for any other component.
    static bool KindOf(Component* c, Kind& kind);

    static uint64_t version() { return version_; }
    // Called by the constructors and destructors of the four kinds.
    static void Changed() { ++version_; }

private:
    static inline uint64_t version_ = 1;
};

}  // namespace rb
