#pragma once
// Physics layers: 32 numbered layers, some of them named. An object's layer is
// GameObject::layer(); a layer mask has bit n set for layer n. Which layers touch each other is
// the collision matrix of the PhysicsWorld.
//
// The engine names only layer 0 "Default" and layer 1 "UI". The game names its own layers from a
// table while it builds its scene (src/scene/physics_layers.cpp). Every new Engine puts the
// table back to the engine's two names, so a scene (or a test) registers the names it uses after
// creating its Engine.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

namespace rb {

constexpr int kPhysicsLayerCount = 32;
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

namespace PhysicsLayers {
inline constexpr int kDefault = 0;
inline constexpr int kUI = 1;

// One row of a layer table.
struct NamedLayer {
    int layer;
    std::string_view name;
};

// The layer with that name, or -1.
int NameToLayer(std::string_view name);
// The name of a layer, or "" for an unnamed or out-of-range one.
std::string_view LayerToName(int layer);
// Names (or, with "", unnames) a layer. False for a layer out of range or a name another layer
// already has.
bool SetLayerName(int layer, std::string_view name);
// Names every layer of the table (SetLayerName for each row). False, with the clash logged, if
// any row was refused; the other rows still take effect.
bool Register(std::span<const NamedLayer> table);
// Puts the engine's two names back and unnames every other layer.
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
