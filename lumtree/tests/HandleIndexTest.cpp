// The handle index answers as a plain map of handles to slots would, whatever
// order the handles come in: issued one after another with gaps, kept from
// before the index was emptied, or issued again after the counter wrapped.
#include "lumtree/HandleIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <unordered_map>
#include <vector>

namespace {

TEST(HandleIndex, AnswersAsAMapOfHandlesToSlots)
{
    const struct
    {
        const char* name;
        LumTreeHandle first; // the counter's start
    } cases[] = {
        {"fromOne", 1},
        {"acrossTheWrap", 0xFFFFFF00u},
        {"acrossThePseudoHandles", 0xFFFEFF80u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(11);
        const auto pick = [&](unsigned count) { return static_cast<unsigned>(random() % count); };
        CLtHandleIndex index;
        std::unordered_map<LumTreeHandle, int> expected;
        std::vector<LumTreeHandle> held;
        LumTreeHandle counter = c.first;
        index.Reset(counter);
        int slot = 0;
        const auto insert = [&](LumTreeHandle handle) {
            if (expected.count(handle) != 0)
                return;
            index.Insert(handle, slot);
            expected.emplace(handle, slot++);
            held.push_back(handle);
        };
        for (int step = 0; step < 20000; ++step) {
            const unsigned what = pick(100);
            if (what < 60) {
                // The next handle, now and then a few skipped.
                counter += 1 + (pick(10) == 0 ? pick(12) : 0);
                insert(counter);
            } else if (what < 63) {
                insert(random()); // far from the others
            } else if (what < 90 && !held.empty()) {
                const size_t at = pick(static_cast<unsigned>(held.size()));
                index.Erase(held[at]);
                expected.erase(held[at]);
                held[at] = held.back();
                held.pop_back();
            } else if (what < 91) {
                // Emptied, keeping one handle from before.
                const LumTreeHandle kept = held.empty() ? 0 : held.front();
                index.Reset(counter + 1);
                expected.clear();
                held.clear();
                if (kept != 0)
                    insert(kept);
            } else {
                const LumTreeHandle any = random(); // most likely one it does not hold
                index.Erase(any);
                expected.erase(any);
            }
            ASSERT_EQ(index.Count(), static_cast<int>(expected.size())) << step;
        }
        // Every handle held, and every handle near them, answers as the map does.
        for (const LumTreeHandle handle : held)
            for (const LumTreeHandle near : {handle - 1, handle, handle + 1}) {
                const auto found = expected.find(near);
                EXPECT_EQ(index.Find(near), found == expected.end() ? -1 : found->second) << near;
            }
        EXPECT_EQ(index.Find(0x12345u), expected.count(0x12345u) != 0 ? expected.at(0x12345u) : -1);
    }
}

} // namespace
