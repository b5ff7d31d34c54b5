// The list the engine's hooks and the render systems walk: members leaving during a walk are
// skipped and the order survives, members joining during a walk wait for the next one, and each
// member always knows its own slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/slot_list.h"

namespace rb {
namespace {

struct Item {
    char name;
    int slot = -1;
};

template <class List>
std::string Walked(List& list) {
    std::string seen;
    list.Walk([&](Item& i) { seen += i.name; });
    return seen;
}

template <class List>
void ExpectSlotsMatch(const List& list) {
    const auto slots = list.slots();
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) {
            EXPECT_EQ(slots[i]->slot, static_cast<int>(i)) << slots[i]->name;
        }
}

TEST(SlotListTest, LeavingOutsideAWalkMovesTheLastUpOrKeepsTheOrder) {
    Item a{'a'}, b{'b'}, c{'c'}, d{'d'};
    SlotList<Item, &Item::slot> any;
    SlotList<Item, &Item::slot, SlotOrder::Kept> kept;
    for (Item* i : {&a, &b, &c, &d}) EXPECT_TRUE(any.Add(*i));
    EXPECT_FALSE(any.Add(b)) << "a member joins once";
    EXPECT_TRUE(any.Remove(b));
    EXPECT_FALSE(any.Remove(b));
    EXPECT_EQ(b.slot, -1);
    EXPECT_EQ(any.count(), 3u);
    EXPECT_EQ(Walked(any), "adc");
    ExpectSlotsMatch(any);

    for (Item* i : {&a, &b, &c, &d}) any.Remove(*i);
    for (Item* i : {&a, &b, &c, &d}) EXPECT_TRUE(kept.Add(*i));
    kept.Remove(b);
    EXPECT_EQ(kept.count(), 3u);
    EXPECT_EQ(Walked(kept), "acd");
    EXPECT_EQ(kept.slots().size(), 3u) << "the walk closed the hole";
    ExpectSlotsMatch(kept);
}

TEST(SlotListTest, DuringAWalkLeaversAreSkippedAndJoinersWaitForTheNextWalk) {
    Item a{'a'}, b{'b'}, c{'c'}, d{'d'}, e{'e'};
    SlotList<Item, &Item::slot> list;
    for (Item* i : {&a, &b, &c, &d}) list.Add(*i);
    std::string seen;
    list.Walk([&](Item& i) {
        seen += i.name;
        if (i.name == 'a') {
            list.Remove(c);  // ahead of the walk
            list.Remove(a);  // itself
            list.Add(e);
        }
        EXPECT_TRUE(list.walking());
    });
    EXPECT_EQ(seen, "abd");
    EXPECT_FALSE(list.walking());
    EXPECT_EQ(list.count(), 3u);
    EXPECT_EQ(list.slots().size(), 3u);
    ExpectSlotsMatch(list);
    EXPECT_EQ(Walked(list), "bde") << "order kept through the walk's clean-up";

    // A walk inside a walk: the holes close only when the outer one ends.
    list.Walk([&](Item& i) {
        if (i.name != 'b') return;
        list.Walk([&](Item& inner) {
            if (inner.name == 'd') list.Remove(d);
        });
        EXPECT_EQ(list.slots().size(), 3u);
    });
    EXPECT_EQ(Walked(list), "be");
    ExpectSlotsMatch(list);
}

TEST(SlotListTest, DrainTakesEveryMemberOutIncludingThoseThatJoinMeanwhile) {
    Item a{'a'}, b{'b'}, c{'c'}, d{'d'};
    SlotList<Item, &Item::slot, SlotOrder::Kept> list;
    list.Add(a);
    list.Add(b);
    list.Add(c);
    std::string seen;
    list.Drain([&](Item& i) {
        seen += i.name;
        EXPECT_EQ(i.slot, -1) << "out of the list before its call";
        if (i.name == 'a') {
            list.Add(d);     // taken in this same pass
            list.Remove(b);  // never called
        }
    });
    EXPECT_EQ(seen, "acd");
    EXPECT_EQ(list.count(), 0u);
    EXPECT_TRUE(list.slots().empty());
    EXPECT_TRUE(list.Add(a)) << "a drained member may join again";
}

// A walk of the marked members must see exactly those, in the list's order, however the members
// moved: the mark travels with its member through a swap on leaving, a hole and a tidy-up.
TEST(SlotListTest, MarksTravelWithTheirMembersThroughEveryMove) {
    Item a{'a'}, b{'b'}, c{'c'}, d{'d'}, e{'e'};
    SlotList<Item, &Item::slot> list;
    for (Item* i : {&a, &b, &c, &d, &e}) list.Add(*i);
    list.SetMark(b, true);
    list.SetMark(e, true);
    auto marked = [&] {
        std::string seen;
        const bool all = false;
        list.WalkMarked(all, [&](Item& i) { seen += i.name; });
        return seen;
    };
    EXPECT_EQ(marked(), "be");
    list.Remove(a);  // e moves into a's slot, with its mark
    EXPECT_EQ(Walked(list), "ebcd");
    EXPECT_EQ(marked(), "eb");
    EXPECT_FALSE(list.marked(a));

    // Leaving during a walk leaves a hole; the tidy-up at the end of the walk closes it.
    list.Walk([&](Item& i) {
        if (i.name == 'e') list.Remove(c);
    });
    EXPECT_EQ(Walked(list), "ebd");
    EXPECT_EQ(marked(), "eb");
    ExpectSlotsMatch(list);
    list.Add(c);  // joins again, unmarked
    EXPECT_EQ(marked(), "eb");

    // Once `all` turns true the unmarked members after that point are walked too.
    std::string seen;
    bool all = false;
    list.WalkMarked(all, [&](Item& i) {
        seen += i.name;
        all = true;
    });
    EXPECT_EQ(seen, "ebdc");

    // A long list: runs of unmarked members are skipped a word at a time, marks at every place
    // around a word's edges are still found.
    std::vector<Item> many(27);
    SlotList<Item, &Item::slot> longList;
    for (std::size_t i = 0; i < many.size(); ++i) {
        many[i].name = static_cast<char>('A' + i);
        longList.Add(many[i]);
    }
    for (std::size_t i : {0u, 7u, 8u, 16u, 25u, 26u}) longList.SetMark(many[i], true);
    std::string found;
    const bool none = false;
    longList.WalkMarked(none, [&](Item& i) { found += i.name; });
    EXPECT_EQ(found, "AHIQZ[");

    // Marks on both sides of 64-slot word edges, kept through the last member moving into a
    // leaver's slot (across words) and through a tidy-up that shifts members down a word.
    std::vector<Item> wide(140);
    SlotList<Item, &Item::slot> wideList;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        wide[i].name = static_cast<char>(i);
        wideList.Add(wide[i]);
    }
    auto wideMarked = [&] {
        std::vector<int> at;
        const bool no = false;
        wideList.WalkMarked(no, [&](Item& i) { at.push_back(i.slot); });
        return at;
    };
    for (std::size_t i : {0u, 63u, 64u, 127u, 128u, 139u}) wideList.SetMark(wide[i], true);
    EXPECT_EQ(wideMarked(), (std::vector<int>{0, 63, 64, 127, 128, 139}));
    wideList.Remove(wide[5]);  // the last (139, marked) moves into slot 5
    EXPECT_EQ(wideMarked(), (std::vector<int>{0, 5, 63, 64, 127, 128}));
    EXPECT_TRUE(wideList.marked(wide[139]));
    wideList.Walk([&](Item& i) {
        if (i.slot < 70 && i.slot % 2 == 1) wideList.Remove(i);  // holes on both sides of 64
    });
    std::vector<char> names;
    const bool no = false;
    wideList.WalkMarked(no, [&](Item& i) { names.push_back(i.name); });
    EXPECT_EQ(names, (std::vector<char>{char(0), char(64), char(127), char(128)}))
        << "139 sat in odd slot 5 and left; 63 was odd too";
    for (char n : names) EXPECT_TRUE(wideList.marked(wide[static_cast<unsigned char>(n)]));
    EXPECT_FALSE(wideList.marked(wide[2]));
    ExpectSlotsMatch(wideList);
    // Emptied down to nothing and filled again: no mark is left over from before.
    for (Item& i : wide) wideList.Remove(i);
    EXPECT_EQ(wideList.count(), 0u);
    for (std::size_t i = 0; i < 70; ++i) wideList.Add(wide[i]);
    EXPECT_TRUE(wideMarked().empty());
}

}  // namespace
}  // namespace rb
