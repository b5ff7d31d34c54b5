// The input reader: when a touch becomes aiming, the interface's say in it, the back key, swipes
// and the tutorial hand.
#include <vector>

#include "frame/save_keys.h"
#include "guns/control_manager.h"
#include "guns/gun_fixture.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace rb::game::gun_test {
namespace {

// Drives touches and key presses through the game frame by frame and checks what the touch reader
// makes of them: the aiming flag TouchController::isTouch, the gun's Enable, the events of
// ControlManager and the tutorial hand. The recorder below tallies those events, but only in tests
// that call Listen before they feed input. Most tests press, move and release through the fixture,
// while the two-finger test feeds raw pointers. A lift is followed by at least one frame before
// its effects are read.
struct Heard {
    int moves = 0;
    // One entry per event in order of arrival, true for a finger down and false for a lift, so a
    // stray event from a second finger would show as an extra entry.
    std::vector<bool> touches;
    std::vector<ControlAction> swipes;
    void Move(Vec2) { ++moves; }
    void Touch(Vec2, bool status) { touches.push_back(status); }
    void Swipe(ControlAction a) { swipes.push_back(a); }
};

class TouchInputTest : public GunTest {
protected:
    // The events keep the address of heard, so a test may reset its contents but the object itself
    // has to stay in place.
    void Listen() {
        ControlManager::IsMove.Add(&heard, &Heard::Move);
        ControlManager::IsTouch.Add(&heard, &Heard::Touch);
        ControlManager::IsSwipe.Add(&heard, &Heard::Swipe);
    }
    TouchController* touch() { return TouchController::Single(); }
    // The search must cover inactive objects, because the tutorial test asks for the hand again
    // after it has been switched off.
    GameObject* hand() { return scene().FindIncludingInactive(kLearnHandName); }

    // A screen canvas of our own with two square buttons, one tagged "NoControll", made the
    // canvas the touch reader tests touches against.
    void AddPanels() {
        RectTransform* canvas = RectTransform::Create(scene(), "TestCanvas");
        canvas->gameObject().AddComponent<Canvas>()->SetSortingOrder(50);
        auto* caster = canvas->gameObject().AddComponent<GraphicRaycaster>();
        for (int i = 0; i < 2; ++i) {
            RectTransform* rt = RectTransform::Create(scene(), i == 0 ? "Blocking" : "Plain", &canvas->gameObject());
            rt->SetSizeDelta({200, 200});
            // Centres at -300 and 300 with a width of 200 leave 400 units between the inner edges,
            // so a press on one centre cannot touch the other button.
            rt->SetAnchoredPosition({i == 0 ? -300.0f : 300.0f, 0});
            rt->gameObject().AddComponent<Image>();
            if (i == 0) rt->gameObject().SetTag("NoControll");
            (i == 0 ? blocking : plain) = Vec2{rt->gameObject().position().x, rt->gameObject().position().y};
        }
        touch()->Raycaster = caster;
    }

    Heard heard;
    // Centres of the two buttons, used directly as screen points; they stay zero until AddPanels
    // has run.
    Vec2 blocking{}, plain{};
};

// The limit is exclusive, so 30 px does not aim and 31 does, to either side. Height does not
// count: 400 px straight up never aims.
TEST_F(TouchInputTest, AimingStartsOnlyPastThirtyPixelsSideways) {
    struct Case {
        Vec2 move;
        bool aims;
    };
    for (const Case c : {Case{{29, 0}, false}, Case{{30, 0}, false}, Case{{31, 0}, true}, Case{{-31, 0}, true},
                         Case{{0, 400}, false}, Case{{0, 0}, false}}) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        const Vec2 start = ScreenOf({0, -1, 0});
        Press(start);
        // The halfway stop shows that distance adds up from the press point: 15.5 px is too
        // little, and the second 15.5 makes 31 and aims.
        MoveTo(start + c.move * 0.5f);
        EXPECT_FALSE(TouchController::isTouch);
        MoveTo(start + c.move);
        // In the very frame the distance is passed.
        EXPECT_EQ(TouchController::isTouch.Get(), c.aims);
        EXPECT_EQ(gun()->Enable, c.aims);
        StepFrames(5);
        EXPECT_EQ(TouchController::isTouch.Get(), c.aims);
        Release();
        StepFrames(1);
        EXPECT_FALSE(TouchController::isTouch);
        EXPECT_FALSE(gun()->Enable);
    }
}

TEST_F(TouchInputTest, TouchOnANoControllElementNeverAims) {
    AddPanels();
    Press(blocking);
    // The finger ends 400 px from the press point, far beyond the 30 px limit, so only the tagged
    // element it was pressed on can be holding the aim back.
    for (int i = 1; i <= 10; ++i) MoveTo(blocking + Vec2{40.0f * i, 0});
    EXPECT_FALSE(TouchController::isTouch);
    Release();
    StepFrames(1);

    // Only the tag matters: an untagged element under the finger does not stop the aim.
    Press(plain);
    MoveTo(plain + Vec2{-60, 0});
    EXPECT_TRUE(TouchController::isTouch);
    Release();
    StepFrames(1);
}

TEST_F(TouchInputTest, UpgradePanelOfTheSceneNeverAims) {
    GameObject* panel = scene().FindWithTag("NoControll");
    ASSERT_NE(panel, nullptr);
    const Vec2 p{panel->position().x, panel->position().y};
    std::vector<RaycastResult> hits;
    touch()->Raycaster->Raycast(p, hits);
    ASSERT_FALSE(hits.empty());  // the press really lands on the interface
    Press(p);
    for (int i = 1; i <= 6; ++i) MoveTo(p + Vec2{25.0f * i, 0});
    EXPECT_FALSE(TouchController::isTouch);
    Release();
}

