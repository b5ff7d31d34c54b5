/*
 * Picks a picture's art kind in two checks, registered art first and then a painter for it;
 * failing either gives the fallback, and `reported_` holds the warning to one per id.
 */
#include "platform/draw/draw_context.h"

#include <string>

#include "platform/art/art_kinds.h"
#include "platform/core/log.h"

namespace rb::sdl {

ArtKind ArtLookup::Get(SpriteId id) {
    const bool named = Sprites::HasArt(id);
    if (named) {
        const ArtKind kind = Sprites::Art(id, fallback_);
        if (ArtKinds::Has(kind)) return kind;
    }
    // Ids index the flags directly: id 300 grows the array to 301, new flags false.
    if (id.value >= reported_.size()) reported_.resize(id.value + 1u, false);
    if (!reported_[id.value]) {
        reported_[id.value] = true;
        Log::Warning(std::string("picture \"")
                         .append(Sprites::Name(id))
                         .append(named ? "\" names an art kind that has no painter (ArtKinds::Register); drawn as "
                                       : "\" has no art registered (Sprites::Register); drawn as ")
                         .append(ArtKindName(fallback_)));
    }
    return fallback_;
}

}  // namespace rb::sdl
