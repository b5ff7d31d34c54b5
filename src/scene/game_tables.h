#pragma once
// The game's entries in the engine's registries, each a table in its own file:
//   physics_layers.cpp  the named physics layers ("Meteor", "Laser", "Bonus", "OnlyMain")
//   art_kinds.cpp       the game's own art kinds (game_art.h) with their painters, the beam's
//                       layout and the rock grain of irregular outlines (platform/art, draw)
//   pictures.cpp        which art each picture name is drawn with (render/sprites.h)
//   sound_recipes.cpp   how each clip name sounds (audio/sound_recipes.h)
//
// BuildGameScene registers all four before it builds anything. Layer names are reset by every
// new Engine, so a test that builds part of the scene on its own Engine calls
// RegisterPhysicsLayers() (or RegisterGameTables()) first; art kinds, pictures and recipes last
// for the process. A feature may also register its own rows from its builder (Sprites::Register with its
// own table); layer numbers, being one shared space, stay in the one table.
namespace rb::game {

void RegisterPhysicsLayers();
void RegisterArtKinds();
void RegisterPictures();
void RegisterSoundRecipes();
// All four.
void RegisterGameTables();

}  // namespace rb::game