TEST_F(TouchInputTest, AnOpenWindowStopsNewAimsButNotTheCurrentOne) {
    const Vec2 start = ScreenOf({0, -1, 0});
    // False is the state with a window open: new aims are refused and multi-touch is on. True
    // reverses both.
    touch()->StatusRaycaster(false);
    EXPECT_TRUE(Input::multiTouchEnabled());
    Press(start);
    MoveTo(start + Vec2{200, 0});
    EXPECT_FALSE(TouchController::isTouch);
    Release();
    StepFrames(1);

    touch()->StatusRaycaster(true);
    EXPECT_FALSE(Input::multiTouchEnabled());
    Press(start);
    MoveTo(start + Vec2{200, 0});
    ASSERT_TRUE(TouchController::isTouch);
    // The window opens while the finger is already aiming. The status is asked only when an aim
    // starts, so this one lasts until the lift.
    touch()->StatusRaycaster(false);
    MoveTo(start + Vec2{-200, 0});
    EXPECT_TRUE(TouchController::isTouch);
    EXPECT_TRUE(gun()->Enable);
    Release();
    StepFrames(1);
    EXPECT_FALSE(gun()->Enable);
}

TEST_F(TouchInputTest, BackKeySendsTheGameAwayEvenWithInputOff) {
    Listen();
    Input::FeedKeyPress(Key::Back);
    StepFrames(2);
    EXPECT_EQ(services.device.backgroundRequests, 1);
    // No finger has been down yet, so move events do not depend on a touch.
    EXPECT_GT(heard.moves, 0);

    ControlManager::Single()->Enable = false;
    // Clears the tallies without subscribing again, since the object keeps its address.
    heard = Heard{};
    Input::FeedKeyPress(Key::Back);
    Press(ScreenOf({0, -1, 0}));
    MoveTo(ScreenOf({2, -1, 0}));
    StepFrames(1);
    Release();
    StepFrames(1);
    // The device's count is not reset, so 2 means one request for each of the two key presses.
    EXPECT_EQ(services.device.backgroundRequests, 2);
    EXPECT_EQ(heard.moves, 0);
    EXPECT_TRUE(heard.touches.empty());
    EXPECT_FALSE(TouchController::isTouch);
}

TEST_F(TouchInputTest, OnlyTheFirstFingerDownAndTheLastUpCount) {
    Listen();
    // Without this the input layer could drop the second finger itself, and the reader's own
    // handling would go untested.
    Input::SetMultiTouchEnabled(true);
    Input::FeedPointerDown(1, {300, 900});
    StepFrames(1);
    Input::FeedPointerDown(2, {700, 900});
    StepFrames(1);
    Input::FeedPointerUp(2, {700, 900});
    StepFrames(2);
    EXPECT_EQ(heard.touches, std::vector<bool>{true});
    Input::FeedPointerUp(1, {300, 900});
    StepFrames(2);
    EXPECT_EQ(heard.touches, (std::vector<bool>{true, false}));
}

TEST_F(TouchInputTest, OneSwipePerDirectionWithinATouch) {
    Listen();
    // Slow enough (5 px a frame, 300 px/s) that only the distance counts.
    const Vec2 start{540, 600};
    Press(start);
    Vec2 p = start;
    for (int i = 0; i < 60; ++i) MoveTo(p = p + Vec2{0, 5});    // 300 px up: two swipes' worth
    // The finger ends where it was pressed and is never below that point, so the down swipe must
    // be measured from somewhere other than the start of the touch.
    for (int i = 0; i < 60; ++i) MoveTo(p = p + Vec2{0, -5});   // and down again
    Release();
    StepFrames(1);
    EXPECT_EQ(heard.swipes, (std::vector<ControlAction>{ControlAction::upSwipe, ControlAction::downSwipe}));

    // A fast flick counts by its speed before it has gone the distance.
    heard.swipes.clear();
    Press(start);
    MoveTo(start + Vec2{-20, 0});  // 1200 px/s
    EXPECT_EQ(heard.swipes, std::vector<ControlAction>{ControlAction::leftSwipe});
    Release();
}

TEST_F(TouchInputTest, TutorialHandGoesAfterThreeQuartersOfASecondOfAiming) {
    ASSERT_TRUE(hand()->activeSelf());
    EXPECT_FLOAT_EQ(hand()->position().x, 0);
    AimAt({1, 3, 0});
    // Stops short of the 0.75 s, and the second of waiting after the lift must not count as
    // aiming.
    StepSeconds(0.5f);
    Release();
    StepSeconds(1.0f);
    EXPECT_TRUE(hand()->activeSelf());
    EXPECT_EQ(Prefs::GetInt(SaveKeys::PlayerLearnHand, 0), 0);

    // The next aim starts its own count.
    AimAt({1, 3, 0});
    // Had the first 0.5 s been kept, the total would be 1.1 s and the hand already gone. Counted
    // afresh, 0.6 s is too short and the further 0.2 s makes 0.8 s.
    StepSeconds(0.6f);
    EXPECT_TRUE(hand()->activeSelf());
    StepSeconds(0.2f);
    EXPECT_FALSE(hand()->activeSelf());
    EXPECT_EQ(Prefs::GetInt(SaveKeys::PlayerLearnHand, 0), 1);
    Release();

    // For good: the next launch starts without it.
    Relaunch();
    Build();
    EXPECT_FALSE(hand()->activeSelf());
}

}  // namespace
}  // namespace rb::game::gun_test
