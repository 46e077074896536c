#pragma once

#include "document/ActionHistory.h"
#include "document/ProjectDocument.h"
#include "document/tests/DocumentTestSupport.h"
#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/project/TaskKey.h"
#include "model/tests/EditTestSupport.h"
#include "model/tests/SeedRange.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

// Random edits of a plan through the document's operations (the task an
// edit acts on is made current first), and through whatever further ways
// the caller adds (a program's window: its Task Information sheet, its
// entry bar, its view switches); then every Undo gives back the chart saved
// just before the edit, byte for byte, and every Redo, from the same current
// task, the chart saved after it. Nothing unrecorded changes the file.

// A typed value that holds more than a cell shows: a date from 1900 to 2100,
// a fraction, money to four decimals, a duration in minutes, a code, a link
// of any type with a lag (from an earlier row, to a later one: no loops).
inline QString FullPrecisionText(const std::function<int(int)>& draw, const CProjectData& project, int row,
                                 int field)
{
    const auto between = [&](int low, int high) { return low + draw(high - low + 1); };
    const auto link = [&](int other) {
        static const char* const kTypes[] = {"FS", "SS", "FF", "SF"};
        const QString text = QString::number(project.GetTaskID(other)) + QLatin1String(kTypes[draw(4)]);
        switch (draw(3)) {
        case 0:
            return text;
        case 1:
            return text + QStringLiteral("+%1m").arg(between(1, 2000));
        default:
            return text + QStringLiteral("-%1.%2d").arg(draw(4)).arg(between(1, 9));
        }
    };
    const int last = project.GetTaskCount() - 1;
    switch (field) {
    case FieldId::Date1:
    case FieldId::ConstraintDate:
        return QStringLiteral("%1/%2/%3").arg(between(1, 12)).arg(between(1, 28)).arg(between(1900, 2100));
    case FieldId::Number1:
        return QStringLiteral("%1.%2")
            .arg(between(-999, 999))
            .arg(between(1, 99999), 5, 10, QLatin1Char('0'));
    case FieldId::Cost1:
        return QStringLiteral("%1.%2").arg(draw(100000)).arg(between(1, 9999), 4, 10, QLatin1Char('0'));
    case FieldId::Duration:
    case FieldId::Duration1:
        return QStringLiteral("%1m").arg(between(1, 5000));
    case FieldId::Vok: {
        static const char* const kCodes[] = {"A", "B.2", "X-1", ""};
        return draw(5) == 0 ? project.FormatOutlineNumber(row) : QString::fromLatin1(kCodes[draw(4)]);
    }
    case FieldId::Predecessors:
        return row > 1 ? link(between(1, row - 1)) : QString();
    case FieldId::Successors:
        return row < last ? link(between(row + 1, last)) : QString();
    case FieldId::PercentComplete:
        return QString::number(draw(101));
    default:
        return QStringLiteral("note %1").arg(draw(100));
    }
}

// One seed's sequence of random steps, each checked as it is done, then
// all undone and redone.
struct SEditSequence
{
    using Draw = std::function<int(int)>;
    // An edit ready to be made: it makes it (or leaves the chart alone) and
    // says what it did.
    using Step = std::function<std::string()>;
    // One further way of editing, given the generator and a task's row: it
    // goes to the task as a user does, which may make it the chart's
    // current one, and gives the edit, made once the chart as it then
    // stands is saved.
    using Operation = std::function<Step(const Draw& draw, int row)>;

    // The chart as saved now.
    std::function<QByteArray()> saved;
    std::vector<Operation> operations;
    // Undo and Redo as the caller's user gives them; the history's own
    // when not set.
    std::function<void()> undo, redo;
    int steps = 30;

