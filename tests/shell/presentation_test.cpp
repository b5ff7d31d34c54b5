// What a new player sees in the game scene: the hand with its localized hint, a press anywhere
// on the upgrade row never aiming (gaps and margins too) while a drag there scrolls it, a
// refused purchase shaking its button, press feedback on the buy buttons, and sparks flying from
// the main beam's meteor to the balance.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/mining_controller.h"
#include "economy/upgrade_manager.h"
#include "frame/haptic_controller.h"
#include "frame/save_keys.h"
#include "guns/gun_fixture.h"
#include "guns/learn_controller.h"
#include "guns/touch_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/sprites.h"
#include "platform/render/visibility_system.h"
#include "platform/store/prefs.h"
#include "platform/services/sponsor_break.h"
#include "platform/ui/image.h"
#include "platform/ui/selectable.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "scene/game_art.h"
#include "scene/gun_objects.h"
#include "scene/presentation_objects.h"
#include "scene/progress_objects.h"
#include "economy/purchase_feedback.h"
#include "frame/ui_localization.h"

namespace rb::game::gun_test {
namespace {

class PresentationTest : public GunTest {
protected:
    RectTransform* RectOf(const char* name) {
        GameObject* go = scene().FindIncludingInactive(name);
        return go ? go->GetComponent<RectTransform>() : nullptr;
    }
    GameObject* BuyButton(int i) {
        GameObject* panel = UpgradeManager::Single()->UpdatePatels[static_cast<std::size_t>(i)].Get();
        return panel ? panel->FindChild("BuyButton") : nullptr;
    }
    // A sideways drag of 200 px that starts at `from`.
    void DragFrom(Vec2 from) {
        Press(from);
        for (int i = 1; i <= 10; ++i) MoveTo(from + Vec2{-20.0f * static_cast<float>(i), 0});
    }
};

TEST_F(PresentationTest, TheTutorialIsAHandWithAHintInTheDevicesLanguage) {
    for (const char* language : {"English", "Russian"}) {
        SCOPED_TRACE(language);
        services.device.language = language;
        Prefs::DeleteKey(SaveKeys::PlayerLearnHand);  // a new player each time
        Relaunch();
        Build();
        GameObject* hand = scene().FindIncludingInactive(kLearnHandName);
        ASSERT_NE(hand, nullptr);
        ASSERT_TRUE(hand->activeInHierarchy());
        const SpriteRenderer* picture = hand->FindChild("HandPicture")->GetComponent<SpriteRenderer>();
        EXPECT_EQ(Sprites::Art(picture->sprite(), ArtKind::Square), game::GameArt::Hand);
        GameObject* hintObject = scene().FindIncludingInactive(kLearnHintName);
        ASSERT_NE(hintObject, nullptr);
        EXPECT_TRUE(hintObject->activeInHierarchy());
        const Text* hint = hintObject->FindChild("Text")->GetComponent<Text>();
        EXPECT_EQ(hint->text(), std::string(language) == "Russian" ? "Проведите, чтобы целиться" : "Drag to aim");
        // Under the hand on the screen (an interface text's position is in screen pixels).
        EXPECT_LT(hintObject->position().y, Camera::main()->WorldToScreenPoint(hand->position()).y);
        // Gone with the hand.
        LearnController::Single()->OffLearn();
        StepFrames(1);
        EXPECT_FALSE(hintObject->activeInHierarchy());
    }
}

TEST_F(PresentationTest, PressesInTheRowsGapsAndMarginNeverAimAndADragInAGapScrollsTheRow) {
    RectTransform* first = UpgradeManager::Single()->UpdatePatels[0]->GetComponent<RectTransform>();
    RectTransform* second = UpgradeManager::Single()->UpdatePatels[1]->GetComponent<RectTransform>();
    const Rect a = first->ScreenRect(), b = second->ScreenRect();
    ASSERT_LT(a.xMax(), b.x);  // there is a gap
    const Vec2 gap{(a.xMax() + b.x) * 0.5f, a.center().y};
    const Vec2 margin{gap.x, 8};  // under the row, above the screen's bottom edge
    const Vec2 above{a.center().x, a.yMax() + 8};  // above the row's top padding, still in the view

    for (Vec2 at : {gap, margin}) {
        SCOPED_TRACE(at.y);
        const float before = RectOf(kUpgradeContentName)->anchoredPosition().x;
        DragFrom(at);
        EXPECT_FALSE(TouchController::isTouch);
        EXPECT_FALSE(TouchController::Single()->aiming());
        if (at.y == gap.y) {
            EXPECT_LT(RectOf(kUpgradeContentName)->anchoredPosition().x, before - 50);  // the row moved with it
        }
        Release();
        StepFrames(90);
    }
    // The field above the row still aims, as before.
    DragFrom({above.x, above.y + 300});
    EXPECT_TRUE(TouchController::isTouch);
    Release();
}

TEST_F(PresentationTest, ARefusedPurchaseShakesItsButtonAndPutsItBack) {
    MiningController::Single()->SetMoney(-MiningController::Single()->GetMoney(false));
    GameObject* button = BuyButton(0);
    ASSERT_NE(button, nullptr);
    const Vec3 home = button->localPosition();
    UpgradeManager::Single()->UpgradeGunMainOn(false);
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), 0);
    float furthest = 0;
    for (int i = 0; i < 15; ++i) {
        StepFrames(1);
        furthest = std::max(furthest, std::fabs(button->localPosition().x - home.x));
    }
    EXPECT_GT(furthest, 3.0f);
    StepFrames(30);
    EXPECT_EQ(button->localPosition(), home);
    // A purchase that goes through does not shake.
    MiningController::Single()->SetMoney(1'000'000);
    UpgradeManager::Single()->UpgradeGunMainOn(false);
    EXPECT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), 1);
    StepFrames(5);
    EXPECT_EQ(button->localPosition(), home);
}

