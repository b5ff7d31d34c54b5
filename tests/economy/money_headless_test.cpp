// The real program: the "money" figure of the headless summary is the balance the quit save
// left in the data folder, whatever the run did to it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/run_binary.h"
#include "frame/save_keys.h"
#include "platform/store/prefs_store.h"

namespace rb::game {
namespace {

TEST(MoneyHeadlessTest, FigureIsTheBalanceSavedAtQuit) {
    struct Case {
        const char* saved;  // "TotalMoney" before the run
        std::vector<std::string> options;
        std::optional<int64_t> money;  // the figure, where nothing can earn or spend
    };
    const Case cases[] = {
        {"12345", {"--seconds", "2"}, 12345},
        {"12x", {"--seconds", "2"}, 0},  // unreadable: starts from 0
        {"-700", {"--seconds", "5", "--autoplay"}, std::nullopt},
    };
    for (const Case& c : cases) {
        rb::test::TempDir dir;
        const auto data = dir.path() / "data";
        {
            PrefsStore store;
            ASSERT_TRUE(store.Open(data).ok());
            store.SetInt(SaveKeys::StartSetting, 1);  // this build's store: no first-run wipe
            store.SetString(SaveKeys::TotalMoney, c.saved);
            ASSERT_TRUE(store.Save().ok());
        }
        std::vector<std::string> args = {"--headless", "--data-dir", data.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto r = rb::test::RunRockbeam(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto summary = nlohmann::json::parse(r.out);
        ASSERT_TRUE(summary.contains("money")) << r.out;
        const int64_t money = summary.at("money").get<int64_t>();

        PrefsStore store;
        ASSERT_TRUE(store.Open(data).ok());
        EXPECT_EQ(store.GetString(SaveKeys::TotalMoney), std::to_string(money)) << c.saved;
        if (c.money) {
            EXPECT_EQ(money, *c.money) << c.saved;
        }
    }
}

}  // namespace
}  // namespace rb::game
