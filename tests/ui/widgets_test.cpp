// Widget data: text versions and rich text, image fill shapes, layout groups, listener lists,
// and the draw list the backend reads.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas_group.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_event.h"
#include "platform/ui/ui_walk.h"
#include "ui_fixture.h"

namespace {

using rb::Vec2;

// Tests that need the fixture's scene, Step() and box helpers go under this class; the rich text
// test needs no scene at all and the image fill test builds its own engine, so both use plain
// TEST.
class WidgetsTest : public uitest::UiFixture {};

// The rows run in order on one Text, and each starts from the state the previous row left. "Same
// string" expects no bump only because "new string" has just set that value, so reordering or
// removing a row can change what its neighbours prove.
TEST_F(WidgetsTest, TextVersionMovesOnlyWhenTheGlyphsWouldChange) {
    auto* t = Box("label", {0, 0}, {400, 100})->gameObject().AddComponent<rb::Text>();
    struct Change { const char* what; std::function<void()> apply; bool bumps; };
    const Change changes[] = {
        {"new string", [&] { t->SetText("1.5K"); }, true},
        {"same string", [&] { t->SetText("1.5K"); }, false},
        {"font size", [&] { t->SetFontSize(60); }, true},
        {"same font size", [&] { t->SetFontSize(60); }, false},
        {"alpha only", [&] { t->SetAlpha(0.25f); }, false},
        {"colour", [&] { t->SetColor(rb::Color::Hex(0xFF8800, 0.25f)); }, true},
        {"alignment", [&] { t->SetAlignment(rb::TextAnchor::UpperLeft); }, true},
        {"style", [&] { t->SetFontStyle(rb::FontStyle::Bold); }, true},
        {"rich text off", [&] { t->SetRichText(false); }, true},
        {"wrap off", [&] { t->SetWrap(false); }, true},
        {"tint (pressed look)", [&] { t->SetTint({0.5f, 0.5f, 0.5f, 1}); }, false},
    };
    for (const Change& c : changes) {
        // Only a difference from the value read just before the change matters, so a setter may
        // raise the version by more than one.
        const uint32_t before = t->version();
        c.apply();
        EXPECT_EQ(t->version() != before, c.bumps) << c.what;
    }
    // Plain text is one run; the parse follows the version.
    t->SetText("<b>x</b>");
    // The table left rich text off, so the tags count as ordinary characters and nothing splits
    // the string.
    ASSERT_EQ(t->runs().size(), 1u);
    EXPECT_EQ(t->plainText(), "<b>x</b>");
    // The string is not set again here: switching the flag alone has to make the next read parse
    // the stored text afresh.
    t->SetRichText(true);
    EXPECT_EQ(t->plainText(), "x");
    EXPECT_TRUE(t->runs()[0].bold);
}

TEST(RichTextTest, SplitsRunsAndShowsWhatIsNotATag) {
    std::string plain;
    std::vector<rb::TextRun> runs;
    // The tags vanish from the plain text, and runs index into what remains: "Earn " covers 0 to
    // 4, "x2" begins at 5 with length 2, and " coins" begins at 7 with length 6.
    rb::ParseRichText("Earn <color=#FF8000>x2</color> coins", plain, runs);
    EXPECT_EQ(plain, "Earn x2 coins");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_EQ(plain.substr(runs[1].begin, runs[1].length), "x2");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_EQ(runs[1].color, rb::Color::Hex(0xFF8000));
    EXPECT_EQ(plain.substr(runs[2].begin, runs[2].length), " coins");

    // The same string and vector are passed in again, so the parser must replace their old
    // contents; appending would leave six runs instead of three. The inner colour tag splits the
    // text but inherits bold from the enclosing tag.
    rb::ParseRichText("<size=50><b>Lvl <color=#00FF0080>5</color></b></size>!", plain, runs);
    EXPECT_EQ(plain, "Lvl 5!");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].bold);
    EXPECT_EQ(runs[0].size, 50);
    // Eight hex digits carry alpha in the last pair: 0x80 is 128, giving 128/255. Six digits, as
    // in the first string, carry colour only.
    EXPECT_NEAR(runs[1].color.a, 128.0f / 255.0f, 1e-6);
    EXPECT_TRUE(runs[1].bold);
    EXPECT_FALSE(runs[2].bold);
    // Size 0 means the run sets no size of its own, which is the state after the closing size tag.
    EXPECT_EQ(runs[2].size, 0);

    struct Literal { const char* in; const char* out; };
    // A tag that can't be understood stays visible, and so does its closing partner, as with the
    // two-digit colour. A valid tag left open is still consumed.
    const Literal literals[] = {
        {"a < b", "a < b"},
        {"</b>closing first", "</b>closing first"},
        {"<color=#12>bad colour</color>", "<color=#12>bad colour</color>"},
        {"<size=-4>x</size>", "<size=-4>x</size>"},
        {"<unknown>tag", "<unknown>tag"},
        {"<b>left open", "left open"},
        {"<color=red>named</color>", "named"},
    };
    for (const Literal& l : literals) {
        rb::ParseRichText(l.in, plain, runs);
        EXPECT_EQ(plain, l.out) << l.in;
        std::size_t covered = 0;
        for (auto& r : runs) covered += r.length;
        // Run lengths must add up to the whole plain text, so that no character is left without a
        // run, even when tags are shown literally.
        EXPECT_EQ(covered, plain.size()) << l.in;
    }
}