    void Run(CProjectDocument& document, unsigned seed) const
    {
        std::mt19937 random(seed);
        // The raw generator output is the same with every standard library.
        const Draw draw = [&random](int n) {
            return static_cast<int>(random() % static_cast<std::uint32_t>(n));
        };
        constexpr InsertRelation kRelations[] = {InsertRelation::At, InsertRelation::Before,
                                                 InsertRelation::AfterSubtree, InsertRelation::AsParent,
                                                 InsertRelation::AsFirstChild};
        constexpr int kDocumentOperations = 8;
        CProjectData& project = document.GetProject();
        CActionHistory& history = document.GetHistory();
        std::vector<QByteArray> before, after;
        std::vector<std::string> names;
        std::vector<int> currents;
        for (int step = 0; step < steps; ++step) {
            const int count = project.GetTaskCount();
            const int row = 1 + draw(std::max(count - 1, 1));
            const int other = draw(count);
            std::string what;
            const int operation = draw(kDocumentOperations + static_cast<int>(operations.size()));
            if (operation == 0 || operation == 6 || operation == 7)
                project.SetCurrentRow(row);
            const Step further = operation >= kDocumentOperations
                                     ? operations[std::size_t(operation - kDocumentOperations)](draw, row)
                                     : Step();
            const QByteArray previous = saved();
            const int current = project.GetCurrentRow();
            switch (operation) {
            case 0:
                what = "insert";
                document.InsertTask(std::max(0, document.GetTopTaskIndex()), kRelations[draw(5)],
                                    CTaskKey(0));
                break;
            case 1: {
                const bool subtree = draw(2) == 0;
                what = "delete";
                document.DeleteTasks({row, other}, subtree);
                break;
            }
            case 2: {
                const bool indent = draw(2) == 0;
                what = indent ? "indent" : "outdent";
                document.IndentTasks({row}, indent);
                break;
            }
            case 3:
            case 4: {
                const bool copy = draw(2) == 0;
                const InsertRelation relations[] = {InsertRelation::Before, InsertRelation::AfterSubtree,
                                                    InsertRelation::AsFirstChild};
                const InsertRelation relation = relations[draw(3)];
                what = copy ? "copy" : "move";
                document.CopyOrMoveTasks(relation, {row}, other, copy);
                break;
            }
            case 5: {
                const InsertRelation placements[] = {InsertRelation::At, InsertRelation::Before,
                                                     InsertRelation::AfterSubtree,
                                                     InsertRelation::AsFirstChild};
                const InsertRelation placement = placements[draw(4)];
                what = "paste";
                // With a resource of its own, which Undo takes away again.
                document.PasteTasksFromData(QStringLiteral("Name\tOutline Level\tDuration\tPredecessors\tID\t"
                                                           "Resource Names\n"
                                                           "P\t1\t2d\t\t7\tCrew %1\nQ\t2\t1d\t7\t8\t\n")
                                                .arg(step),
                                            placement, true, other);
                break;
            }
            case 6:
            case 7: {
                const int fields[] = {
                    FieldId::Name,           FieldId::Duration,   FieldId::Duration1,       FieldId::Text1,
                    FieldId::Predecessors,   FieldId::Successors, FieldId::PercentComplete, FieldId::Date1,
                    FieldId::ConstraintDate, FieldId::Number1,    FieldId::Cost1,           FieldId::Vok};
                const int field = fields[draw(int(std::size(fields)))];
                const QString text = FullPrecisionText(draw, project, row, field);
                what = "edit " + std::to_string(field) + " \"" + text.toStdString() + "\"";
                document.EditTaskField(document.GetTopTaskIndex(), field, text);
                break;
            }
            default:
                what = further();
                break;
            }
            const QByteArray now = saved();
            if (history.GetDoneCount() > static_cast<int>(names.size())) {
                before.push_back(previous);
                after.push_back(now);
                currents.push_back(current);
                names.push_back(what);
            } else {
                SCOPED_TRACE("unrecorded " + what);
                ExpectSameFile(now, previous);
            }
            ASSERT_EQ(history.GetDoneCount(), static_cast<int>(names.size())) << what;
            SCOPED_TRACE("after " + what + " at step " + std::to_string(step));
            ExpectConsistentModel(project);
        }
        for (std::size_t n = names.size(); n > 0; --n) {
            SCOPED_TRACE("undo " + names[n - 1]);
            undo ? undo() : history.Undo();
            ExpectSameFile(saved(), before[n - 1]);
        }
        for (std::size_t n = 0; n < names.size(); ++n) {
            SCOPED_TRACE("redo " + names[n]);
            project.SetCurrentRow(currents[n]); // as the user had it for the edit
            redo ? redo() : history.Redo();
            ExpectSameFile(saved(), after[n]);
        }
        EXPECT_FALSE(history.CanRedo());
    }
};

// Runs one seed after another: seeds 1 to defaultLast and the seeds of
// faults a long run found, or the range of TESSIVAL_UNDO_SEEDS ("1-5000");
// a long run goes on past a failing seed and names every one that broke.
inline void RunEditSequences(unsigned defaultLast, const std::vector<unsigned>& found,
                             const std::function<void(unsigned seed)>& run)
{
    const SSeedRange range = SeedRangeFromEnvironment("TESSIVAL_UNDO_SEEDS", defaultLast);
    std::vector<unsigned> seeds;
    for (unsigned seed = range.first; seed <= range.last; ++seed)
        seeds.push_back(seed);
    if (!range.longRun)
        seeds.insert(seeds.end(), found.begin(), found.end());
    std::vector<unsigned> broken;
    for (const unsigned seed : seeds) {
        // A seed's failures are caught, so that a long run names every seed.
        testing::TestPartResultArray failures;
        {
            const testing::ScopedFakeTestPartResultReporter catcher(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            run(seed);
        }
        if (failures.size() == 0)
            continue;
        broken.push_back(seed);
        ADD_FAILURE() << "seed " << seed << ": " << failures.GetTestPartResult(0).message();
        if (!range.longRun)
            return;
    }
    std::string names;
    for (const unsigned seed : broken)
        names += " " + std::to_string(seed);
    EXPECT_TRUE(broken.empty()) << "seeds broken:" << names;
}
