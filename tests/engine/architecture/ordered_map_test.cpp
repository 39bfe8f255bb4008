// The insertion-ordered map: enumeration order, lookups, erasure, copies and moves.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/architecture/ordered_map.hpp"

namespace {

using Map = engine::OrderedMap<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

// Copies the entries out in enumeration order, so one comparison with a vector checks keys, values
// and order together.
Entries EntriesOf(const Map& map) {
    Entries entries;
    for (const auto& [key, value] : map) {
        entries.emplace_back(key, value);
    }
    return entries;
}

TEST(OrderedMap, EnumeratesInFirstInsertionOrder) {
    Map map;
    map["c"] = 3;
    map["a"] = 1;
    map["b"] = 2;
    EXPECT_EQ(EntriesOf(map), (Entries{{"c", 3}, {"a", 1}, {"b", 2}}));

    map["a"] = 10;
    EXPECT_EQ(EntriesOf(map), (Entries{{"c", 3}, {"a", 10}, {"b", 2}})) << "assigning keeps the place";

    // Erasing gives up the key's old place, so the next insertion counts as a first one: c, a, b
    // becomes c, b, a.
    map.erase("a");
    map["a"] = 1;
    EXPECT_EQ(EntriesOf(map), (Entries{{"c", 3}, {"b", 2}, {"a", 1}})) << "re-inserting moves to the end";
}

TEST(OrderedMap, FindsAndAddsByKey) {
    Map map{{"firewood", 2}};

    EXPECT_TRUE(map.contains("firewood"));
    ASSERT_NE(map.find("firewood"), map.end());
    EXPECT_EQ(map.find("firewood")->second, 2);
    EXPECT_EQ(map.find("crown"), map.end());
    EXPECT_FALSE(map.contains("crown"));

    ++map["crown"];
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.find("crown")->second, 1) << "a new key starts value-initialised";

    // Writing through the found iterator changes the stored entry itself, so "firewood" goes from
    // 2 to 0 and stays ahead of "crown".
    map.find("firewood")->second = 0;
    EXPECT_EQ(EntriesOf(map), (Entries{{"firewood", 0}, {"crown", 1}}));
}

TEST(OrderedMap, ErasesByKeyAndWhileIterating) {
    Map map{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}};

    EXPECT_EQ(map.erase("missing"), 0u);
    EXPECT_EQ(map.erase("a"), 1u);
    EXPECT_EQ(map.erase("a"), 0u);
    // The header has no increment because the body picks the next iterator: erase(it) returns the
    // one after the removed entry, and stepping an erased iterator would be invalid. Here b is
    // removed, c kept and d removed, where erase must return end().
    for (auto it = map.begin(); it != map.end();) {
        it = it->second % 2 == 0 ? map.erase(it) : std::next(it);
    }

    EXPECT_EQ(EntriesOf(map), (Entries{{"c", 3}}));
    EXPECT_FALSE(map.contains("b"));
    EXPECT_FALSE(map.contains("d"));

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_FALSE(map.contains("c"));
    map["c"] = 5;
    EXPECT_EQ(EntriesOf(map), (Entries{{"c", 5}}));
}

TEST(OrderedMap, ACopyIsIndependentAndKeepsTheOrder) {
    Map original{{"x", 1}, {"y", 2}};
    Map copy = original;
    Map assigned;
    // The old entry shows that assignment replaces the contents instead of merging into them.
    assigned["old"] = 9;
    assigned = original;

    // Each map is edited differently, so storage shared between any two of them would show in the
    // comparisons below.
    copy.find("x")->second = 100;
    copy.erase("y");
    copy["z"] = 3;
    assigned["y"] = 20;

    EXPECT_EQ(EntriesOf(original), (Entries{{"x", 1}, {"y", 2}}));
    EXPECT_EQ(EntriesOf(copy), (Entries{{"x", 100}, {"z", 3}}));
    EXPECT_EQ(EntriesOf(assigned), (Entries{{"x", 1}, {"y", 20}}));
}

TEST(OrderedMap, AMoveTakesTheEntriesAndLeavesAnEmptyUsableMap) {
    Map source{{"x", 1}, {"y", 2}};
    Map moved = std::move(source);
    // The moved-to map must find the existing "x" here; a lookup broken by the move would append a
    // second entry.
    moved["x"] = 5;

    EXPECT_EQ(EntriesOf(moved), (Entries{{"x", 5}, {"y", 2}}));
    EXPECT_TRUE(source.empty());  // NOLINT(bugprone-use-after-move): the moved-from state is specified
    // Only "w" may be listed afterwards, so nothing of the old entries may linger in the emptied
    // map.
    source["w"] = 7;
    EXPECT_EQ(EntriesOf(source), (Entries{{"w", 7}}));

    Map target{{"old", 1}};
    target = std::move(moved);
    EXPECT_EQ(EntriesOf(target), (Entries{{"x", 5}, {"y", 2}}));
    EXPECT_FALSE(target.contains("old"));
}

TEST(OrderedMap, EqualityIncludesTheOrder) {
    EXPECT_EQ((Map{{"a", 1}, {"b", 2}}), (Map{{"a", 1}, {"b", 2}}));
    // The same pairs in another order compare unequal.
    EXPECT_NE((Map{{"a", 1}, {"b", 2}}), (Map{{"b", 2}, {"a", 1}}));
    EXPECT_NE((Map{{"a", 1}}), (Map{{"a", 2}}));
}

}  // namespace
