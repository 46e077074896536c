#include "model/fields/FieldIds.h"
#include "model/project/ProjectData.h"
#include "model/tests/ProjectTestSupport.h"
#include "platform/StringTable.h"
#include "platform/UiServices.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

const int kDays = DurationUnit::Days;

int Lag(int amountMinutes, int unit)
{
    return CPackedDuration(amountMinutes, unit).Packed();
}

class ProjectLinksTest : public ProjectTest
{
protected:
    // Tasks 1-5 at level 1 with IDs 1-5 and keys 101-105.
    ProjectLinksTest() { BuildOutline(project, {0, 1, 1, 1, 1, 1}); }

    void Link(std::uint32_t from, std::uint32_t to, int type = LinkType::FinishToStart,
              int lag = Lag(0, kDays))
    {
        project.AddLink(Key(from), Key(to), type, lag);
    }

    CProjectData project;
};

TEST_F(ProjectLinksTest, LinksAreFoundByEitherEndInTheOrderAdded)
{
    Link(101, 103);
    Link(102, 103);
    Link(103, 104);
    Link(101, 103, LinkType::StartToStart);
    std::vector<int> found;
    project.FindLinksToSuccessor(Key(103), found);
    EXPECT_EQ(found, (std::vector<int>{0, 1, 3}));
    found.clear();
    project.FindLinksFromPredecessor(Key(101), found);
    EXPECT_EQ(found, (std::vector<int>{0, 3}));
    EXPECT_TRUE(project.HasLinkBetween(Key(101), Key(103)));
    EXPECT_FALSE(project.HasLinkBetween(Key(103), Key(101)));
    EXPECT_TRUE(project.AreTasksLinked(3, 4));
    CTaskLink link;
    ASSERT_TRUE(project.GetLink(3, link));
    EXPECT_EQ(link.type, LinkType::StartToStart);
    EXPECT_FALSE(project.GetLink(4, link));
    EXPECT_FALSE(project.GetLink(-1, link));
}

