#include "scene/game_tables.h"

#include "platform/physics/layers.h"

namespace rb::game {
namespace {

// The beams cast against "Meteor" (the main beam, and any beam while a bonus is held, against
// "OnlyMain" too); the beam ends sit on "Laser"; the flying bonuses on "Bonus". Layers 0 and 1
// are the engine's own.
constexpr PhysicsLayers::NamedLayer kLayers[] = {
    {2, "Meteor"},
    {3, "Laser"},
    {4, "Bonus"},
    {5, "OnlyMain"},
};

}  // namespace

void RegisterPhysicsLayers() { PhysicsLayers::Register(kLayers); }

void RegisterGameTables() {
    RegisterPhysicsLayers();
    RegisterArtKinds();
    RegisterPictures();
    RegisterSoundRecipes();
}

}  // namespace rb::game
