// Drawing the interface offscreen: images with a fill amount, hair-spaced amounts and Cyrillic
// words rendered as glyphs (compared with the font's missing-glyph box), labels laid out again
// only when they change, and steady frames that allocate nothing, SDL's own memory included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/alloc_counter.h"
#include "offscreen_fixture.h"
#include "platform/render/shape_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/sdl/glyph_ladder.h"
#include "platform/sdl/sdl_allocations.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace rb::sdl::test {
namespace {

// A code point DejaVu Sans does not have: it draws the font's missing-glyph box.
constexpr const char* kMissing = "\xEE\x80\x80";  // U+E000, private use

class SdlUiDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        RectTransform* rt = RectTransform::Create(engine.scene(), "Canvas");
        rt->gameObject().AddComponent<Canvas>();
        canvas = &rt->gameObject();
    }
    // A box at a reference-screen position (pixels from the canvas centre), size in pixels.
    RectTransform* Box(Vec2 at, Vec2 size) {
        RectTransform* rt = RectTransform::Create(engine.scene(), "Box", canvas);
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
        return rt;
    }
    Text* Label(Vec2 at, const std::string& text, int fontSize = 80) {
        RectTransform* rt = Box(at, {1000, 120});
        auto* t = rt->gameObject().AddComponent<Text>();
        t->SetText(text);
        t->SetFontSize(fontSize);
        t->SetAlignment(TextAnchor::MiddleLeft);
        t->SetWrap(false);
        return t;
    }
    // The ink of the output rectangle of a reference box: a mask of bright pixels, cropped to
    // where the ink is.
    struct Ink {
        int left = 0, top = 0, width = 0, height = 0, count = 0;
        std::vector<bool> mask;  // width x height, cropped
    };
    Ink InkOf(Vec2 at, Vec2 size) const {
        const Letterbox& lb = screen.letterbox();
        const Vec2 tl = lb.ToOutput({540 + at.x - size.x / 2, 960 + at.y + size.y / 2});
        const int x0 = static_cast<int>(tl.x), y0 = static_cast<int>(tl.y);
        const int w = static_cast<int>(size.x * lb.scale), h = static_cast<int>(size.y * lb.scale);
        auto lit = [&](int x, int y) { const Rgba p = screen.Pixel(x, y); return p.r > 128 && p.g > 128 && p.b > 128; };
        int minX = w, minY = h, maxX = -1, maxY = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (lit(x0 + x, y0 + y)) {
                    minX = std::min(minX, x), maxX = std::max(maxX, x);
                    minY = std::min(minY, y), maxY = std::max(maxY, y);
                }
        Ink ink;
        if (maxX < 0) return ink;
        ink.left = minX;
        ink.top = minY;
        ink.width = maxX - minX + 1;
        ink.height = maxY - minY + 1;
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                ink.mask.push_back(lit(x0 + x, y0 + y));
                ink.count += ink.mask.back();
            }
        return ink;
    }
    static bool SameShape(const Ink& a, const Ink& b) {
        if (std::abs(a.width - b.width) > 1 || std::abs(a.height - b.height) > 1) return false;
        int differ = 0;
        const int w = std::min(a.width, b.width), h = std::min(a.height, b.height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differ += a.mask[static_cast<std::size_t>(y * a.width + x)] != b.mask[static_cast<std::size_t>(y * b.width + x)];
        return differ * 5 < std::max(a.count, b.count);  // under a fifth of the ink differs
    }
    GameObject* canvas = nullptr;
};

TEST_P(SdlUiDrawTest, ImageFillAmountShowsThatShareOfTheImage) {
    auto* image = Box({0, 0}, {400, 200})->gameObject().AddComponent<Image>();
    image->SetColor(Color::Hex(0x00FF00));
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    Frame();
    // The box spans x -200..200 of the reference around the centre: 100 output pixels a side.
    EXPECT_TRUE(Greenish(screen.Pixel(270 - 60, 480)));
    EXPECT_FALSE(Greenish(screen.Pixel(270 + 60, 480)));
    image->SetFillAmount(1);
    Frame();
    EXPECT_TRUE(Greenish(screen.Pixel(270 + 60, 480)));
    image->SetFillAmount(0);
    Frame();
    EXPECT_FALSE(Greenish(screen.Pixel(270 - 60, 480)));
}

