/*
 * Maps layer numbers to names in one table, where the index is the layer and an empty string means
 * unnamed. The table is built on first use and signs up with Statics to be reset. SetLayerName
 * refuses a name held by another layer, so a lookup has at most one answer. Register and GetMask
 * log a bad entry and carry on with the rest.
 */
#include "platform/physics/layers.h"

#include <array>
#include <string>

#include "platform/core/log.h"
#include "platform/core/statics.h"

namespace rb {
namespace {

struct NameTable {
    std::array<std::string, kPhysicsLayerCount> names;
    NameTable() {
        Reset();
        // The lambda captures nothing and gets the table through self; the table is a
        // function-local static, so that address stays valid.
        Statics::Register([](void* self) { static_cast<NameTable*>(self)->Reset(); }, this);
    }
    void Reset() {
        for (auto& n : names) n.clear();
        names[PhysicsLayers::kDefault] = "Default";
        names[PhysicsLayers::kUI] = "UI";
    }
};

NameTable& table() {
    static NameTable t;
    return t;
}

}  // namespace

namespace PhysicsLayers {

int NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check an empty name would match the first
    // of them, layer 2 after a reset.
    if (name.empty()) return -1;
    const auto& names = table().names;
    for (int i = 0; i < kPhysicsLayerCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view LayerToName(int layer) {
    if (layer < 0 || layer >= kPhysicsLayerCount) return {};
    // The view points into the table and is good only until this layer is renamed or the names are
    // reset.
    return table().names[static_cast<std::size_t>(layer)];
}

bool SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kPhysicsLayerCount) return false;
    int existing = NameToLayer(name);
    // Giving a layer its own name again succeeds, and an empty name finds no holder, so several
    // layers can be unnamed.
    if (existing >= 0 && existing != layer) return false;
    table().names[static_cast<std::size_t>(layer)].assign(name);
    return true;
}

bool Register(std::span<const NamedLayer> rows) {
    bool all = true;
    for (const NamedLayer& row : rows) {
        if (SetLayerName(row.layer, row.name)) continue;
        all = false;
        Log::Warning(std::string("PhysicsLayers::Register: cannot name layer ")
                         .append(std::to_string(row.layer))
                         .append(" \"")
                         .append(row.name)
                         .append("\" (out of range, or another layer has that name)"));
    }
    return all;
}

void ResetNames() { table().Reset(); }

}  // namespace PhysicsLayers

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t bits = 0;
    for (std::string_view n : names) {
        int layer = PhysicsLayers::NameToLayer(n);
        if (layer < 0) {
            Log::Warning(std::string("LayerMask::GetMask: no physics layer named \"").append(n).append("\""));
            continue;
        }
        // "Default" and "UI" give 1 | 2 = 3; the unsigned 1 keeps the shift well defined for layer
        // 31.
        bits |= 1u << layer;
    }
    return LayerMask(bits);
}

}  // namespace rb
