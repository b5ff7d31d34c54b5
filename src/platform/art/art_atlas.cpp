/*
 * Paints the kinds into one square sheet and notes where each landed. Build clears the sheet and
 * regions, then walks the ids in order: the table gives a painter, the packer a place, and the
 * pixels and region are written there. Ids without a kind keep their zeroed region.
 */
#include "platform/art/art_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/art/art_kinds.h"
#include "platform/art/shelf_packer.h"

namespace rb::sdl {

bool ArtAtlas::Build() {
    sheet_.width = sheet_.height = kSize;
    sheet_.rgba.assign(static_cast<std::size_t>(kSize * kSize * 4), 0);
    regions_.fill(AtlasRegion{0, 0, 0, 0, 0, 0, 0, 0});
    builtVersion_ = ArtKinds::Version();
    ShelfPacker packer(kSize, kSize, kPadding);
    for (std::size_t k = 0; k < ArtKinds::End(); ++k) {
        const ArtKindDef* kind = ArtKinds::Find(static_cast<ArtKind>(k));
        if (!kind) continue;
        const Pixmap art = kind->paint();
        int x = 0, y = 0;
        if (!packer.Insert(art.width, art.height, x, y)) return false;
        // Copy with the edge pixels stretched over the padding.
        for (int py = -kPadding; py < art.height + kPadding; ++py)
            for (int px = -kPadding; px < art.width + kPadding; ++px) {
                // Clamping repeats the border: for a picture 8 wide, px -2 and -1 read column 0,
                // while 8 and 9 read column 7.
                const int sx = std::clamp(px, 0, art.width - 1), sy = std::clamp(py, 0, art.height - 1);
                std::memcpy(sheet_.At(x + px, y + py), art.At(sx, sy), 4);
            }
        AtlasRegion& r = regions_[k];
        r.x = x;
        r.y = y;
        r.width = art.width;
        r.height = art.height;
        const float inv = 1.0f / static_cast<float>(kSize);
        // Half a texel in from each side: width 8 at x = 2 gives 2.5/512 to 9.5/512.
        r.u0 = (static_cast<float>(x) + 0.5f) * inv;
        r.v0 = (static_cast<float>(y) + 0.5f) * inv;
        r.u1 = (static_cast<float>(x + art.width) - 0.5f) * inv;
        r.v1 = (static_cast<float>(y + art.height) - 0.5f) * inv;
    }
    return true;
}

}  // namespace rb::sdl