TEST_P(SdlUiDrawTest, HairSpacedAmountDrawsDigitsAndAThinGapNotABox) {
    Label({0, 400}, "12\xE2\x80\x8A" "345");
    Label({0, 200}, std::string("12") + kMissing + "345");
    Label({0, 0}, "12345");
    Frame();
    const Ink spaced = InkOf({0, 400}, {1000, 120}), boxed = InkOf({0, 200}, {1000, 120}),
              plain = InkOf({0, 0}, {1000, 120});
    ASSERT_GT(plain.count, 100);
    // The font has a real hair space, and it adds no ink: only a sliver of width.
    EXPECT_TRUE(screen.FontHas(0x200A));
    EXPECT_FALSE(screen.FontHas(0xE000));
    EXPECT_NEAR(spaced.count, plain.count, plain.count / 20);
    EXPECT_GT(spaced.width, plain.width);
    EXPECT_LT(spaced.width, plain.width + 8);
    // The missing glyph is a box: much more ink and a wide gap.
    EXPECT_GT(boxed.count, spaced.count + 60);
    EXPECT_GT(boxed.width, spaced.width + 10);
}

TEST_P(SdlUiDrawTest, CyrillicLettersAreGlyphsOfTheirOwnNotTheMissingBox) {
    const char* letters[] = {"\xD0\xA3", "\xD1\x80", "\xD0\xBE", "\xD0\xB2", "\xD0\xB5", "\xD0\xBD", "\xD1\x8C"};  // Уровень
    for (int i = 0; i < 7; ++i) Label({0, 700 - 150.0f * static_cast<float>(i)}, letters[i]);
    Label({0, -400}, kMissing);
    Label({0, -600}, "\xD0\xA3\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD0\xBD\xD1\x8C");
    Frame();
    const Ink box = InkOf({0, -400}, {1000, 120});
    ASSERT_GT(box.count, 30);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const Ink letter = InkOf({0, 700 - 150.0f * static_cast<float>(i)}, {1000, 120});
        EXPECT_GT(letter.count, 20);
        EXPECT_FALSE(SameShape(letter, box));
    }
    const Ink word = InkOf({0, -600}, {1000, 120});
    EXPECT_GT(word.width, 150);
}

TEST_P(SdlUiDrawTest, ALabelIsLaidOutAgainOnlyWhenItsLookChanges) {
    Text* label = Label({0, 0}, "$ 100");
    Frame();
    const uint64_t first = screen.labelLayouts();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(screen.labelLayouts(), first);
    label->SetAlpha(0.5f);  // fades are applied when drawing
    label->gameObject().SetLocalPosition(label->gameObject().localPosition() + Vec3{30, 0, 0});
    Frame();
    EXPECT_EQ(screen.labelLayouts(), first);
    label->SetText("$ 101");
    Frame();
    Frame();
    EXPECT_EQ(screen.labelLayouts(), first + 1);
    label->SetColor(Color::Hex(0xFF0000));
    Frame();
    EXPECT_EQ(screen.labelLayouts(), first + 2);
}

