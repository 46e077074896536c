#include "model/project/TaskKeyIndex.h"
#include "model/project/LinkTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Keys of a chart and of inserted projects, spread and clustered, checked
// against a map through growth and a reset: the first number of a key stays.
TEST(TaskKeyIndex, FindsWhatWasInsertedFirst)
{
    std::mt19937 random(27);
    CTaskKeyIndex index;
    std::unordered_map<std::uint32_t, int> expected;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i) {
            const std::uint32_t key = i % 3 == 0
                                          ? static_cast<std::uint32_t>(random())
                                          : static_cast<std::uint32_t>(1000 + i % 2500) | (round << 22);
            const bool fresh = key != CTaskKey::kNone && expected.emplace(key, i).second;
            EXPECT_EQ(index.Insert(CTaskKey(key), i), fresh) << key;
        }
        for (const auto& [key, number] : expected)
            ASSERT_EQ(index.Find(CTaskKey(key)), number) << key;
        EXPECT_EQ(index.Find(CTaskKey(0x7FFFFFFEu)),
                  expected.count(0x7FFFFFFEu) ? expected[0x7FFFFFFEu] : -1);
        index.Reset(10);
        expected.clear();
        EXPECT_EQ(index.Find(CTaskKey(1000)), -1);
    }
    EXPECT_FALSE(index.Insert(CTaskKey::None(), 1));
    EXPECT_EQ(index.Find(CTaskKey::None()), -1);
    index.Clear();
    EXPECT_FALSE(index.Contains(CTaskKey(0)));
    EXPECT_TRUE(index.Insert(CTaskKey(0), 0));
    EXPECT_TRUE(index.Contains(CTaskKey(0)));
}

// The links at either end come in the order they were added, after adds,
// removals and remapped ends alike, as a walk over every link finds them.
TEST(LinkTableChains, EndsListTheirLinksInOrder)
{
    std::mt19937 random(11);
    CLinkTable links;
    const auto check = [&links](const char* step) {
        for (std::uint32_t key = 0; key < 12; ++key) {
            std::vector<int> to, from, walkedTo, walkedFrom;
            for (int index : links.IndicesToSuccessor(CTaskKey(key)))
                to.push_back(index);
            for (int index : links.IndicesFromPredecessor(CTaskKey(key)))
                from.push_back(index);
            for (int index = 0; index < links.Count(); ++index) {
                if (links.At(index).successor == CTaskKey(key))
                    walkedTo.push_back(index);
                if (links.At(index).predecessor == CTaskKey(key))
                    walkedFrom.push_back(index);
            }
            EXPECT_EQ(to, walkedTo) << step << " to " << key;
            EXPECT_EQ(from, walkedFrom) << step << " from " << key;
            EXPECT_EQ(links.IndicesToSuccessor(CTaskKey(key)).empty(), walkedTo.empty()) << step;
        }
    };
    for (int i = 0; i < 60; ++i)
        links.Add(CTaskLink{CTaskKey(random() % 12), CTaskKey(random() % 12)});
    check("added");
    EXPECT_TRUE(links.HasLinkFromTo(links.At(5).predecessor, links.At(5).successor));
    links.RemoveIf([](const CTaskLink& link) { return link.predecessor == CTaskKey(3); });
    check("removed");
    links.Add(CTaskLink{CTaskKey(3), CTaskKey(4)});
    check("added after removing");
    links.RemapEnds({{CTaskKey(4), CTaskKey(9)}});
    check("remapped");
    EXPECT_FALSE(links.HasLinkFromTo(CTaskKey(3), CTaskKey(4)));
    EXPECT_TRUE(links.HasLinkFromTo(CTaskKey(3), CTaskKey(9)));
    const CLinkTable copy = links;
    links.Clear();
    EXPECT_TRUE(links.IndicesToSuccessor(CTaskKey(9)).empty());
    std::vector<int> copied(copy.IndicesToSuccessor(CTaskKey(9)).begin(),
                            copy.IndicesToSuccessor(CTaskKey(9)).end());
    EXPECT_FALSE(copied.empty());
}

} // namespace