// A task with many links at one end, where the others have one or two: the
// lists keep their order as they grow, through copies and moves of the
// table and after removals, and a link is found from either end.
TEST(LinkTableTest, ListsOfEveryLengthKeepTheirOrderThroughCopiesAndRemovals)
{
    const auto link = [](std::uint32_t from, std::uint32_t to) {
        CTaskLink made;
        made.predecessor = CTaskKey(from);
        made.successor = CTaskKey(to);
        return made;
    };
    CLinkTable table;
    for (std::uint32_t from = 1; from <= 7; ++from)
        table.Add(link(from, 50)); // seven into task 50
    table.Add(link(50, 60));
    table.Add(link(3, 61));
    const auto indices = [](std::span<const int> found) {
        return std::vector<int>(found.begin(), found.end());
    };
    const std::vector<int> intoFifty{0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(indices(table.IndicesToSuccessor(CTaskKey(50))), intoFifty);
    EXPECT_EQ(indices(table.IndicesFromPredecessor(CTaskKey(3))), (std::vector<int>{2, 8}));
    EXPECT_TRUE(table.IndicesToSuccessor(CTaskKey(99)).empty());

    CLinkTable copy = table;
    copy.Add(link(8, 50)); // the copy's indexes part from the original's here
    EXPECT_EQ(indices(table.IndicesToSuccessor(CTaskKey(50))), intoFifty);
    table.Clear();
    std::vector<int> intoFiftyAndOne = intoFifty;
    intoFiftyAndOne.push_back(9);
    EXPECT_EQ(indices(copy.IndicesToSuccessor(CTaskKey(50))), intoFiftyAndOne);
    CLinkTable moved = std::move(copy);
    EXPECT_EQ(indices(moved.IndicesToSuccessor(CTaskKey(50))), intoFiftyAndOne);
    EXPECT_TRUE(moved.HasLinkFromTo(CTaskKey(7), CTaskKey(50)));  // the successor's list is the longer
    EXPECT_TRUE(moved.HasLinkFromTo(CTaskKey(50), CTaskKey(60))); // the predecessor's
    EXPECT_FALSE(moved.HasLinkFromTo(CTaskKey(50), CTaskKey(7))); // direction counts
    EXPECT_FALSE(moved.HasLinkFromTo(CTaskKey(60), CTaskKey(50)));

    moved.RemoveIf([](const CTaskLink& l) { return l.predecessor.Value() % 2 == 0; });
    EXPECT_EQ(indices(moved.IndicesToSuccessor(CTaskKey(50))), (std::vector<int>{0, 1, 2, 3}));
    // Left: 1, 3, 5, 7 into 50, then 3 -> 61.
    EXPECT_FALSE(moved.HasLinkFromTo(CTaskKey(50), CTaskKey(60)));
    EXPECT_EQ(indices(moved.IndicesFromPredecessor(CTaskKey(3))), (std::vector<int>{1, 4}));
}

TEST_F(ProjectLinksTest, RemovingTheLinksOfRowsTakesLinksToTasksOutsideThem)
{
    Link(101, 102);
    Link(102, 105);
    Link(104, 103);
    Link(105, 101);
    project.RemoveLinksOfTasks(1, 2); // tasks 101 and 102
    ASSERT_EQ(project.GetLinkCount(), 1);
    EXPECT_EQ(LinksOf(project)[0].predecessor, Key(104));
    std::vector<int> found;
    project.FindLinksToSuccessor(Key(101), found);
    EXPECT_TRUE(found.empty());
}

TEST_F(ProjectLinksTest, LinksOfPresentAndHiddenEnds)
{
    Link(101, 102);
    Link(103, 999); // the successor is not in the chart
    EXPECT_TRUE(project.HasLinks(1));
    EXPECT_FALSE(project.HasLinks(3));
    EXPECT_TRUE(project.HasPredecessorInChart(2));
    EXPECT_FALSE(project.HasPredecessorInChart(1));
    project.HiddenKeys().Append(Key(102));
    EXPECT_FALSE(project.HasShownLinks(1));
    EXPECT_TRUE(project.HasShownLinks(2));
    // The five tasks count; the top task, a summary without links, does not.
    EXPECT_EQ(project.CountNetworkTasks(), 5);
}

TEST_F(ProjectLinksTest, CopiedTasksTakeCopiesOfTheLinksAmongThem)
{
    Link(101, 102, LinkType::StartToStart, Lag(480, kDays));
    Link(102, 103);
    Link(104, 101);
    project.DuplicateLinks({Key(201), Key(202)}, {Key(101), Key(102)});
    ASSERT_EQ(project.GetLinkCount(), 4);
    const CTaskLink copy = LinksOf(project)[3];
    EXPECT_EQ(copy.predecessor, Key(201));
    EXPECT_EQ(copy.successor, Key(202));
    EXPECT_EQ(copy.type, LinkType::StartToStart);
    EXPECT_EQ(copy.lag, Lag(480, kDays));

    // New keys replace old ones at once, without following a chain.
    project.RemapLinkUIDs({Key(102), Key(301)}, {Key(101), Key(102)});
    EXPECT_EQ(LinksOf(project)[0].predecessor, Key(102));
    EXPECT_EQ(LinksOf(project)[0].successor, Key(301));
    EXPECT_TRUE(project.HasLinkBetween(Key(301), Key(103)));
    EXPECT_FALSE(project.HasLinkBetween(Key(101), Key(102)));
}

struct LoopCase
{
    const char* name;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> existing;
    std::uint32_t from, to;
};

TEST_F(ProjectLinksTest, ALinkClosingALoopOfAnyLengthIsRefusedAndChangesNothing)
{
    const LoopCase cases[] = {
        {"a task linked to itself", {}, 103, 103},
        {"two tasks", {{101, 102}}, 102, 101},
        {"three tasks", {{101, 102}, {102, 103}}, 103, 101},
        {"five tasks", {{101, 102}, {102, 103}, {103, 104}, {104, 105}}, 105, 101},
        {"the project's top task", {}, 0, 101},
        {"to the project's top task", {}, 101, 0},
        {"the same link again", {{101, 102}}, 101, 102},
        {"no task", {}, 101, CTaskKey::kNone},
    };
    for (const LoopCase& test : cases) {
        SCOPED_TRACE(test.name);
        project.RemoveAllLinks();
        for (const auto& [from, to] : test.existing)
            Link(from, to);
        const std::vector<CTaskLink> before = LinksOf(project);
        int messageId = 0;
        EXPECT_FALSE(project.AddLinkChecked(Key(test.from), Key(test.to), LinkType::FinishToStart,
                                            Lag(0, kDays), messageId));
        EXPECT_EQ(messageId, StringId::InvalidDependency);
        EXPECT_EQ(LoadResourceString(messageId), QStringLiteral("Invalid Dependency"));
        EXPECT_EQ(LinksOf(project), before);
    }
    // The chain itself is fine, and a link that closes no loop is taken.
    project.RemoveAllLinks();
    int messageId = -1;
    EXPECT_TRUE(project.AddLinkChecked(Key(101), Key(102), 1, Lag(0, kDays), messageId));
    EXPECT_TRUE(project.AddLinkChecked(Key(101), Key(103), 1, Lag(0, kDays), messageId));
    EXPECT_TRUE(project.AddLinkChecked(Key(102), Key(103), 1, Lag(0, kDays), messageId));
    EXPECT_EQ(messageId, 0);
    EXPECT_EQ(project.GetLinkCount(), 3);
}

// A link between a task and a summary above it loops through the outline
// (the summary's dates are its tasks'), whichever way it runs; a link
// between two tasks of one summary does not. A typed text on trial is
// refused for such a link unless the task had it already; applied (Undo
// bringing it back) it is taken.
TEST_F(ProjectLinksTest, ALinkToTheTasksOwnSummaryIsRefusedAsALoop)
{
    BuildOutline(project, {0, 1, 2, 3, 1, 2});
    for (const auto& [from, to] : {std::pair{101u, 102u}, std::pair{103u, 101u}, std::pair{101u, 103u}}) {
        SCOPED_TRACE(testing::Message() << from << " to " << to);
        int messageId = 0;
        EXPECT_FALSE(
            project.AddLinkChecked(Key(from), Key(to), LinkType::FinishToStart, Lag(0, kDays), messageId));
        EXPECT_EQ(messageId, StringId::InvalidDependency);
    }
    EXPECT_EQ(project.GetLinkCount(), 0);
    int taken = 0;
    EXPECT_TRUE(project.AddLinkChecked(Key(103), Key(105), 1, Lag(0, kDays), taken));
    EXPECT_TRUE(project.AddLinkChecked(Key(102), Key(104), 1, Lag(0, kDays), taken));

    ASSERT_TRUE(project.SetCurrentRow(3)); // task 103, below 101 and 102
    EXPECT_EQ(project.SetDependencyFieldFromText(project.GetCurrentRow(), FieldId::Predecessors,
                                                 QStringLiteral("1"), false),
              FieldEditResult::Refused);
    EXPECT_EQ(project.SetDependencyFieldFromText(project.GetCurrentRow(), FieldId::Successors,
                                                 QStringLiteral("2"), false),
              FieldEditResult::Refused);
    EXPECT_EQ(project.SetDependencyFieldFromText(project.GetCurrentRow(), FieldId::Predecessors,
                                                 QStringLiteral("4"), false),
              FieldEditResult::Stored);
    EXPECT_EQ(project.GetLinkCount(), 2) << "a trial changes nothing";
    EXPECT_EQ(project.SetDependencyFieldFromText(project.GetCurrentRow(), FieldId::Predecessors,
                                                 QStringLiteral("1"), true),
              FieldEditResult::Stored);
    EXPECT_TRUE(project.HasLinkBetween(Key(101), Key(103)));
    // The link the task has already stays through a trial of a longer text.
    EXPECT_EQ(project.SetDependencyFieldFromText(project.GetCurrentRow(), FieldId::Predecessors,
                                                 QStringLiteral("1,4"), false),
              FieldEditResult::Stored);
}

TEST_F(ProjectLinksTest, LoopsAreFoundWithTheTasksBehindThem)
{
    Link(101, 102);
    Link(102, 103);
    std::vector<CTaskKey> looped;
    EXPECT_FALSE(project.FindLinkLoop(looped));
    EXPECT_TRUE(looped.empty());

    Link(103, 102);
    Link(999, 101); // a predecessor outside the chart holds nothing back
    EXPECT_TRUE(project.FindLinkLoop(looped));
    EXPECT_EQ(looped, (std::vector<CTaskKey>{Key(102), Key(103)}));
    Link(103, 105);
    EXPECT_TRUE(project.FindLinkLoop(looped));
    EXPECT_EQ(looped, (std::vector<CTaskKey>{Key(102), Key(103), Key(105)}));

    project.RemoveAllLinks();
    Link(104, 104);
    EXPECT_TRUE(project.FindLinkLoop(looped));
    EXPECT_EQ(looped, (std::vector<CTaskKey>{Key(104)}));
}

} // namespace