TEST_P(SdlUiDrawTest, AMaskedPanelClipsItsContentAndNotTheNextFrame) {
    // A masked viewport with a green panel twice its width inside.
    RectTransform* viewport = Box({0, -400}, {400, 200});
    viewport->gameObject().AddComponent<RectMask2D>();
    RectTransform* content = RectTransform::Create(engine.scene(), "Content", &viewport->gameObject());
    content->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 200});
    content->gameObject().AddComponent<Image>()->SetColor(Color::Hex(0x00FF00));
    // A red square in the world, away from the mask.
    GameObject* square = engine.scene().CreateObject("Square");
    square->SetLocalPosition({0, 5, 0});
    square->AddComponent<SpriteRenderer>(SpriteId{}, Vec2{2, 2}, Color::Hex(0xFF0000));
    Frame();
    EXPECT_TRUE(Greenish(screen.Pixel(270, 680)));         // inside the viewport
    EXPECT_FALSE(Greenish(screen.Pixel(270 - 150, 680)));  // the panel's part outside it
    EXPECT_TRUE(Reddish(At(0, 5)));
    // The square moves away: where it was, the next frame shows space again.
    square->SetLocalPosition({-4, -6, 0});
    Frame();
    EXPECT_FALSE(Reddish(At(0, 5)));
    EXPECT_TRUE(Reddish(At(-4, -6)));
}

TEST_P(SdlUiDrawTest, SteadyFramesAllocateNothingWhileLabelsChangeAndThingsMove) {
    InstallAllocationCounter();
    Text* balance = Label({-300, 600}, "$ 0");
    auto* bar = Box({0, 300}, {600, 40})->gameObject().AddComponent<Image>();
    bar->SetType(ImageType::Filled);
    GameObject* rockObject = engine.scene().CreateObject("Rock");
    auto* rock = rockObject->AddComponent<ShapeRenderer>();
    Random random(5);
    rock->SetRock(1.5f, 12, 0.3f, random);
    rock->SetRingColor(Color::Hex(0xFF8A00));
    rock->SetRingWidth(0.3f);
    GameObject* star = engine.scene().CreateObject("Star");
    star->AddComponent<SpriteRenderer>(Sprites::Register("test_ui_star", ArtKind::Star), Vec2{0.5f, 0.5f});
    // The first 120 frames are the warm-up: every digit and fill is seen once.
    std::string text;
    for (int frame = 0; frame < 300; ++frame) {
        const uint64_t before = alloc::Count(), sdlBefore = SdlAllocations();
        text = "$ " + std::to_string(1000 + frame * 37 % 9000);
        balance->SetText(text);
        bar->SetFillAmount(static_cast<float>(frame % 50) / 50.0f);
        rockObject->SetLocalPosition({4.0f - static_cast<float>(frame % 100) * 0.08f, 0, 0});
        rockObject->SetLocalRotation(static_cast<float>(frame) * 3.0f);
        star->SetLocalPosition({-4.0f + static_cast<float>(frame % 100) * 0.08f, 6.0f, 0});
        const uint64_t textAllocations = alloc::Count() - before;  // the test's own string work
        Frame();
        if (frame >= 120) {
            EXPECT_EQ(alloc::Count() - before - textAllocations, 0u) << "frame " << frame;
            EXPECT_EQ(SdlAllocations() - sdlBefore, 0u) << "frame " << frame;
        }
    }
}

TEST_P(SdlUiDrawTest, LabelsBetweenGlyphSizesStillShowAtTheirOwnSize) {
    // Glyphs come from a few rasterised sizes; a label between them is drawn shrunk from the
    // next one up, and must come out at its own size. Output pixels are half the font size.
    const int sizes[] = {28, 40, 42, 50, 70, 84, 100};
    std::vector<Text*> labels;
    for (int i = 0; i < 7; ++i) labels.push_back(Label({0, 750 - 250.0f * static_cast<float>(i)}, "HHHH", sizes[i]));
    Frame();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(sizes[i]);
        const Ink ink = InkOf({0, 750 - 250.0f * static_cast<float>(i)}, {1000, 240});
        // DejaVu's capital H: 0.73 em high, four of them 2.81 em from the first ink to the last.
        const float em = static_cast<float>(sizes[i]) * 0.5f;
        EXPECT_NEAR(static_cast<float>(ink.height), em * 0.73f, 1.5f) << "width " << ink.width;
        EXPECT_NEAR(static_cast<float>(ink.width), em * 2.81f, std::max(2.5f, em * 0.04f));
    }
}

