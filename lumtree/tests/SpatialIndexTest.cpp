// The bucket index answers what meets a window exactly as a walk over every
// rectangle would, whatever the rectangles' shapes: a wide flat chart, long
// connectors across it, invalid rectangles, one rectangle or none.
#include "lumtree/SpatialIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<int> MeetingByWalk(const std::vector<QRect>& rects, const QRect& window)
{
    std::vector<int> found;
    for (size_t i = 0; i < rects.size(); ++i)
        if (rects[i].isValid() && rects[i].intersects(window))
            found.push_back(static_cast<int>(i));
    return found;
}

TEST(SpatialIndex, FindsWhatAWalkOverEveryRectangleFinds)
{
    std::mt19937 random(7);
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    // A flat chart 200 boxes wide and three levels deep, connectors from
    // short to the whole width, and now and then an invalid rectangle.
    std::vector<QRect> flat;
    for (int i = 0; i < 600; ++i)
        flat.emplace_back((i % 200) * 1800, (i / 200) * 900, 1500, 600);
    for (int i = 0; i < 60; ++i) {
        const int left = pick(200) * 1800;
        flat.emplace_back(left, pick(3) * 900 + 600, 1 + pick(360000 - left), 300);
    }
    flat.emplace_back();
    flat.emplace_back(5, 5, 0, 10);
    const struct
    {
        const char* name;
        std::vector<QRect> rects;
    } cases[] = {
        {"wideAndFlat", flat},
        {"one", {QRect(10, 10, 100, 50)}},
        {"none", {}},
        {"allInvalid", {QRect(), QRect(3, 3, -1, 4)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CLtSpatialIndex index;
        index.Build(c.rects, QRect(0, 0, 100, 100));
        for (int w = 0; w < 200; ++w) {
            const QRect window(pick(380000) - 10000, pick(4000) - 500, 1 + pick(40000), 1 + pick(3000));
            EXPECT_EQ(index.Query(window), MeetingByWalk(c.rects, window)) << w;
        }
    }
}

} // namespace

// Filed again after rectangles moved (within the grid, and out of it, which
// chooses a new one), the index answers as the walk does.
TEST(SpatialIndex, FiledAgainAfterMovesItFindsWhatTheWalkFinds)
{
    std::mt19937 random(11);
    std::vector<QRect> rects;
    for (int i = 0; i < 400; ++i)
        rects.emplace_back((i % 100) * 1800, (i / 100) * 900, 1500, 600);
    CLtSpatialIndex index;
    index.Build(rects, QRect());
    struct SMoveCase
    {
        const char* name;
        QPoint by;
    };
    const SMoveCase cases[] = {
        {"a little, inside the grid", QPoint(-300, 200)},
        {"beyond the grid's right and bottom", QPoint(400000, 90000)},
        {"back before the grid's left", QPoint(-500000, -1000)},
    };
    for (const SMoveCase& move : cases) {
        SCOPED_TRACE(move.name);
        for (int k = 0; k < 60; ++k)
            rects[random() % rects.size()].translate(move.by);
        QRect all;
        for (const QRect& r : rects)
            all |= r;
        index.Refill(rects, all);
        for (int k = 0; k < 200; ++k) {
            const QRect window(static_cast<int>(random() % 700000) - 400000,
                               static_cast<int>(random() % 120000) - 10000,
                               static_cast<int>(random() % 20000) + 1, static_cast<int>(random() % 5000) + 1);
            ASSERT_EQ(index.Query(window), MeetingByWalk(rects, window));
        }
        ASSERT_EQ(index.Query(all), MeetingByWalk(rects, all));
    }
}

namespace {

// The union a walk makes, as QRect's union: null rectangles left out.
QRect UnitedByWalk(const std::vector<QRect>& rects)
{
    QRect all;
    for (const QRect& r : rects)
        all |= r;
    return all;
}

} // namespace

// Entries moved one at a time (to other buckets, to an invalid or null
// rectangle and back, beyond the grid, which is refused and changes
// nothing): the index answers and unites as a walk over the rectangles does.
TEST(SpatialIndex, EntriesMovedAloneAreFoundAndUnitedAsAWalkFindsThem)
{
    std::mt19937 random(23);
    std::vector<QRect> rects;
    for (int i = 0; i < 300; ++i)
        rects.emplace_back((i % 60) * 1800, (i / 60) * 900, 1500, 600);
    for (int i = 0; i < 20; ++i)
        rects.emplace_back(static_cast<int>(random() % 60) * 1800, 500,
                           1 + static_cast<int>(random() % 90000), 200);
    CLtSpatialIndex index;
    index.Build(rects, QRect());
    struct SLoneMove
    {
        const char* name;
        int entry;
        QRect to;
        bool refused;
    };
    const SLoneMove moves[] = {
        {"within its bucket", 5, rects[5].translated(10, 10), false},
        {"to the far end", 7, QRect(100000, 3000, 1500, 600), false},
        {"the leftmost box away", 0, QRect(50000, 2000, 1500, 600), false},
        {"a long connector shortened", 305, QRect(3600, 500, 100, 200), false},
        {"to nowhere (null)", 9, QRect(), false},
        {"to an empty rectangle", 11, QRect(40, 40, 0, 30), false},
        {"back from the empty one", 11, QRect(1800, 0, 1500, 600), false},
        {"beyond the grid", 12, QRect(9000000, 0, 1500, 600), true},
        {"the bottom row up", 299, QRect(20000, 100, 1500, 600), false},
    };
    for (const SLoneMove& move : moves) {
        SCOPED_TRACE(move.name);
        ASSERT_EQ(index.Move(move.entry, move.to), !move.refused);
        if (!move.refused)
            rects[static_cast<size_t>(move.entry)] = move.to;
        for (int k = 0; k < 100; ++k) {
            const QRect window(static_cast<int>(random() % 130000) - 10000,
                               static_cast<int>(random() % 7000) - 500,
                               static_cast<int>(random() % 20000) + 1, static_cast<int>(random() % 3000) + 1);
            ASSERT_EQ(index.Query(window), MeetingByWalk(rects, window));
        }
        QRect united;
        const bool hasStray = std::any_of(rects.begin(), rects.end(),
                                          [](const QRect& r) { return !r.isValid() && !r.isNull(); });
        ASSERT_EQ(index.United(united), !hasStray);
        if (!hasStray) {
            EXPECT_EQ(united, UnitedByWalk(rects));
        }
    }
}

// Entries moved together: a few are filed again one by one, many (or one
// beyond the grid) make the index file everything again; either way it
// answers and unites as the walk does.
TEST(SpatialIndex, EntriesMovedTogetherAreFoundAndUnitedAsAWalkFindsThem)
{
    std::mt19937 random(31);
    std::vector<QRect> rects;
    for (int i = 0; i < 400; ++i)
        rects.emplace_back((i % 80) * 1800, (i / 80) * 900, 1500, 600);
    CLtSpatialIndex index;
    index.Build(rects, QRect());
    struct SBatch
    {
        const char* name;
        int count;
        QPoint by;
    };
    const SBatch batches[] = {
        {"a few, a little", 5, QPoint(700, 0)},
        {"many, a little", 300, QPoint(-900, 300)},
        {"a few beyond the grid", 3, QPoint(900000, 0)},
    };
    for (const SBatch& batch : batches) {
        SCOPED_TRACE(batch.name);
        std::vector<std::pair<int, QRect>> moves;
        for (int k = 0; k < batch.count; ++k) {
            const int entry = static_cast<int>(random() % rects.size());
            rects[static_cast<size_t>(entry)].translate(batch.by);
            moves.emplace_back(entry, rects[static_cast<size_t>(entry)]);
        }
        index.Move(moves, QRect());
        for (int k = 0; k < 100; ++k) {
            const QRect window(static_cast<int>(random() % 1200000) - 10000,
                               static_cast<int>(random() % 6000) - 500,
                               static_cast<int>(random() % 20000) + 1, static_cast<int>(random() % 3000) + 1);
            ASSERT_EQ(index.Query(window), MeetingByWalk(rects, window));
        }
        QRect united;
        ASSERT_TRUE(index.United(united));
        EXPECT_EQ(united, UnitedByWalk(rects));
    }
}
