// Every text inside its box: the whole scene in every shipped language at the reference screen
// (1080 x 1920), with the longest values a day of play reaches (level 3700, upgrades past level
// 5000, a balance in the trillions, the biggest amounts), laid out with the real fonts by the
// layout the window draws with. Each label must fit its rectangle (shrinking to fit, then
// wrapping), and no label of a panel or window may lie under a button beside it (a close
// button, the row's scroll arrows) at either end of the row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "economy/extensions.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "platform/core/game_object.h"
#include "platform/sdl/text_measure.h"
#include "platform/store/prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "scene/game_scene.h"
#include "scene/progress_objects.h"
#include "frame/language_file.h"
#include "frame/local_text.h"
#include "frame/ui_localization.h"

namespace rb::sdl::test {
namespace {

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path = p->Name() + "/" + path;
    return path;
}

bool Under(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* p = &object; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// A label that belongs to a button (its caption) rather than lying beside one.
bool InsideAButton(const GameObject& object) {
    for (const GameObject* p = &object; p; p = p->parent())
        if (p->GetComponent<Selectable>()) return true;
    return false;
}

Rect Bounds(const Vec2* points, int n) {
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, points[i].x), x1 = std::max(x1, points[i].x);
        y0 = std::min(y0, points[i].y), y1 = std::max(y1, points[i].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

class TextFitTest : public frame_test::FrameTest {
protected:
    void SetUp() override { ASSERT_TRUE(measure_.Init()) << measure_.error(); }

    // The saved state of a player a day into the game.
    void SaveADayOfPlay() {
        Prefs::SetInt(game::SaveKeys::StartSetting, 1);
        for (std::string_view key : {game::SaveKeys::UpgrGunMain, game::SaveKeys::UpgrXP, game::SaveKeys::UpgrSpeed,
                                     game::SaveKeys::UpgrOffline})
            Prefs::SetInt(key, 5100);
        Prefs::SetInt(game::SaveKeys::CurrentLvl, 3699);
        Prefs::SetString(game::SaveKeys::TotalMoney, "9999999999999");
    }

    // Labels the game fills with amounts and times while it runs, filled with the longest (a
    // boost's five minutes for a countdown).
    void FillTheEmptyLabels() {
        std::string amount = "+$ ";
        game::Extensions::AppendThiusendString(amount, 99'999'999'999);
        for (Text* text : scene().FindObjectsOfTypeAll<Text>()) {
            // Countdowns show a time, everything else an amount.
            const bool timer = text->gameObject().Name().find("Timer") != std::string::npos;
            if (text->text().empty() && !game::UILocalization::Of(*text)) text->SetText(timer ? "00:05:00" : amount);
            // The time away in its longest form.
            if (auto* binder = game::UILocalization::Of(*text); binder && binder->Key().starts_with("offline_away"))
                binder->Show("offline_away_hours", "23", "59");
        }
    }

    // What does not fit or lies under a button, one line each.
    std::vector<std::string> Problems(const char* when) {
        std::vector<std::string> problems;
        std::vector<Selectable*> buttons = scene().FindObjectsOfTypeAll<Selectable>();
        for (Text* text : scene().FindObjectsOfTypeAll<Text>()) {
            const auto* rt = text->gameObject().GetComponent<RectTransform>();
            const Canvas* canvas = rt ? rt->canvas() : nullptr;
            if (!canvas || text->text().empty()) continue;
            ++checked_;
            const Rect box = rt->rect();
            const float ppu = canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? canvas->scaleFactor() : 1.0f;
            const TextMeasurement laid = measure_.Measure(*text, box, ppu);
            const std::string who = std::string(when) + ": " + PathOf(text->gameObject()) + " \"" + text->text() + "\"";
            if (!laid.fits) {
                std::ostringstream s;
                s << who << " is " << laid.block.x << " x " << laid.block.y << " at size " << laid.fontSize
                  << " in a box of " << box.width << " x " << box.height;
                problems.push_back(s.str());
            }
            // A label on a picture (a panel, a badge, a well) keeps its box inside that picture.
            if (const GameObject* parent = text->gameObject().parent(); parent && parent->GetComponent<Image>()) {
                const Rect inner = rt->ScreenRect(), outer = parent->GetComponent<RectTransform>()->ScreenRect();
                if (inner.x < outer.x - 0.5f || inner.y < outer.y - 0.5f || inner.xMax() > outer.xMax() + 0.5f ||
                    inner.yMax() > outer.yMax() + 0.5f)
                    problems.push_back(who + "'s box reaches out of " + PathOf(*parent));
            }
            if (!laid.hasInk || InsideAButton(text->gameObject())) continue;
            // The ink on screen against every button beside it (one under the same parent).
            const float x0 = laid.ink.x, y0 = laid.ink.y, x1 = laid.ink.xMax(), y1 = laid.ink.yMax();
            const Affine2 m = rt->LocalToScreen();
            const Vec2 corners[4] = {m.Apply(Vec3{x0, y0}).xy(), m.Apply(Vec3{x1, y0}).xy(), m.Apply(Vec3{x1, y1}).xy(),
                                     m.Apply(Vec3{x0, y1}).xy()};
            const Rect ink = Bounds(corners, 4);
            for (Selectable* button : buttons) {
                const GameObject& b = button->gameObject();
                const GameObject* parent = b.parent();
                if (!parent || !Under(text->gameObject(), *parent) || Under(text->gameObject(), b)) continue;
                const auto* brt = b.GetComponent<RectTransform>();
                if (brt && Overlap(ink, brt->ScreenRect())) problems.push_back(who + " lies under " + PathOf(b));
            }
        }
        return problems;
    }

    TextMeasure measure_;
    int checked_ = 0;
};

TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguageWithADaysValues) {
    std::vector<std::string> languages;
    for (const auto& entry : std::filesystem::directory_iterator(game::LocalizationFolder()))
        if (entry.is_regular_file()) languages.push_back(entry.path().filename().string());
    ASSERT_GE(languages.size(), 3u);
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        Relaunch();
        services.device.language = language;
        SaveADayOfPlay();
        game::BuildGameScene(*engine, LaunchOptions{});
        StepFrames(30);
        ASSERT_EQ(game::LocalText::Localization(), language);
        GameObject* level = scene().FindIncludingInactive(game::kLevelTextName);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->GetComponent<Text>()->text(), "3700");
        FillTheEmptyLabels();
        checked_ = 0;
        EXPECT_EQ(Problems("the row at its left end"), std::vector<std::string>{});
        EXPECT_GE(checked_, 55);

        GameObject* row = scene().FindIncludingInactive(game::kUpgradeScrollName);
        ASSERT_NE(row, nullptr);
        row->GetComponent<ScrollRect>()->SetHorizontalNormalizedPosition(1);
        StepFrames(2);
        EXPECT_EQ(Problems("the row at its right end"), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace rb::sdl::test
