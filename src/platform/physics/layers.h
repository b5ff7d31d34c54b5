#pragma once
// Physics layers: 32 numbered layers, some of them named. An object's layer is
// GameObject::layer(); a layer mask has bit n set for layer n. Which layers touch each other is
// the collision matrix of the PhysicsWorld.
//
// The names are this game's project settings. A test may rename layers; every new Engine puts the
// table back to the defaults below.
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace rb {

constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

namespace PhysicsLayers {
// The default table: 0 "Default", 1 "UI", 2 "Meteor", 3 "Laser", 4 "Bonus", 5 "OnlyMain".
inline constexpr int kDefault = 0;

// The layer with that name, or -1.
int NameToLayer(std::string_view name);
// The name of a layer, or "" for an unnamed or out-of-range one.
std::string_view LayerToName(int layer);
// Names (or, with "", unnames) a layer. False for a layer out of range or a name another layer
// already has.
bool SetLayerName(int layer, std::string_view name);
// Puts the default table back.
void ResetNames();
}  // namespace PhysicsLayers

struct LayerMask {
    uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(uint32_t bits) : value(bits) {}
    constexpr operator uint32_t() const { return value; }  // NOLINT: masks combine with |
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kPhysicsLayerCount && (value >> layer & 1u) != 0;
    }

    // The mask of the named layers; unknown names add nothing (and are logged once per call).
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static LayerMask GetMask(Names... names) {
        return GetMask(std::initializer_list<std::string_view>{std::string_view(names)...});
    }
    static int NameToLayer(std::string_view name) { return PhysicsLayers::NameToLayer(name); }
    static std::string_view LayerToName(int layer) { return PhysicsLayers::LayerToName(layer); }
};

}  // namespace rb
