#include "scene/game_tables.h"

#include "platform/render/sprites.h"
#include "scene/game_art.h"

namespace rb::game {
namespace {

// Every picture the scene names, with the art it is drawn in. A picture missing here still
// draws (a plain rectangle or tile) and the window logs its name once.
constexpr SpriteArt kPictures[] = {
    // the background
    {"star_far", ArtKind::Star},
    {"star_mid", ArtKind::Star},
    {"star_near", ArtKind::Star},
    // the guns and their beams
    {"stand_disc", ArtKind::Disc},
    {"gun", GameArt::Gun},
    {"beam", GameArt::Beam},
    {"beam_end", ArtKind::Flare},
    {"glow", ArtKind::Glow},
    {"spark", ArtKind::Glow},
    {"learn_arrow", GameArt::Arrow},
    // the meteors
    {"bonus_star", ArtKind::Star},
    {"ice_overlay", GameArt::Ice},
    // the flying bonuses: frosted ice, a cut gem, and flat colour for their small details
    {"bonus_ice", GameArt::Ice},
    {"bonus_gem", GameArt::Crystal},
    {"bonus_flat", ArtKind::Square},
    // experience and level
    {"xp_dot", ArtKind::Disc},
    {"xp_glow", ArtKind::Glow},
    {"firework_spark", ArtKind::Glow},
    {"level_bar_back", ArtKind::Panel},
    {"level_bar_fill", ArtKind::Panel},
    {"level_disc", ArtKind::Disc},
    // the panels
    {"panel_wave", ArtKind::Panel},
    {"disc_timer", ArtKind::Disc},
    {"arrow_skip", GameArt::Arrow},
    {"upgrade_panel", ArtKind::Panel},
    {"upgrade_button", ArtKind::Panel},
    // a switch: its track in two faces (the owner shows one, SwitchLook colours it) and its knob
    {"switch_track_off", ArtKind::Panel},
    {"switch_track_on", ArtKind::Panel},
    {"switch_knob", ArtKind::Disc},
    {"window_panel", ArtKind::Panel},
};

}  // namespace

void RegisterPictures() { Sprites::Register(kPictures); }

}  // namespace rb::game
