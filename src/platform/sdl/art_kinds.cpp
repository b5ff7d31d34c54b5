/*
 * Tells how an art kind is blended and named, and turns a picture id into its kind, with a
 * fallback and a single warning per id for pictures without art.
 */
#include "platform/sdl/procedural_art.h"

// Names and blend modes of the art kinds, and their look-up by picture id.
#include <array>
#include <string>

#include "platform/core/log.h"
#include "platform/sdl/draw_context.h"

namespace rb::sdl {

bool IsAdditive(ArtKind kind) {
    return kind == ArtKind::Glow || kind == ArtKind::Flare || kind == ArtKind::Star || kind == ArtKind::Nebula ||
           kind == ArtKind::Beam;
}

std::string_view ArtKindName(ArtKind kind) {
    // Indexed by the enum's value, so the order must follow ArtKind; a value past the end reads as
    // "square".
    static constexpr std::array<std::string_view, static_cast<std::size_t>(ArtKind::Count)> kNames{
        "square", "panel", "disc", "ring", "glow", "flare", "star", "nebula",
        "beam", "rock", "ice", "crystal", "gun", "check", "arrow", "chest"};
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view{"square"};
}

ArtKind ArtLookup::Get(SpriteId id) {
    if (Sprites::HasArt(id)) return Sprites::Art(id, fallback_);
    // Grows on demand: id 40 makes the list 41 long, and the new entries start as not yet
    // reported.
    if (id.value >= reported_.size()) reported_.resize(id.value + 1u, false);
    if (!reported_[id.value]) {
        reported_[id.value] = true;
        Log::Warning(std::string("picture \"").append(Sprites::Name(id)).append("\" has no art registered (Sprites::Register); drawn as ")
                         .append(ArtKindName(fallback_)));
    }
    return fallback_;
}

}  // namespace rb::sdl
