#pragma once
// Shared by the money tests: the game's money objects (balance label, label template and pool,
// money manager) on a headless engine with an in-memory store, and helpers to read what the
// player would see.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "economy/extensions.h"
#include "economy/mining_controller.h"
#include "frame/frame_fixture.h"
#include "frame/save_keys.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/text.h"
#include "pool/vesk_pool_game_object.h"
#include "scene/money_objects.h"

namespace rb::game::money_test {

// Expected texts are written with '_' for each hair space.
inline std::string Hs(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '_') out.append(Extensions::kHairSpace);
        else out.push_back(c);
    }
    return out;
}

// "$ " and the formatted amount, as the balance label reads.
inline std::string Balance(int64_t amount) { return "$ " + Extensions::GetThiusendString(amount); }

class MoneyTest : public frame_test::FrameTest {
protected:
    void Build() {
        Scene::Construction building(scene());
        Links links;
        AddMoneyObjects(scene(), links);
    }
    MiningController* money() { return MiningController::Single(); }
    Text* balanceLabel() { return scene().Find(kBalanceLabelName)->GetComponent<Text>(); }
    VeskPoolObject::VeskPoolGameObject* labelPool() {
        return VeskPoolObject::VeskPoolGameObject::FindPoolByTemplate(money()->PrefabScore);
    }
    std::string_view saved() { return Prefs::GetString(SaveKeys::TotalMoney); }

    // Steps until `seconds` of game time have passed, recording every new text of the balance
    // label with the game time it appeared at.
    struct Shown {
        double time;
        std::string text;
    };
    std::vector<Shown> Watch(double seconds) {
        std::vector<Shown> out;
        std::string last = balanceLabel()->text();
        const double end = engine->time() + seconds;
        while (engine->time() < end - 1e-9) {
            StepFrames(1);
            if (balanceLabel()->text() != last) {
                last = balanceLabel()->text();
                out.push_back({engine->time(), last});
            }
        }
        return out;
    }
};

}  // namespace rb::game::money_test
