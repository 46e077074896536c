/*
 * Builds made-up projects for the layout from a shape, a task count and a seed. MakeSampleNetwork
 * numbers the tasks from 1 in list order and links them by those uids, while MakeTask turns a
 * start and a length into dates. One generator feeds all random choices, so the order of the draws
 * is part of the result: adding or moving a draw changes the values drawn after it for the same
 * seed.
 */
#include "charts/networklayout/NetworkLayoutSamples.h"

#include <algorithm>
#include <random>

namespace netlayout {

namespace {

constexpr double kFirstDay = 1000.0;

SLayoutTask MakeTask(int uid, double start, double length)
{
    SLayoutTask task;
    task.uid = uid;
    task.start = start;
    task.finish = start + length;
    task.bandDate = start;
    // A length of zero makes a milestone, so shapes that draw a duration of 0 contain milestones
    // too.
    task.milestone = length == 0;
    return task;
}

} // namespace

SLayoutInput MakeSampleNetwork(ESampleShape shape, int count, std::uint32_t seed)
{
    SLayoutInput input;
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    input.tasks.reserve(static_cast<std::size_t>(std::max(count, 0)));
    switch (shape) {
    case ESampleShape::Chain:
        for (int i = 0; i < count; ++i) {
            input.tasks.push_back(MakeTask(i + 1, kFirstDay + i, 1));
            if (i > 0)
                input.links.push_back({i, i + 1, 1});
        }
        break;
    case ESampleShape::FanIn: {
        // With 500 tasks, 499 start within days 1000 to 1020 and the first 300 of them link to the
        // closing milestone on day 1030; the other 199 stay unlinked.
        const int fan = std::min(300, std::max(count - 1, 0));
        for (int i = 0; i < count - 1; ++i)
            input.tasks.push_back(MakeTask(i + 1, kFirstDay + between(0, 20), 1));
        input.tasks.push_back(MakeTask(count, kFirstDay + 30, 0));
        for (int i = 0; i < fan; ++i)
            input.links.push_back({i + 1, count, 1});
        break;
    }
    case ESampleShape::Unlinked:
        for (int i = 0; i < count; ++i) {
            // Drawn one statement at a time: the order of a call's arguments
            // is the compiler's, and every build must lay out the same input.
            const int duration = between(0, 5);
            const int start = between(0, 200);
            input.tasks.push_back(MakeTask(i + 1, kFirstDay + start, duration));
        }
        break;
    case ESampleShape::Banded:
    case ESampleShape::Generated: {
        // Summary every 11th task (uid of the summary is its group id).
        int summary = -1;
        int inGroup = 0;
        double day = kFirstDay;
        std::vector<int> work;
        for (int i = 0; i < count; ++i) {
            const int uid = i + 1;
            if (inGroup == 0) {
                SLayoutTask task = MakeTask(uid, day, 10);
                task.summary = true;
                summary = uid;
                input.tasks.push_back(task);
                input.groups.push_back(SLayoutGroup{uid, 0});
                // Ten tasks follow each summary, so the summaries get the uids 1, 12, 23 and so
                // on.
                inGroup = 10;
                continue;
            }
            --inGroup;
            const int duration = between(0, 3);
            const int start = between(0, 3);
            SLayoutTask task = MakeTask(uid, day + start, duration);
            task.group = summary;
            task.critical = between(0, 3) == 0;
            input.tasks.push_back(task);
            if (shape == ESampleShape::Banded) {
                // The first task of a group has inGroup at 9 and gets no link, as the uid before
                // it is the summary's.
                if (inGroup < 9)
                    input.links.push_back({uid - 1, uid, 1});
            } else if (!work.empty()) {
                for (int k = 0; k < 2; ++k) {
                    // Links reach back over the last 30 ordinary tasks at most. Both draws may hit
                    // the same task, which gives two links between one pair.
                    const int back = std::min<int>(static_cast<int>(work.size()), 30);
                    const int from = work[work.size() - static_cast<std::size_t>(between(1, back))];
                    input.links.push_back({from, uid, between(0, 9) == 0 ? between(0, 3) : 1});
                }
            }
            work.push_back(uid);
            day += 0.5;
        }
        input.settings.groupsShown = true;
        input.settings.groupByOutline = true;
        if (shape == ESampleShape::Banded) {
            input.settings.bandsShown = true;
            input.settings.bandRangeStart = kFirstDay;
            input.settings.bandUnit = 7;
            input.settings.bandCount = 1;
        }
        break;
    }
    }
    return input;
}

} // namespace netlayout
