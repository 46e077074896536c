/*
 * Checks the order in which CStartOrder lists boxes that arrive one at a time, some undated and
 * some critical. Each arrival list goes through the class in Ordered and through a plain scan in
 * ScannedOrder. Hand-written cases pin both to a known result, and random lists then compare the
 * two. The sequence of arrivals is part of the input, because ties and undated boxes are placed by
 * it.
 */
#include "charts/networklayout/NetworkStartOrder.h"
#include "charts/networklayout/NetworkLayoutGrid.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace netlayout;

namespace {

struct SArrival
{
    int box;
    double start;
    bool critical;
};

std::vector<int> Ordered(const std::vector<SArrival>& arrivals, bool criticalFirst)
{
    CStartOrder order(criticalFirst);
    for (const SArrival& arrival : arrivals)
        order.Add(arrival.box, arrival.start, arrival.critical);
    return order.Boxes();
}

// The rule as a user reads it, one scan of the list per arrival.
std::vector<int> ScannedOrder(const std::vector<SArrival>& arrivals, bool criticalFirst)
{
    std::vector<SArrival> listed;
    for (const SArrival& arriving : arrivals) {
        // An undated box goes to the end as listed so far, even a critical one with critical first
        // on. Later arrivals may still be put before it.
        if (!IsValidDate(arriving.start)) {
            listed.push_back(arriving);
            continue;
        }
        std::size_t from = 0;
        // A non-critical box may not pass any critical one, undated ones included, so its search
        // starts behind the last of them. With 1 (critical), 2 (start 3) and 3 (critical, undated)
        // listed, box 4 with start 2 goes behind 3 although 2 starts later.
        if (criticalFirst && !arriving.critical) {
            for (std::size_t i = 0; i < listed.size(); ++i) {
                if (listed[i].critical)
                    from = i + 1;
            }
        }
        std::size_t at = listed.size();
        for (std::size_t i = from; i < listed.size(); ++i) {
            // The strict comparison puts a box behind those with an equal start, and undated boxes
            // are passed over as possible stopping points.
            if (IsValidDate(listed[i].start) && listed[i].start > arriving.start) {
                at = i;
                break;
            }
        }
        // A critical box must also come before the first non-critical one. Start 4 arriving after
        // a non-critical start 1 finds no later box, so `at` is 1, and this step brings it down to
        // 0.
        if (criticalFirst && arriving.critical) {
            for (std::size_t i = 0; i < at; ++i) {
                if (!listed[i].critical) {
                    at = i;
                    break;
                }
            }
        }
        listed.insert(listed.begin() + static_cast<std::ptrdiff_t>(at), arriving);
    }
    std::vector<int> boxes;
    for (const SArrival& box : listed)
        boxes.push_back(box.box);
    return boxes;
}

} // namespace

TEST(NetworkStartOrder, ArrivalsTakeTheirPlaceByStart)
{
    struct Case
    {
        const char* name;
        bool criticalFirst;
        std::vector<SArrival> arrivals;
        std::vector<int> order;
    };
    const double none = kNoDate;
    const Case cases[] = {
        {"later starts go behind, earlier ones in front",
         false,
         {{1, 3, false}, {2, 1, false}, {3, 2, false}},
         {2, 3, 1}},
        {"equal starts keep their arrival order",
         false,
         {{1, 2, false}, {2, 1, false}, {3, 2, false}, {4, 1, false}},
         {2, 4, 1, 3}},
        {"a box without a start stays where it arrived",
         false,
         {{1, 3, false}, {2, 1, false}, {3, none, false}, {4, 2, false}, {5, 4, false}},
         {2, 4, 1, 3, 5}},
        {"a dated box goes before the later one, behind the undated ones before it",
         false,
         {{1, none, false}, {2, 5, false}, {3, none, false}, {4, 6, false}, {5, 5.5, false}},
         {1, 2, 3, 5, 4}},
        {"critical boxes first, each group by start",
         true,
         {{1, 1, false}, {2, 4, true}, {3, 0, false}, {4, 2, true}},
         {4, 2, 3, 1}},
        {"a critical box without a start after other boxes: the others stay before it",
         true,
         {{1, 1, true}, {2, 3, false}, {3, none, true}, {4, 2, false}, {5, 0, true}},
         {5, 1, 2, 3, 4}},
        {"a critical box without a start among critical ones only",
         true,
         {{1, 2, true}, {2, none, true}, {3, 1, true}, {4, 0, false}},
         {3, 1, 2, 4}},
        {"critical first off: critical marks change nothing",
         false,
         {{1, 2, false}, {2, 1, true}, {3, 3, true}},
         {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ordered(c.arrivals, c.criticalFirst), c.order);
        // The scan has to meet the written results too, since the random test relies on it as the
        // reference.
        EXPECT_EQ(ScannedOrder(c.arrivals, c.criticalFirst), c.order);
    }
}

// Many arrivals with few distinct starts, missing starts and critical
// marks: the indexed order is the scanned one.
TEST(NetworkStartOrder, RandomArrivalsMatchTheScannedOrder)
{
    // The fixed seed gives the same rounds on every run, so a failing round can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<SArrival> arrivals;
        const int count = static_cast<int>(random() % 60);
        for (int box = 0; box < count; ++box) {
            // Only eight different starts for up to 59 boxes make ties common. A count of zero
            // also occurs and covers the empty list.
            const double start = random() % 6 == 0 ? kNoDate : static_cast<double>(random() % 8);
            arrivals.push_back({box, start, random() % 3 == 0});
        }
        for (const bool criticalFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << "round " << round << " critical first " << criticalFirst);
            ASSERT_EQ(Ordered(arrivals, criticalFirst), ScannedOrder(arrivals, criticalFirst));
        }
    }
}