TEST(ImageFillTest, FillShapesCoverTheRightPart) {
    rb::Engine engine;
    auto* img = engine.scene().CreateObject("timer")->AddComponent<rb::Image>();
    const rb::Rect r{-50, -50, 100, 100};
    Vec2 pos[rb::Image::kMaxFillVertices], uv[rb::Image::kMaxFillVertices];
    // Shoelace area of the fan, as a fraction of the rectangle.
    auto area = [&](int n) {
        float a = 0;
        for (int i = 0; i < n; ++i) {
            // The modulo joins the last vertex back to the first, closing the outline.
            const Vec2 p = pos[i], q = pos[(i + 1) % n];
            a += p.x * q.y - q.x * p.y;
        }
        // The absolute value makes the result independent of winding direction, and the half comes
        // from the shoelace formula.
        return std::fabs(a) * 0.5f / (r.width * r.height);
    };
    EXPECT_EQ(img->FillShape(r, pos, uv), 4);  // not a filled image: the whole picture

    img->SetType(rb::ImageType::Filled);
    struct Case { rb::FillMethod method; int origin; float amount; float area; };
    // The rectangle is 100 by 100 around the origin, so an eighth of a turn from the bottom gives
    // the triangle (0,0), (0,-50), (-50,-50). Its area is 1250 of 10000, or 0.125.
    const Case cases[] = {
        {rb::FillMethod::Horizontal, 0, 0.3f, 0.3f}, {rb::FillMethod::Horizontal, 1, 0.3f, 0.3f},
        {rb::FillMethod::Vertical, 0, 0.6f, 0.6f},   {rb::FillMethod::Radial360, 0, 0.125f, 0.125f},
        {rb::FillMethod::Radial360, 2, 0.5f, 0.5f},  {rb::FillMethod::Radial360, 0, 0.875f, 0.875f},
        {rb::FillMethod::Radial360, 3, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillAmount(c.amount);
        const int n = img->FillShape(r, pos, uv);
        // The enum is cast because a scoped enum has no stream output of its own.
        EXPECT_NEAR(n ? area(n) : 0.0f, c.area, 1e-4) << static_cast<int>(c.method) << " " << c.origin << " " << c.amount;
    }
    // Horizontal from the right keeps the right end; radial from the bottom, clockwise, starts
    // by sweeping towards the left.
    img->SetFillMethod(rb::FillMethod::Horizontal);
    img->SetFillOrigin(1);
    img->SetFillAmount(0.3f);
    img->FillShape(r, pos, uv);
    // Filling 0.3 from the right leaves the strip from 50 - 0.3 * 100 = 20 to 50, and the first
    // vertex lies on its left edge.
    EXPECT_NEAR(pos[0].x, 20, 1e-4);
    EXPECT_NEAR(uv[2].x, 1, 1e-6);
    img->SetFillMethod(rb::FillMethod::Radial360);
    img->SetFillOrigin(0);
    img->SetFillAmount(0.125f);
    const int n = img->FillShape(r, pos, uv);
    // An eighth of a turn ends exactly on the lower left corner, so the last fan vertex must land
    // there.
    EXPECT_NEAR(pos[n - 1].x, -50, 1e-3);
    EXPECT_NEAR(pos[n - 1].y, -50, 1e-3);
    img->SetFillAmount(7);
    EXPECT_EQ(img->fillAmount(), 1);
    // NaN needs its own check because every ordered comparison with it is false, so a plain clamp
    // would let it through.
    img->SetFillAmount(std::nanf(""));
    EXPECT_EQ(img->fillAmount(), 0);
}

TEST_F(WidgetsTest, LayoutGroupsRowChildrenAndFollowChanges) {
    auto* content = Box("content", {0, 0}, {100, 200});
    // With the pivot on the left edge, fitting the width moves only the right edge, which keeps x0
    // valid after the row shrinks below.
    content->SetPivot({0, 0.5f});
    auto* row = content->gameObject().AddComponent<rb::HorizontalLayoutGroup>();
    row->SetPadding({10, 20, 0, 0});
    row->SetSpacing(5);
    row->SetFitContent(true);
    row->SetChildAlignment(rb::TextAnchor::MiddleLeft);
    std::vector<rb::RectTransform*> items;
    for (int i = 0; i < 3; ++i) items.push_back(Box("item", {0, 0}, {100.0f + 50.0f * static_cast<float>(i), 100}, &content->gameObject()));
    Step();
    // Children are 100, 150 and 200 wide; with paddings of 10 and 20 and two gaps of 5 the row is
    // 490.
    EXPECT_FLOAT_EQ(content->size().x, 10 + 100 + 5 + 150 + 5 + 200 + 20);
    const float x0 = content->RectInCanvas().x;
    EXPECT_NEAR(items[0]->RectInCanvas().x, x0 + 10, 1e-3);
    EXPECT_NEAR(items[2]->RectInCanvas().x, x0 + 10 + 100 + 5 + 150 + 5, 1e-3);
    EXPECT_NEAR(items[1]->RectInCanvas().center().y, content->RectInCanvas().center().y, 1e-3);

    items[1]->gameObject().SetActive(false);  // a boost panel hides itself
    Step();
    // An inactive child gives up both its width and one gap: 490 - 150 - 5 = 335.
    EXPECT_FLOAT_EQ(content->size().x, 10 + 100 + 5 + 200 + 20);
    EXPECT_NEAR(items[2]->RectInCanvas().x, x0 + 10 + 100 + 5, 1e-3);

    auto* column = Box("column", {0, 0}, {300, 400})->gameObject().AddComponent<rb::VerticalLayoutGroup>();
    column->SetChildControlSize(true, true);
    column->SetChildForceExpand(true, true);
    auto* c0 = Box("c0", {0, 0}, {10, 10}, &column->gameObject());
    auto* c1 = Box("c1", {0, 0}, {10, 10}, &column->gameObject());
    // Rebuild applies the layout at once, without waiting for a Step. The column spans -200 to
    // 200, so two equal shares of 200 put the first child's lower edge at 0 and the second's at
    // -200.
    column->Rebuild();
    EXPECT_EQ(c0->size(), Vec2(300, 200));
    EXPECT_NEAR(c0->RectInCanvas().y, 0, 1e-3);
    EXPECT_NEAR(c1->RectInCanvas().y, -200, 1e-3);
}

TEST_F(WidgetsTest, ListenersBindArgumentsAndDropDestroyedTargets) {
    struct Window : rb::Component {
        std::vector<int> calls;
        void Close(bool x2) { calls.push_back(x2 ? 2 : 1); }
        void Open() { calls.push_back(0); }
    };
    auto* w = engine.scene().CreateObject("window")->AddComponent<Window>();
    rb::UiEvent<> onClick;
    onClick.AddListener(w, &Window::Open);
    onClick.Bind(w, &Window::Close, true);
    // Declared before the listener and captured by reference, because the token is known only once
    // AddListener has returned.
    rb::UiEvent<>::Token selfRemoving = 0;
    int lambdaCalls = 0;
    selfRemoving = onClick.AddListener([&] {
        ++lambdaCalls;
        // The lambda removes itself while running and then still uses its captures, so the event
        // must keep the callable alive until the call ends.
        onClick.RemoveListener(selfRemoving);
        onClick.AddListener([&] { lambdaCalls += 10; });  // runs from the next click on
    });
    onClick.Invoke();
    EXPECT_EQ(w->calls, (std::vector<int>{0, 2}));
    EXPECT_EQ(lambdaCalls, 1);
    onClick.Invoke();
    // The first lambda is gone and its replacement adds 10, so 1 becomes 11. The count of 3 below
    // is Open, Close and that replacement.
    EXPECT_EQ(lambdaCalls, 11);
    EXPECT_EQ(onClick.listenerCount(), 3u);

    // The window's call list dies with it, so only lambdaCalls can be checked afterwards.
    rb::Destroy(w);
    Step();
    onClick.Invoke();  // the window is gone: its listeners are skipped, the lambda still runs
    EXPECT_EQ(lambdaCalls, 21);
}

TEST_F(WidgetsTest, DrawListFollowsHierarchyGroupsAndMasks) {
    auto* back = ImageBox("back", {0, 0}, {400, 400});
    auto* group = back->gameObject().AddComponent<rb::CanvasGroup>();
    group->SetAlpha(0.5f);
    auto* label = Box("label", {0, 0}, {200, 50}, &back->gameObject())->gameObject().AddComponent<rb::Text>();
    label->SetColor(rb::Color::Hex(0xFFFFFF, 0.8f));
    auto* hidden = ImageBox("hidden", {0, 0}, {10, 10});
    hidden->SetAlpha(0);
    auto* mask = Box("mask", {0, -500}, {100, 100});
    mask->gameObject().AddComponent<rb::RectMask2D>();
    ImageBox("clipped", {0, 0}, {300, 300}, &mask->gameObject());

    std::vector<rb::Canvas*> canvases;
    rb::Canvas::GetActiveCanvases(canvases);
    ASSERT_EQ(canvases.size(), 1u);
    std::vector<rb::UiDrawItem> items;
    rb::CollectDrawItems(*canvases[0], items);
    // Order matters: the parent image comes first, then its label, then the masked image. The
    // mask's own box has no graphic and adds no item.
    ASSERT_EQ(items.size(), 3u);  // the zero-alpha image is left out
    EXPECT_EQ(items[0].graphic, back);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[1].graphic, label);
    // The label's 0.8 is multiplied by its parent's group alpha of 0.5.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.4f);
    EXPECT_TRUE(items[2].clipped);
    EXPECT_FLOAT_EQ(items[2].clip.width, 50);  // 100 units at half a pixel each
    const rb::Vec3 corner = items[0].localToScreen.Apply(items[0].rect.min());
    // The canvas centre is at pixel (270, 480), and 400 units make 200 pixels, so the lower corner
    // lies 100 pixels away on each axis.
    EXPECT_FLOAT_EQ(corner.x, 270 - 100);
    EXPECT_FLOAT_EQ(corner.y, 480 - 100);
}

}  // namespace
