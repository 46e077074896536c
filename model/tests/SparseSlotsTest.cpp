#include "model/project/SparseSlots.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// Random sets, removals, copies and moves on slots of one kind, each step
// checked against a plain map of the same slots: the values kept in the
// block's place and those in a block answer alike as their number crosses
// between the two.
template <class T, class Make> void CheckAgainstMap(Make make, unsigned seed)
{
    std::mt19937 random(seed);
    CSparseSlots<T> slots;
    std::map<int, T> expected;
    const auto check = [&](const CSparseSlots<T>& s, int step) {
        ASSERT_EQ(s.Count(), static_cast<int>(expected.size())) << step;
        for (int slot = -1; slot <= CSparseSlots<T>::kMaxSlots; ++slot) {
            const auto found = expected.find(slot);
            const T* value = s.Find(slot);
            ASSERT_EQ(value != nullptr, found != expected.end()) << step << " slot " << slot;
            if (value != nullptr) {
                ASSERT_EQ(*value, found->second) << step << " slot " << slot;
            }
        }
    };
    for (int step = 0; step < 4000; ++step) {
        // Few slots, so that the count often stays small.
        const int slot = static_cast<int>(random() % 5) * 13 - (step % 97 == 0 ? 1 : 0);
        switch (random() % 6) {
        case 0:
        case 1:
            slots.Set(slot, make(step));
            if (slot >= 0)
                expected[slot] = make(step);
            break;
        case 2:
            slots.Remove(slot);
            expected.erase(slot);
            break;
        case 3: {
            const int many[] = {slot, (slot + 13) % 64, 70}; // 70 is no slot
            const T values[] = {make(step), make(step + 1), make(step + 2)};
            slots.SetMany(many, values, 3);
            if (slot >= 0)
                expected[slot] = make(step);
            expected[(slot + 13) % 64] = make(step + 1);
            break;
        }
        case 4: {
            CSparseSlots<T> copy(slots);
            check(copy, step);
            CSparseSlots<T> moved(std::move(copy));
            slots = moved;
            break;
        }
        default: {
            CSparseSlots<T> other;
            other.Set(40, make(-1));
            other = std::move(slots);
            slots = std::move(other);
            if (step % 500 == 0) {
                slots.Clear();
                expected.clear();
            }
            break;
        }
        }
        check(slots, step);
    }
}

TEST(SparseSlots, AnswersAsAMapOfItsSlotsWhateverTheirNumber)
{
    CheckAgainstMap<std::uint32_t>([](int n) { return static_cast<std::uint32_t>(n * 7 + 3); }, 1);
    CheckAgainstMap<double>([](int n) { return n * 0.5; }, 2);
    CheckAgainstMap<QString>([](int n) { return QString::number(n); }, 3);
}

} // namespace
