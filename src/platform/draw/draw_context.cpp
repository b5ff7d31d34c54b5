#include "platform/draw/draw_context.h"

#include <string>

#include "platform/core/log.h"

namespace rb::sdl {

ArtKind ArtLookup::Get(SpriteId id) {
    if (Sprites::HasArt(id)) return Sprites::Art(id, fallback_);
    if (id.value >= reported_.size()) reported_.resize(id.value + 1u, false);
    if (!reported_[id.value]) {
        reported_[id.value] = true;
        Log::Warning(std::string("picture \"").append(Sprites::Name(id)).append("\" has no art registered (Sprites::Register); drawn as ")
                         .append(ArtKindName(fallback_)));
    }
    return fallback_;
}

}  // namespace rb::sdl
