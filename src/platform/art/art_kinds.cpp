#include "platform/art/procedural_art.h"

// Names and blend modes of the art kinds.
#include <array>
#include <string>

namespace rb::sdl {

bool IsAdditive(ArtKind kind) {
    return kind == ArtKind::Glow || kind == ArtKind::Flare || kind == ArtKind::Star || kind == ArtKind::Nebula ||
           kind == ArtKind::Beam;
}

std::string_view ArtKindName(ArtKind kind) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(ArtKind::Count)> kNames{
        "square", "panel", "disc", "ring", "glow", "flare", "star", "nebula",
        "beam", "rock", "ice", "crystal", "gun", "check", "arrow", "chest", "hand", "gear"};
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view{"square"};
}

}  // namespace rb::sdl
