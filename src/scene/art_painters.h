#pragma once
// The painters of the game's own art kinds (game_art.h): each draws its picture once, white or
// grey on a transparent ground so that a renderer's colour tints it, from fixed hash noise.
#include "platform/art/procedural_art.h"

namespace rb::game::art_painters {

sdl::Pixmap MakeBeam();
sdl::Pixmap MakeRock();
sdl::Pixmap MakeIce();
sdl::Pixmap MakeCrystal();
sdl::Pixmap MakeGun();
sdl::Pixmap MakeCheck();
sdl::Pixmap MakeArrow();
sdl::Pixmap MakeChest();
sdl::Pixmap MakeHand();
sdl::Pixmap MakeGear();

}  // namespace rb::game::art_painters
