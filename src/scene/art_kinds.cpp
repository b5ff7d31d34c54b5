#include "scene/game_art.h"

// The game's art kinds in the engine's table, each with its painter, and what the world drawer
// does with two of them: a beam has a layout of its own, and the rock fills every irregular
// outline (the meteors).
#include "platform/art/art_kinds.h"
#include "platform/draw/world_art.h"
#include "scene/art_painters.h"
#include "scene/game_tables.h"

namespace rb::game {
namespace {

using namespace art_painters;

struct Row {
    ArtKind kind;
    sdl::ArtKindDef def;
};

constexpr Row kKinds[] = {
    {GameArt::Beam, {"beam", MakeBeam, true}},
    {GameArt::Rock, {"rock", MakeRock, false}},
    {GameArt::Ice, {"ice", MakeIce, false}},
    {GameArt::Crystal, {"crystal", MakeCrystal, false}},
    {GameArt::Gun, {"gun", MakeGun, false}},
    {GameArt::Check, {"check", MakeCheck, false}},
    {GameArt::Arrow, {"arrow", MakeArrow, false}},
    {GameArt::Chest, {"chest", MakeChest, false}},
    {GameArt::Hand, {"hand", MakeHand, false}},
    {GameArt::Gear, {"gear", MakeGear, false}},
};

// A beam's picture is its cross-section: the profile runs across the picture's x, and the beam
// along the longer side of its rectangle. It draws twice: a glow in the tint, then the hot core,
// the same picture at a little under half the width, close to white.
void DrawBeam(const sdl::SpriteQuad& s) {
    const Affine2& m = s.m;
    const Vec2 lo = s.lo, hi = s.hi;
    const float lenX = sdl::AxisLength(m.a, m.b) * (hi.x - lo.x), lenY = sdl::AxisLength(m.c, m.d) * (hi.y - lo.y);
    const bool alongX = lenX > lenY;
    sdl::LongQuad(s.ctx, m, s.region, lo, hi, s.t0, s.t1, s.color, alongX);
    const Color core = Color::Lerp(s.color, Color::White(), 0.7f).WithAlpha(s.color.a);
    const Vec2 mid = (lo + hi) * 0.5f;
    const Vec2 half = (hi - lo) * 0.5f;
    const Vec2 cLo = alongX ? Vec2{lo.x, mid.y - half.y * 0.45f} : Vec2{mid.x - half.x * 0.45f, lo.y};
    const Vec2 cHi = alongX ? Vec2{hi.x, mid.y + half.y * 0.45f} : Vec2{mid.x + half.x * 0.45f, hi.y};
    sdl::LongQuad(s.ctx, m, s.region, cLo, cHi, s.t0, s.t1, core, alongX);
}

}  // namespace

void RegisterArtKinds() {
    for (const Row& row : kKinds) sdl::ArtKinds::Register(row.kind, row.def);
    sdl::WorldArt::SetSpriteLayout(GameArt::Beam, DrawBeam);
    sdl::WorldArt::SetOutlineGrain(GameArt::Rock);
}

}  // namespace rb::game
