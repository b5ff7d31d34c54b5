// The bonuses as the window draws them: each kind shows its own colours where it flies, over the
// dark sky, in both of the window's ways of drawing without a GPU.
#include "bonuses/bonus_fixture.h"
#include "platform/sdl/offscreen.h"

namespace rb::game::bonus_test {
namespace {

struct Average {
    float r = 0, g = 0, b = 0;
};

class BonusPictureTest : public BonusTest, public ::testing::WithParamInterface<sdl::Offscreen::Path> {
protected:
    // The mean colour of the output pixels within `half` world units of a world point.
    Average Around(const sdl::Offscreen& screen, Vec3 world, float half) {
        const Camera* camera = Camera::main();
        const sdl::Letterbox& lb = screen.letterbox();
        Average sum;
        int n = 0;
        for (float dx = -half; dx <= half; dx += half / 4)
            for (float dy = -half; dy <= half; dy += half / 4) {
                const Vec3 v = camera->WorldToViewportPoint(world + Vec3{dx, dy, 0});
                const int x = static_cast<int>(lb.offsetX + v.x * lb.referenceWidth * lb.scale);
                const int y = static_cast<int>(lb.offsetY + (1 - v.y) * lb.referenceHeight * lb.scale);
                const auto p = screen.Pixel(x, y);
                sum.r += p.r, sum.g += p.g, sum.b += p.b, ++n;
            }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
};

TEST_P(BonusPictureTest, EachKindShowsItsOwnColours) {
    HoldMeteors();
    sdl::Offscreen screen(540, 960, GetParam());
    ASSERT_TRUE(screen.ok()) << screen.error();
    const Vec3 sky{0, 0.5f, 0};
    const Vec3 at[] = {{-3, 5, 0}, {-1, 5, 0}, {1, 5, 0}, {3, 5, 0}};
    const Template* kinds[] = {Fire(), Freeze(), Crystal(), Chest()};
    for (int i = 0; i < 4; ++i) SpawnBonus(kinds[i], at[i]);
    StepSeconds(0.5f);  // popped in
    screen.Draw();
    const float drift = 0.5f * 100.0f / 145.0f;
    auto look = [&](int i) { return Around(screen, at[i] - Vec3{drift, 0, 0}, 0.3f); };
    const Average background = Around(screen, sky, 0.3f);
    const Average fire = look(0), freeze = look(1), crystal = look(2), chest = look(3);
    auto bright = [](const Average& a) { return a.r + a.g + a.b; };
    for (const Average* a : {&fire, &freeze, &crystal, &chest}) EXPECT_GT(bright(*a), bright(background) + 150);
    // Fire burns orange, the freeze is ice blue, the crystal sea green, the chest wood and gold.
    EXPECT_GT(fire.r, fire.g + 30);
    EXPECT_GT(fire.g, fire.b + 30);
    EXPECT_GT(freeze.b, freeze.r + 30);
    EXPECT_GT(crystal.g, crystal.r + 40);
    EXPECT_GT(crystal.b, crystal.r + 40);
    EXPECT_GT(chest.r, chest.b + 40);
    EXPECT_GT(chest.g, chest.b + 10);
}

INSTANTIATE_TEST_SUITE_P(Paths, BonusPictureTest,
                         ::testing::Values(sdl::Offscreen::Path::Cpu, sdl::Offscreen::Path::SdlSoftware),
                         [](const auto& info) { return info.param == sdl::Offscreen::Path::Cpu ? "Cpu" : "SdlSoftware"; });

}  // namespace
}  // namespace rb::game::bonus_test
