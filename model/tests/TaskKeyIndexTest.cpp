/*
 * Checks the key index and the link table against slower models whose answers are easy to see: a
 * std::unordered_map for the index, a walk over the whole table for the links. The index tests
 * insert the same keys into both; the map's emplace also keeps the first value of a key, so the
 * two must agree on fresh keys and on lookups. The link tests change one table in steps and
 * compare its lists for both ends. Random input comes from fixed seeds, so a failure repeats in
 * the next run.
 */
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
            // Two keys in three come from a small range and repeat: i = 1 and i = 2501 both give
            // 1001, so the second Insert must return false and leave the number 1. The second
            // round sets bit 22, which 1000 + 2499 = 3499 cannot reach, so its clustered keys
            // differ from those of the first.
            const std::uint32_t key = i % 3 == 0
                                          ? static_cast<std::uint32_t>(random())
                                          : static_cast<std::uint32_t>(1000 + i % 2500) | (round << 22);
            // The none key stays out of the map, as the index must refuse it.
            const bool fresh = key != CTaskKey::kNone && expected.emplace(key, i).second;
            EXPECT_EQ(index.Insert(CTaskKey(key), i), fresh) << key;
        }
        for (const auto& [key, number] : expected)
            ASSERT_EQ(index.Find(CTaskKey(key)), number) << key;
        EXPECT_EQ(index.Find(CTaskKey(0x7FFFFFFEu)),
                  expected.count(0x7FFFFFFEu) ? expected[0x7FFFFFFEu] : -1);
        index.Reset(10);
        expected.clear();
        // Key 1000 went in at i = 2500 of the first round, so -1 shows that Reset dropped it.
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
    // The walk goes up through the indices, so ascending index is the order both lists must have.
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
    // Twelve keys for 60 links give lists of several links. Braces evaluate the predecessor before
    // the successor, so the seed leads to the same links with any compiler.
    for (int i = 0; i < 60; ++i)
        links.Add(CTaskLink{CTaskKey(random() % 12), CTaskKey(random() % 12)});
    check("added");
    EXPECT_TRUE(links.HasLinkFromTo(links.At(5).predecessor, links.At(5).successor));
    // Links behind a removed one move to lower indices, so the lists must be renumbered as well as
    // shortened.
    links.RemoveIf([](const CTaskLink& link) { return link.predecessor == CTaskKey(3); });
    check("removed");
    links.Add(CTaskLink{CTaskKey(3), CTaskKey(4)});
    check("added after removing");
    // The link from 3 to 4 is the only one left from key 3. The remap makes it 3 to 9, so the pair
    // 3 and 4 must no longer be found.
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

namespace {

// The layouts of keys that the index keeps in its dense block, in its table,
// or first in one and then in the other as the block grows over them: every
// key keeps its first number and absent keys are not found.
TEST(TaskKeyIndex, KeysInAndAroundTheDenseBlock)
{
    // One layout of keys; a key's position in the vector is the number it is inserted with.
    struct SCase
    {
        const char* name;
        std::vector<std::uint32_t> keys;
    };
    std::vector<SCase> cases;
    // A negative step relies on unsigned wraparound: 9000 plus the converted -1 is 8999, and 3000
    // keys end at 6001.
    const auto run = [](std::uint32_t first, int count, int step) {
        std::vector<std::uint32_t> keys;
        for (int i = 0; i < count; ++i)
            keys.push_back(first + static_cast<std::uint32_t>(i * step));
        return keys;
    };
    cases.push_back({"a chart's keys after the top task's", run(1001, 3000, 1)});
    cases.back().keys.insert(cases.back().keys.begin(), 0);
    cases.push_back({"descending", run(9000, 3000, -1)});
    cases.push_back({"every third", run(50, 3000, 3)});
    cases.push_back({"far apart", run(7, 500, 100003)});
    // 20,000 goes to the table first; the block reaches it later.
    cases.push_back({"the block grows over a key in the table", {0, 20000}});
    // 20000 comes again at position 20001, after its first insert at position 1. That second
    // insert must fail, and Find must still return 1 when the block has grown past the key.
    for (std::uint32_t key = 1; key <= 20500; ++key)
        cases.back().keys.push_back(key);
    cases.push_back({"other projects' keys among a chart's", run(1, 2000, 1)});
    for (std::uint32_t id = 1; id < 300; ++id)
        cases.back().keys.push_back(CTaskKey::FromParts(0x00400000u, id).Value());
    // Positions 0, 1, 2 and 4 are fresh and 3, 5 and 6 are not, so 5, 6, 5000 and 7 keep the
    // numbers 0, 1, 2 and 4.
    cases.push_back({"a key repeated across the block", {5, 6, 5000, 5, 7, 5000, 6}});
    cases.push_back({"the largest keys", {0xFFFFFFFEu, 0xFFFFFFFDu, 0, 1}});

    for (const SCase& test : cases) {
        CTaskKeyIndex index;
        index.Reset(static_cast<int>(test.keys.size()));
        std::unordered_map<std::uint32_t, int> expected;
        for (size_t i = 0; i < test.keys.size(); ++i) {
            const bool fresh = expected.emplace(test.keys[i], static_cast<int>(i)).second;
            EXPECT_EQ(index.Insert(CTaskKey(test.keys[i]), static_cast<int>(i)), fresh)
                << test.name << " " << i;
        }
        for (const auto& [key, number] : expected)
            ASSERT_EQ(index.Find(CTaskKey(key)), number) << test.name << " " << key;
        // Some layouts do contain some of these keys, such as 2 in the run up to 20500, so the map
        // decides which are absent.
        for (const std::uint32_t absent : {2u, 999u, 4000u, 20001u, 30000u, 0x00400000u, 0x7FFFFFFFu})
            if (expected.count(absent) == 0) {
                EXPECT_EQ(index.Find(CTaskKey(absent)), -1) << test.name << " " << absent;
            }
        index.Reset(4);
        EXPECT_EQ(index.Find(CTaskKey(test.keys.front())), -1) << test.name;
    }
}

// Links whose end is no task are listed like any other.
TEST(LinkTableChains, AnEndThatIsNoTaskHasItsList)
{
    CLinkTable links;
    links.Add(CTaskLink{CTaskKey::None(), CTaskKey(3)});
    links.Add(CTaskLink{CTaskKey(3), CTaskKey::None()});
    links.Add(CTaskLink{CTaskKey::None(), CTaskKey(4)});
    // std::span has no comparison operator, so the lists are copied into vectors. Links 0 and 2
    // start at the none key and link 1 ends there.
    const std::span<const int> from = links.IndicesFromPredecessor(CTaskKey::None());
    EXPECT_EQ(std::vector<int>(from.begin(), from.end()), (std::vector<int>{0, 2}));
    const std::span<const int> to = links.IndicesToSuccessor(CTaskKey::None());
    EXPECT_EQ(std::vector<int>(to.begin(), to.end()), (std::vector<int>{1}));
    EXPECT_TRUE(links.HasLinkFromTo(CTaskKey::None(), CTaskKey(4)));
    links.Clear();
    EXPECT_TRUE(links.IndicesFromPredecessor(CTaskKey::None()).empty());
}

} // namespace