TEST(GlyphLadder, SizesGoToTheRasterisedSizeAtOrAboveThem) {
    const struct { float pixels; int ladder; } cases[] = {
        {0, 8}, {-5, 8}, {std::nanf(""), 8}, {7.4f, 8}, {8.2f, 10}, {16, 16}, {16.5f, 19}, {21, 23}, {42, 45},
        {45, 45}, {399, 400}, {5000, 400}};
    for (const auto& c : cases) EXPECT_EQ(GlyphLadderPixels(c.pixels), c.ladder) << c.pixels;
}

TEST_P(SdlUiDrawTest, APoppingLabelThatComesBackLongAfterAllocatesNothing) {
    InstallAllocationCounter();
    // A pooled "+$" amount: it pops in (scale 0 to 1), stays, hides, and is shown again much
    // later with another amount, after the drawer has forgotten its layout.
    Text* amount = Label({0, 0}, "+$0", 46);
    GameObject& go = amount->gameObject();
    std::string text;
    auto show = [&](int value, bool check) {
        text = "+$" + std::to_string(value);
        const uint64_t before = alloc::Count(), sdlBefore = SdlAllocations();
        amount->SetText(text);
        const uint64_t own = alloc::Count() - before;  // the test's own string work
        go.SetActive(true);
        for (int f = 0; f <= 20; ++f) {
            const float k = static_cast<float>(f) / 20.0f;
            go.SetLocalScale({k, k, 1});
            Frame();
        }
        for (int f = 0; f < 30; ++f) Frame();
        if (check) {
            EXPECT_EQ(alloc::Count() - before - own, 0u) << "showing " << value;
            EXPECT_EQ(SdlAllocations() - sdlBefore, 0u) << "showing " << value;
        }
        go.SetActive(false);
    };
    show(1234567890, false);  // the first show opens its glyph size
    for (int f = 0; f < 1300; ++f) Frame();
    show(98765, true);
    show(4444, true);
}

TEST_P(SdlUiDrawTest, AWindowFirstOpenedLongAfterTheFirstFrameAllocatesNothing) {
    InstallAllocationCounter();
    // A closed window of labels at sizes nothing else on screen uses: a bold title with an italic
    // word, a long wrapped text, a small caption. The first frame makes their layouts and opens
    // their faces; opening the window later draws them from those.
    RectTransform* windowRect = Box({0, 0}, {1000, 1200});
    GameObject& window = windowRect->gameObject();
    auto add = [&](Vec2 at, const std::string& s, int size, FontStyle style, bool wrap) {
        RectTransform* rt = RectTransform::Create(engine.scene(), "Label", &window);
        rt->Place({0.5f, 0.5f}, {0.5f, 0.5f}, at, {900, 300});
        auto* t = rt->gameObject().AddComponent<Text>();
        t->SetText(s);
        t->SetFontSize(size);
        t->SetFontStyle(style);
        t->SetWrap(wrap);
        return t;
    };
    add({0, 450}, "Offline <i>mining</i>", 111, FontStyle::Bold, false);
    add({0, 0}, "While you were away the drones kept mining the belt and stored every crystal they found", 37,
        FontStyle::Normal, true);
    add({0, -450}, "Tap to collect", 23, FontStyle::Italic, false);
    window.SetActive(false);
    Label({-300, 800}, "$ 0");
    for (int f = 0; f < 5; ++f) Frame();
    const uint64_t before = alloc::Count(), sdlBefore = SdlAllocations();
    window.SetActive(true);
    for (int f = 0; f < 5; ++f) Frame();
    EXPECT_EQ(alloc::Count() - before, 0u);
    EXPECT_EQ(SdlAllocations() - sdlBefore, 0u);
    // And it is drawn: the long text's box has ink.
    EXPECT_GT(InkOf({0, 0}, {900, 300}).count, 0);
}

RB_DRAW_PATHS(SdlUiDrawTest);

}  // namespace
}  // namespace rb::sdl::test
