// The small Extensions helpers: the popping number, turning towards a point, the two lookups and
// the swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "shell/extensions_helpers.h"
#include "support/step_seconds.h"

namespace rb::game {
namespace {

using namespace Extensions;

// Runs the Extensions helpers on real scene objects, apart from the swap, which needs only a plain
// list. The lookups and the turn work on small trees built with Make and are checked at once,
// while the number pop unfolds over time, so its test steps the engine and looks at the label
// between steps. Each test gets its own fixture and engine, so same-named objects from one test
// cannot turn up in another's search.
class ExtensionsHelpersTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 100.0f;
    void StepSeconds(float s) { test::StepSeconds(engine, s, kDt); }
    GameObject* Make(const char* name, GameObject* parent = nullptr, const char* tag = nullptr) {
        GameObject* go = engine.scene().CreateObject(name, parent);
        if (tag) go->SetTag(tag);
        return go;
    }
    Engine engine;
};

TEST_F(ExtensionsHelpersTest, SearchChildIsDepthFirstParentBeforeChildren) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root);
    Make("A1", a);
    // Two objects are named B. A breadth-first search would meet the root's own child first, so
    // getting this deeper one proves the order.
    GameObject* deepB = Make("B", a);
    Make("B", root);
    EXPECT_EQ(SearchChild(root, "B"), deepB) << "A's subtree comes before root's second child";
    EXPECT_EQ(SearchChild(root, "Root"), root);
    EXPECT_EQ(SearchChild(a, "A1")->Name(), "A1");
    EXPECT_EQ(SearchChild(root, "C"), nullptr);
    EXPECT_EQ(SearchChild(nullptr, "B"), nullptr);
}

TEST_F(ExtensionsHelpersTest, FindComponentInChildWithTagLooksAtDirectChildrenOnly) {
    GameObject* root = Make("Root");
    GameObject* plain = Make("Plain", root);
    // Deep has both the tag and the renderer, so its depth is the only reason to pass it over.
    Make("Deep", plain, "Buy")->AddComponent<SpriteRenderer>();
    EXPECT_EQ(FindComponentInChildWithTag<SpriteRenderer>(root, "Buy"), nullptr) << "grandchildren are not looked at";
    GameObject* first = Make("First", root, "Buy");
    auto* second = Make("Second", root, "Buy")->AddComponent<SpriteRenderer>();
    // The first child with the tag decides the result: the search does not go on to Second,
    // although that one has a renderer.
    EXPECT_EQ(FindComponentInChildWithTag<SpriteRenderer>(root, "Buy"), nullptr) << "the first tagged child has none";
    auto* own = first->AddComponent<SpriteRenderer>();
    EXPECT_EQ(FindComponentInChildWithTag<SpriteRenderer>(root, "Buy"), own);
    EXPECT_NE(own, second);
    EXPECT_EQ(FindComponentInChildWithTag<SpriteRenderer>(nullptr, "Buy"), nullptr);
}

TEST(ExtensionsSwapTest, ExchangesTwoEntriesAndIgnoresIndicesOutsideTheList) {
    struct Case {
        int a, b;
        std::vector<int> after;
    };
    // Index 4 equals the list's size, so it is the first one past the end; -1 is just before the
    // start. Either one leaves the whole list as it was.
    const Case cases[] = {
        {0, 3, {4, 2, 3, 1}}, {2, 2, {1, 2, 3, 4}}, {-1, 2, {1, 2, 3, 4}}, {1, 4, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<int> list{1, 2, 3, 4};
        Swap(list, c.a, c.b);
        EXPECT_EQ(list, c.after) << c.a << ", " << c.b;
    }
}

TEST_F(ExtensionsHelpersTest, LookAt2DTurnsTheEyeTowardsTheTarget) {
    struct Case {
        Vec2 eye, target;
        float start, end;
    };
    // Angles are in degrees, seen from the object at (1, 1). In the fourth case the target lies in
    // direction (-1, 1), which is 135, and the eye points up at 90, so the turn is 45. The turn is
    // added to the start angle: 30 + 90 gives 120.
    const Case cases[] = {
        {{1, 0}, {1, 3}, 0, 90},     // the eye points right, the target is above: a quarter anticlockwise
        {{1, 0}, {1, -1}, 0, -90},   // below: a quarter clockwise
        {{1, 0}, {1, 3}, 30, 120},   // on top of the current rotation
        {{0, 1}, {0, 2}, 0, 45},
        {{1, 0}, {1, 1}, 10, 10},    // the target is where it stands: no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.target.x << ", " << c.target.y);
        GameObject* me = Make("Me");
        me->SetLocalPosition({1, 1, 0});
        me->SetLocalRotation(c.start);
        LookAt2D(me, c.eye, c.target);
        EXPECT_NEAR(me->localRotation(), c.end, 1e-3f);
    }
    GameObject* me = Make("Me");
    GameObject* target = Make("Target");
    target->SetLocalPosition({-4, 0, 0});
    LookAt2D(me, {1, 0}, target);
    // A half turn may come out as 180 or -180, and both face the target, so the sign is dropped.
    EXPECT_NEAR(std::fabs(me->localRotation()), 180, 1e-3f);
}

TEST_F(ExtensionsHelpersTest, ChangeNumberOncePopsSetsTheTextAndSettles) {
    // Switched off first, so that the check after the call shows ChangeNumberOnce itself turning
    // it on.
    TweenSystem::Get().SetDefaultRealTime(false);
    Text* label = RectTransform::Create(engine.scene(), "Label")->owner()->AddComponent<Text>();
    label->SetText("old");
    // The suffix comes before the prefix in the arguments: " XP" and "+" around 120 read "+120
    // XP".
    ChangeNumberOnce(label, 120, 1.0f, " XP", "+");
    EXPECT_TRUE(TweenSystem::Get().defaultRealTime());
    StepSeconds(0.3f);
    EXPECT_GT(label->owner()->localScale().x, 1.2f);
    EXPECT_EQ(label->text(), "old");
    StepSeconds(0.2f);
    EXPECT_EQ(label->text(), "+120 XP");
    StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(label->owner()->localScale().x, 1);

    // A second call stops the first before its text: only the second number is ever shown.
    ChangeNumberOnce(label, 5, 1.0f);
    StepSeconds(0.2f);
    ChangeNumberOnce(label, -7, "");
    StepSeconds(0.25f);
    EXPECT_EQ(label->text(), "+120 XP");
    StepSeconds(0.1f);
    // By now 0.55 s have passed since the call with 5, longer than the 0.5 s within which the
    // first number appeared above, so a pop that had not been stopped would have had time to write
    // its text.
    EXPECT_EQ(label->text(), "-7");
    StepSeconds(0.5f);
    // The second pop began while the first was under way, yet the label must end at scale 1 and
    // not at a size left over from the interruption.
    EXPECT_FLOAT_EQ(label->owner()->localScale().x, 1);
}

}  // namespace
}  // namespace rb::game
