// The typed stock of plain objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "pool/vesk_pool_class.h"

namespace {

// The id tells parked objects apart in the checks, and the trace shows what a callback wrote to
// the object that ends up in the stock.
struct Path {
    explicit Path(int id) : id(id) {}
    int id;
    std::vector<std::string> trace;
};
using Stock = VeskPoolObject::VeskPoolClass<Path>;

class VeskPoolClassTest : public ::testing::Test {
protected:
    rb::Engine engine;  // a new launch: the stock starts empty
    // Lists the ids in stock order without taking anything out, so a test can check both what is
    // left and its order.
    static std::vector<int> Ids() {
        std::vector<int> ids;
        for (auto& p : Stock::cache()) ids.push_back(p->id);
        return ids;
    }
};

TEST_F(VeskPoolClassTest, EmptyStockMakesNothingAndCallsNothing) {
    EXPECT_EQ(Stock::Spawn(), nullptr);
    bool called = false;
    EXPECT_EQ(Stock::Spawn([&](Path&) { called = true; }), nullptr);
    // The filter accepts everything, so the null result can only come from the stock being empty.
    EXPECT_EQ(Stock::Spawn([](const Path&) { return true; }, [&](Path&) { called = true; }), nullptr);
    Stock::Despawn(nullptr);
    Stock::Despawn(nullptr, [&](Path&) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(Stock::cache().empty());
}

TEST_F(VeskPoolClassTest, PlainSpawnTakesTheLastParkedMatchTakesTheFirstMatching) {
    for (int id : {1, 2, 3, 4}) Stock::Despawn(std::make_unique<Path>(id));
    EXPECT_EQ(Stock::Spawn()->id, 4);
    // Odd ids: 1 and 3 match, the lowest index wins.
    auto odd = [](const Path& p) { return p.id % 2 == 1; };
    EXPECT_EQ(Stock::Spawn(odd)->id, 1);
    // Order matters here: taking 1 out of {1, 2, 3} must close the gap, whereas moving the last
    // entry into it would give {3, 2}.
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));
    EXPECT_EQ(Stock::Spawn([](const Path& p) { return p.id > 10; }), nullptr);
    EXPECT_EQ(Ids(), (std::vector<int>{2, 3}));

    std::vector<int> seen;
    auto taken = Stock::Spawn(odd, [&](Path& p) { seen.push_back(p.id); });
    EXPECT_EQ(taken->id, 3);
    // This lambda returns nothing, unlike the filter above, so it runs on the object taken and
    // does not choose it.
    taken = Stock::Spawn([&](Path& p) { seen.push_back(p.id); });
    EXPECT_EQ(taken->id, 2);
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
}

TEST_F(VeskPoolClassTest, DespawnCallbackRunsBeforeTheObjectIsParked) {
    auto p = std::make_unique<Path>(7);
    Stock::Despawn(std::move(p), [](Path& q) {
        q.trace.push_back("despawn");
        EXPECT_TRUE(Stock::cache().empty());  // not parked yet
    });
    // Stops the test here on a wrong size, because the next check indexes the first entry.
    ASSERT_EQ(Stock::cache().size(), 1u);
    EXPECT_EQ(Stock::cache()[0]->trace, (std::vector<std::string>{"despawn"}));
}

// Stands outside the fixture, whose own engine would already be alive, so that the two engines
// follow one another.
TEST(VeskPoolClassLaunchTest, ANewEngineEmptiesTheStock) {
    {
        rb::Engine first;
        Stock::Despawn(std::make_unique<Path>(1));
        ASSERT_EQ(Stock::cache().size(), 1u);
    }
    rb::Engine second;
    EXPECT_TRUE(Stock::cache().empty());
}

}  // namespace
