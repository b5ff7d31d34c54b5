/*
 * Keeps one process-wide array of kinds indexed by id, filled with the engine's rows on first use.
 * Readers go through Find, which turns an id out of range or without a painter into nullptr, and
 * each helper picks its own fallback from that.
 */
#include "platform/art/art_kinds.h"

#include <array>
#include <span>

namespace rb::sdl {
namespace {

struct Table {
    std::array<ArtKindDef, kMaxArtKinds> kinds{};
    std::size_t end = 0;
    uint32_t version = 0;
};

Table& TheTable() {
    static Table table = [] {
        Table t;
        for (const ArtKindDef& def : EngineArtKinds()) t.kinds[t.end++] = def;
        return t;
    }();
    return table;
}

}  // namespace

namespace ArtKinds {

bool Register(ArtKind kind, const ArtKindDef& def) {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= kMaxArtKinds || def.name.empty() || !def.paint) return false;
    Table& t = TheTable();
    t.kinds[i] = def;
    // Gaps are allowed: with end at 8, registering id 10 moves it to 11, and Find returns nullptr
    // for 8 and 9.
    if (i >= t.end) t.end = i + 1;
    ++t.version;
    return true;
}

const ArtKindDef* Find(ArtKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    if (i >= kMaxArtKinds) return nullptr;
    const ArtKindDef& def = TheTable().kinds[i];
    return def.paint ? &def : nullptr;
}

bool Has(ArtKind kind) { return Find(kind) != nullptr; }
std::size_t End() { return TheTable().end; }
uint32_t Version() { return TheTable().version; }

}  // namespace ArtKinds

Pixmap MakeArt(ArtKind kind) {
    const ArtKindDef* def = ArtKinds::Find(kind);
    // Square is seeded with the table and Register refuses a null painter, so this fallback can be
    // dereferenced unchecked.
    return (def ? def : ArtKinds::Find(ArtKind::Square))->paint();
}

bool IsAdditive(ArtKind kind) {
    const ArtKindDef* def = ArtKinds::Find(kind);
    return def && def->additive;
}

std::string_view ArtKindName(ArtKind kind) {
    const ArtKindDef* def = ArtKinds::Find(kind);
    return def ? def->name : std::string_view{"none"};
}

}  // namespace rb::sdl
