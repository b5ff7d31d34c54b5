#include "platform/sdl/procedural_art.h"

// Picture names to kinds: words in the name, checked in an order that settles the overlaps.
#include <array>

namespace rb::sdl {
namespace {

// Does a word of the name start with `word`? Words start at the beginning, after anything that
// is not a lowercase letter, or at a capital ("MeteorIce"), so "price" is not ice.
bool Has(std::string_view name, std::string_view word) {
    if (word.size() > name.size()) return false;
    for (std::size_t i = 0; i + word.size() <= name.size(); ++i) {
        const bool wordStart = i == 0 || !(name[i - 1] >= 'a' && name[i - 1] <= 'z') || (name[i] >= 'A' && name[i] <= 'Z');
        if (!wordStart) continue;
        bool same = true;
        for (std::size_t k = 0; k < word.size() && same; ++k) {
            char c = name[i + k];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            same = c == word[k];
        }
        if (same) return true;
    }
    return false;
}
template <std::size_t N>
bool HasAny(std::string_view name, const std::array<std::string_view, N>& words) {
    for (std::string_view w : words)
        if (Has(name, w)) return true;
    return false;
}

}  // namespace

ArtKind ArtForName(std::string_view name, bool forUi) {
    // Order matters: "beam_end" is a cap before it is a beam, "laser_start" a cap before a
    // star, "ice_meteor" ice before rock.
    static constexpr std::array<std::string_view, 2> kNebula{"nebula", "cloud"};
    static constexpr std::array<std::string_view, 7> kCap{"cap", "end", "start", "tip", "muzzle", "hit", "flash"};
    static constexpr std::array<std::string_view, 3> kBeam{"beam", "ray", "luch"};
    static constexpr std::array<std::string_view, 4> kIce{"ice", "frost", "freez", "snow"};
    static constexpr std::array<std::string_view, 12> kGlow{"glow", "light", "halo", "spark", "particle", "dust",
                                                            "fire", "boom", "explo", "blast", "smoke", "burn"};
    static constexpr std::array<std::string_view, 3> kCrystal{"crystal", "gem", "diamond"};
    static constexpr std::array<std::string_view, 4> kRock{"rock", "meteor", "asteroid", "stone"};
    static constexpr std::array<std::string_view, 4> kGun{"gun", "turret", "cannon", "laser"};
    static constexpr std::array<std::string_view, 2> kRing{"ring", "outline"};
    static constexpr std::array<std::string_view, 8> kDisc{"circle", "disc", "dot", "round", "ball", "coin", "knob", "handle"};
    static constexpr std::array<std::string_view, 10> kPanel{"panel", "button", "bar", "frame", "window",
                                                             "box", "slider", "fill", "back", "bg"};
    if (name.empty()) return forUi ? ArtKind::Square : ArtKind::Panel;
    if (HasAny(name, kNebula)) return ArtKind::Nebula;
    if (HasAny(name, kBeam)) return HasAny(name, kCap) ? ArtKind::Flare : ArtKind::Beam;
    if (Has(name, "laser") && HasAny(name, kCap)) return ArtKind::Flare;  // a plain "laser" is the gun
    if (Has(name, "star")) return ArtKind::Star;
    if (Has(name, "flare")) return ArtKind::Flare;
    if (HasAny(name, kIce)) return ArtKind::Ice;
    if (HasAny(name, kGlow)) return ArtKind::Glow;
    if (HasAny(name, kCrystal)) return ArtKind::Crystal;
    if (HasAny(name, kRock)) return ArtKind::Rock;
    if (Has(name, "chest")) return ArtKind::Chest;
    if (HasAny(name, kGun)) return ArtKind::Gun;
    if (Has(name, "check") || Has(name, "tick")) return ArtKind::Check;
    if (Has(name, "arrow")) return ArtKind::Arrow;
    if (HasAny(name, kRing)) return ArtKind::Ring;
    if (HasAny(name, kDisc)) return ArtKind::Disc;
    if (HasAny(name, kPanel)) return ArtKind::Panel;
    return forUi ? ArtKind::Square : ArtKind::Panel;
}

bool IsAdditive(ArtKind kind) {
    return kind == ArtKind::Glow || kind == ArtKind::Flare || kind == ArtKind::Star || kind == ArtKind::Nebula ||
           kind == ArtKind::Beam;
}

std::string_view ArtKindName(ArtKind kind) {
    static constexpr std::array<std::string_view, static_cast<std::size_t>(ArtKind::Count)> kNames{
        "square", "panel", "disc", "ring", "glow", "flare", "star", "nebula",
        "beam", "rock", "ice", "crystal", "gun", "check", "arrow", "chest"};
    const auto i = static_cast<std::size_t>(kind);
    return i < kNames.size() ? kNames[i] : std::string_view{"square"};
}

}  // namespace rb::sdl