TEST_F(PresentationTest, APurchaseShowsItselfAndARefusalFlashesThePrice) {
    GameObject* panel = UpgradeManager::Single()->UpdatePatels[0].Get();
    ASSERT_NE(panel, nullptr);
    auto* feedback = panel->GetComponent<PurchaseFeedback>();
    ASSERT_NE(feedback, nullptr);
    Text* price = feedback->Price.Get();
    ASSERT_NE(price, nullptr);
    GameObject* value = feedback->Value.Get();
    ASSERT_NE(value, nullptr);
    const Vec3 size = value->localScale(), panelSize = panel->localScale();

    // Bought: the value pulses, the sparks fly out and go, the value comes back to its size;
    // the panel itself (and its button) never moves.
    MiningController::Single()->SetMoney(1'000'000);
    UpgradeManager::Single()->UpgradeGunMainOn(false);
    ASSERT_EQ(UpgradeManager::Level(UpgradeKind::GunMain), 1);
    float widest = 0;
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        widest = std::max(widest, value->localScale().x - size.x);
        EXPECT_EQ(panel->localScale(), panelSize);
    }
    EXPECT_GT(widest, 0.1f) << "the value pulses";
    int flying = 0;
    for (const Ref<Image>& spark : feedback->Sparks) {
        ASSERT_NE(spark.Get(), nullptr);
        flying += spark->gameObject().activeSelf() && spark->color().a > 0;
        EXPECT_GT((spark->rectTransform()->anchoredPosition() - feedback->SparkFrom).Length(), 10.0f) << "on its way out";
    }
    EXPECT_EQ(flying, PurchaseFeedback::kSparks);
    StepFrames(40);
    EXPECT_EQ(value->localScale(), size);
    for (const Ref<Image>& spark : feedback->Sparks) EXPECT_FALSE(spark->gameObject().activeSelf());

    // Refused: the price flashes red, then has its own colour again.
    const Color own = price->color();
    MiningController::Single()->SetMoney(-MiningController::Single()->GetMoney(false));
    UpgradeManager::Single()->UpgradeGunMainOn(false);
    StepFrames(2);
    EXPECT_GT(price->color().r - price->color().g, 0.4f) << "red";
    StepFrames(40);
    EXPECT_NEAR(price->color().r, own.r, 1e-3f);
    EXPECT_NEAR(price->color().g, own.g, 1e-3f);
    EXPECT_NEAR(price->color().b, own.b, 1e-3f);
    EXPECT_EQ(feedback->bought(), 1);
    EXPECT_EQ(feedback->refused(), 1);
}

TEST_F(PresentationTest, EveryButtonGivesLightPressFeedback) {
    for (int i = 0; i < kUpgradeCount; ++i) EXPECT_NE(BuyButton(i)->GetComponent<ButtonHaptick>(), nullptr) << i;
    // Every button that does something when pressed, in closed windows too; the sponsor break is
    // not the game's.
    const GameObject* sponsor = scene().FindIncludingInactive(SponsorBreak::kObjectName);
    int buttons = 0;
    for (Selectable* widget : scene().FindObjectsOfTypeAll<Selectable>()) {
        bool inBreak = false;
        for (const GameObject* p = &widget->gameObject(); p; p = p->parent()) inBreak = inBreak || p == sponsor;
        if (inBreak || !widget->interactable()) continue;
        ++buttons;
        EXPECT_NE(widget->gameObject().GetComponent<ButtonHaptick>(), nullptr) << widget->gameObject().Name();
    }
    // The buy buttons, the switch, two boost buttons, two arrows, the wave button, the settings
    // button and its window's four, the no-connection window's, the three reward windows'.
    EXPECT_GE(buttons, 20);
}

TEST_F(PresentationTest, SparksFlyToTheBalanceOnlyWhileTheMainBeamMines) {
    VisibilitySystem::Get().DrawList();  // a window draws: the sparks are steered and move
    GameObject* end = scene().Find(kMainGunName)->FindChild(kBeamEndName);
    auto* sparks = end->FindChild(kBalanceSparksName)->GetComponent<ParticleSystem>();
    StepFrames(60);
    EXPECT_EQ(sparks->particleCount(), 0);
    MeteorController* meteor = SpawnVisible(TypeMeteorit::big, {0, 3, 0});
    ASSERT_NE(meteor, nullptr);
    AimAt(meteor->gameObject().position());
    StepFrames(30);
    ASSERT_TRUE(mainLink()->Meteor);
    EXPECT_GT(sparks->particleCount(), 0);
    // They head up to the balance label at the top of the screen.
    float highest = -100;
    for (const Particle& p : sparks->particles()) highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, meteor->gameObject().position().y);
}

}  // namespace
}  // namespace rb::game::gun_test
